// The language setting's catalogue as the texts of a screen meet it.

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalogue.h"
#include "fixtures/EngineFixture.h"
#include "fixtures/EnglishTexts.h"
#include "platform/language/Language.h"
#include "support/agreement/TermConditionManager.h"
#include "templates/Registry.h"

namespace {

using engine::ui::Text;
using engine::ui::TextCatalogue;

// Adds nothing to the shared fixture. No language is installed here, so each test makes its own
// call to `InstallLanguage` on `engine`.
class LanguageTest : public testing_support::EngineFixture {};

TEST_F(LanguageTest, IndonesianTranslatesTheAppsTextsAndPassesTheRest) {
    // The catalogue goes in before any text is created or set, so nothing here depends on
    // retranslating a text that is already shown.
    ASSERT_TRUE(platform::InstallLanguage(engine, "id").ok());
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"Quit", "Keluar"},
        {"No, I changed my mind", "Tidak, saya berubah pikiran"},
        {"By clicking 'Accept', you agree to our <color=\"black\">User Agreement</color>",
         "Tekan 'Terima' untuk menyetujui <color=\"black\">Perjanjian Pengguna</color>"},
        // Already Indonesian, data from the back-end, near misses and nothing at all stay as given.
        {"Tidak dapat terhubung ke server", "Tidak dapat terhubung ke server"},
        {"Toko Sumber Rejeki", "Toko Sumber Rejeki"},
        {"quit", "quit"},
        {"Quit ", "Quit "},
        {"", ""},
    };
    // One `Text` takes all the cases in turn, so a pass-through case that follows a translated one
    // would also reveal a leftover translation.
    auto& object = engine::GameObject::Create("Label");
    Text& set = object.AddComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        set.SetText(c.given);
        EXPECT_EQ(set.text(), c.shown);
        // A text given at construction has to take the same way through the catalogue as one given
        // to `SetText`, hence a new object for each case.
        EXPECT_EQ(engine::GameObject::Create("Built").AddComponent<Text>(c.given).text(), c.shown);
    }
    // A text without an entry comes back unchanged, and that is how a missing one is found. An
    // entry whose translation equals the English would therefore fail here too.
    for (const char* english : language_test::kEnglishTexts)
        EXPECT_NE(TextCatalogue::Shown(english), english) << "no Indonesian entry for \"" << english << "\"";
    // The agreement built into the app, as its popup shows it.
    templates::RegisterAll();
    const std::string* agreement =
        engine::Templates::LoadText(korvane::main::TermConditionManager::kBuiltInText);
    ASSERT_NE(agreement, nullptr);
    // Trailing characters count in the lookup, as "Quit " shows above, so the two line breaks
    // belong to the text being looked up. Only the beginning is compared, which leaves the rest of
    // the translation free to change.
    EXPECT_TRUE(TextCatalogue::Shown(*agreement + "\n\n").starts_with("Ketentuan ini mengatur"));
}

TEST_F(LanguageTest, DefaultShowsEveryTextAsGiven) {
    ASSERT_TRUE(platform::InstallLanguage(engine, "").ok());
    // The empty setting succeeds without adding a catalogue system, and the loop below shows that
    // texts work without one.
    EXPECT_EQ(engine.GetSystem<TextCatalogue>(), nullptr);
    auto& object = engine::GameObject::Create("Label");
    Text& text = object.AddComponent<Text>();
    for (const char* english : language_test::kEnglishTexts) {
        text.SetText(english);
        EXPECT_EQ(text.text(), english);
    }
}

TEST_F(LanguageTest, AnUnknownLanguageIsRefused) {
    auto installed = platform::InstallLanguage(engine, "en");
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.error().find("'en'"), std::string::npos) << installed.error();
    // A refused language must leave no catalogue behind.
    EXPECT_EQ(engine.GetSystem<TextCatalogue>(), nullptr);
}

// What the user types is data: a typed word that happens to be a catalogue entry is shown as typed.
TEST_F(LanguageTest, TypedTextIsShownAsTyped) {
    ASSERT_TRUE(platform::InstallLanguage(engine, "id").ok());
    auto& object = engine::GameObject::Create("Field");
    auto& field = object.AddComponent<engine::ui::InputField>();
    auto& label = engine::GameObject::Create("Text", &object).AddComponent<Text>();
    field.textComponent = &label;
    // "Cash" is in `kEnglishTexts`, and so has a translation. A word without one would come out
    // the same whether or not typed text bypassed the catalogue.
    field.SetText("Cash");
    Frames(1);
    EXPECT_EQ(label.text(), "Cash");
}

}  // namespace
