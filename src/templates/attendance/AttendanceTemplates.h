#pragma once
// The attendance templates and the date widgets' templates:
//   Scenes:    "MenuAttendenceLocation" (the month calendar coloured by attendance, with its legend),
//              "MenuAttendenceLogs" (the month's attendance as a list)
//   Templates: "Prefabs/Calender/CalenderDayItem" (one attendance day cell),
//              "Prefabs/ListItem/ListItemAttendenceLog" (one day of the list),
//              "Prefabs/Dialogs/DateDialog" (the modal date dialog),
//              "Prefabs/DatePicker/DatePickerButton" (a date button that opens it)

namespace templates {

void RegisterAttendanceTemplates();

}  // namespace templates
