/*
 * Supplies the built-in agreement text and the button that leads to the agreement. The text is
 * registered under the key that the agreement manager declares, and the button carries that
 * manager beside its own behaviour, so a screen gets both with one call.
 */
#include "templates/agreement/AgreementTemplates.h"

#include "engine/Templates.h"
#include "support/agreement/AgreementButton.h"
#include "support/agreement/TermConditionManager.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"

namespace templates {
namespace {

// The adjacent literals join into one string, so a new clause needs its own double newline to
// stand apart.
constexpr const char* kBuiltInAgreement =
    "These terms govern the use of this application by the sales staff of the distributor.\n\n"
    "1. Your account is personal. Keep your password to yourself and sign out on shared devices.\n\n"
    "2. While you share your position for an order, the application sends your location to the company "
    "and records the travelled path with the order. Sharing stops when you stop it.\n\n"
    "3. Orders, outlet registrations and photos that you send are stored by the company and used to "
    "process orders and to serve the outlets.\n\n"
    "4. Data kept on this device (your account, downloaded files and photos) is removed when you decline "
    "these terms.\n\n"
    "5. The company may change these terms; the application then asks you to accept them again.";

}  // namespace

void RegisterAgreementTemplates() {
    engine::Templates::RegisterText(korvane::main::TermConditionManager::kBuiltInText, kBuiltInAgreement);
}

engine::ui::Node AgreementButton(engine::ui::Node parent) {
    // PillButton returns the button's node, and both components land on that one object.
    return home::PillButton(parent, "AgreementBtn", theme::kWhite, theme::kDark, "Perjanjian Pengguna")
        .Add<korvane::main::TermConditionManager>()
        .Add<korvane::main::AgreementButton>();
}

}  // namespace templates
