#pragma once
// A button with a date label that opens the date dialog (the controller on the same object) and reports
// every chosen date. The label shows the last chosen date as "05 Mar 2024".

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/datedialog/DateDialog.h"
#include "ui/CustomBehaviour.h"

namespace quil::ui {

class DatePickerManager : public CustomBehaviour {
    ENGINE_COMPONENT(DatePickerManager)
public:
    using ResultCallback = std::function<void(const std::string&)>;

    static inline engine::Ref<DatePickerManager> instance;

    engine::Ref<engine::ui::Button> pickerBtn;
    bool useRichLabel = false;
    engine::Ref<engine::ui::Text> labelTxt;
    engine::Ref<engine::ui::Text> labelRichTxt;
    engine::Ref<platform::DateDialog> controller;
    ResultCallback onResults;
    std::string currentDate;

    // The cached picker, else one among the loaded objects, else a new object "DatePickerManager" (which has
    // no dialog and only warns when shown).
    static DatePickerManager* Instance();

    // Opens the dialog on currentDate.
    void Show();
    // `format` empty keeps the dialog's own result format; `defaultDate` empty opens on today.
    void Show(const std::string& format, const std::string& defaultDate, const ResultCallback& callback);
    // Shows `date` ("2024/03/05" or "2024-03-05 ..."); a text without three numbers leaves the label as it
    // is.
    void UpdateLabel(const std::string& date);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<>::ListenerId pickerListener_ = 0;
};

}  // namespace quil::ui
