/*
 * Opens a copy of the dialog template and turns its outcome into events. Show closes the dialog
 * before it, instantiates the template and gives the view two callbacks, one leading to Deliver
 * and one to onCancel. view_ tracks the open dialog and is cleared on every way out.
 */
#include "platform/datedialog/DateDialog.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/datedialog/CalendarClock.h"
#include "platform/datedialog/DateDialogView.h"

namespace platform {

DateDialogView* DateDialog::view() const { return view_.Get(); }

bool DateDialog::Show() { return Show(defaultDate); }

bool DateDialog::Show(const std::string& date) {
    // This comes before the template checks, so a Show that fails still leaves the earlier dialog
    // closed.
    Close();
    auto& engine = engine::Engine::Get();
    engine::GameObject* prototype = engine.templates().Load(kTemplatePath);
    if (!prototype) {
        engine::Log::Warning("DateDialog: no dialog template at " + std::string(kTemplatePath));
        return false;
    }
    engine::GameObject& copy = engine.Instantiate(*prototype);
    auto* view = copy.GetComponentInChildren<DateDialogView>(true);
    if (!view) {
        engine::Log::Warning("DateDialog: the dialog template has no DateDialogView");
        engine.Destroy(copy);
        return false;
    }
    std::optional<CivilDate> initial = CivilDate::Parse(date);
    if (!initial && !date.empty())
        engine::Log::Warning("DateDialog: '" + date + "' is not a date; opening on today");
    view_ = view;
    // The callbacks hold a Ref rather than a bare this, so they can test whether the controller
    // still exists when they run.
    engine::Ref<DateDialog> self(this);
    view->Open(
        initial.value_or(CalendarClock::Today()),
        [self](const CivilDate& picked) {
            if (self) self->Deliver(picked);
        },
        [self] {
            if (!self) return;
            self->view_ = nullptr;
            self->onCancel.Invoke();
        });
    return true;
}

void DateDialog::Deliver(const CivilDate& date) {
    // Cleared before the event so that a handler may call Show again; clearing afterwards would
    // drop the new dialog's view.
    view_ = nullptr;
    onResult.Invoke(date.Format(resultFormat));
}

void DateDialog::Close() {
    if (DateDialogView* view = view_.Get()) view->Dismiss();
    view_ = nullptr;
}

}  // namespace platform
