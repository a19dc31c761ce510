#pragma once
// The user agreement: a modal popup shown until the user accepts it. The back-end says whether it holds the
// acceptance and where the document is; the document goes into the file cache and, until a copy is there,
// the text built into the app is shown. "Accept" records the acceptance locally and on the back-end; "Quit"
// wipes the local store and the preferences, takes the signed-in frame down and returns to sign-in. Until
// it is answered the back key neither closes it nor leaves the screen. A control on a screen template calls
// Show.

#include <string>

#include "engine/Routine.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class TermConditionManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(TermConditionManager)
public:
    static constexpr const char* kUrlKey = "Domity.Aggreement.URL";
    static constexpr const char* kBuiltInText = "user_agreement";
    static constexpr const char* kTitle = "User Agreement";
    static constexpr const char* kNotice =
        "By clicking 'Accept', you agree to our <color=\"black\">User Agreement</color>";

    // The manager among the loaded objects, or nullptr; none is created.
    static TermConditionManager* Instance();

    bool agreementFromServer = false;

    bool IsAgree() const;
    static bool HasDocument();
    // Nothing once the user accepted; otherwise asks the back-end and shows the popup.
    void Show();

    // The cached document's text when there is one, else the built-in text.
    static std::string DocumentText();

private:
    engine::Routine Showing();
    void ReadAgreementAnswer(bool success, const std::string& text);
    void Accept();
    static void Quit();
    static void HoldBackKey(bool hold);
};

}  // namespace korvane::main
