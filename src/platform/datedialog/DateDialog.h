#pragma once
// The controller of the modal date dialog, carried by the object that asks for dates. Show copies the
// dialog template into the active scene and opens it on the default date; a confirmed date is written in
// the result format and raised on onResult, a cancelled dialog raises onCancel and nothing else. The dialog
// goes with its scene, and with this controller.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/datedialog/CivilDate.h"

namespace platform {

class DateDialogView;

class DateDialog final : public engine::Component {
    ENGINE_COMPONENT(DateDialog)
public:
    static constexpr const char* kTemplatePath = "Prefabs/Dialogs/DateDialog";

    // The date the dialog opens on ("yyyy/M/d" or "yyyy-MM-dd"); today when empty or not a date.
    std::string defaultDate;
    // How a chosen date is written (see CivilDate::Format).
    std::string resultFormat = "yyyy-MM-dd";
    engine::Event<const std::string&> onResult;
    engine::Event<> onCancel;

    void SetDefaultDate(std::string date) { defaultDate = std::move(date); }
    void SetResultFormat(std::string format) { resultFormat = std::move(format); }
    // False (logged) when the dialog template is missing. An open dialog is replaced.
    bool Show();
    bool Show(const std::string& date);

    bool IsShowing() const { return view() != nullptr; }
    DateDialogView* view() const;

protected:
    void OnDestroy() override { Close(); }

private:
    void Close();
    void Deliver(const CivilDate& date);

    engine::Ref<DateDialogView> view_;
};

}  // namespace platform
