/*
 * Builds picker rows from outlet records by cloning a template, filling its labels and storing
 * each row under a unique key. Each row's button carries its own copy of the outlet, so a pick
 * does not depend on the vector the rows were built from.
 */
#include "sales/ordercreate/OutletOptions.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sales/products/UniqueKey.h"

namespace korvane::main {
namespace {

namespace eui = engine::ui;

// Null when either the object or its text component is missing; the caller then skips that label
// and still builds the row.
eui::Text* TextAt(engine::GameObject& row, std::string_view path) {
    engine::GameObject* found = row.Find(path);
    return found ? found->GetComponent<eui::Text>() : nullptr;
}

}  // namespace

std::string PlainAddress(const DataPelkOutlet& outlet) {
    return outlet.nama_jalan + ", " + outlet.kelurahan + ", " + outlet.kecamatan + ", " + outlet.kota + ", " +
           outlet.provinsi;
}

quil::ui::SelectionOptions BuildOutletOptions(const std::vector<DataPelkOutlet>& outlets,
                                              const engine::GameObject& optionTemplate,
                                              engine::GameObject& parent, TitleFit titleFit,
                                              const std::function<void(const DataPelkOutlet&)>& onPick) {
    auto& engine = engine::Engine::Get();
    quil::ui::SelectionOptions options;
    for (const DataPelkOutlet& outlet : outlets) {
        engine::GameObject& row = engine.Instantiate(optionTemplate, &parent);
        if (eui::Text* title = TextAt(row, "PanelText/Label1")) {
            title->SetText(outlet.nama_outlet + " (" + outlet.no_telp + ")");
            title->resizeTextForBestFit = true;
            title->resizeTextMinSize = titleFit.minSize;
            title->resizeTextMaxSize = titleFit.maxSize;
        }
        if (eui::Text* address = TextAt(row, "PanelText/Label2")) address->SetText(PlainAddress(outlet));
        if (engine::GameObject* remove = row.Find("DeleteBtn")) {
            // Hidden at once, since the destruction may take effect only later in the frame.
            remove->SetActive(false);
            engine.Destroy(*remove);
        }
        // onPick is copied as well, because the caller's function object may be gone by the time
        // the row is tapped.
        if (auto* button = row.GetComponent<eui::Button>())
            button->onClick.AddListener([onPick, outlet] { onPick(outlet); });
        // The key is checked against the rows added so far: of two outlets with the same name, the
        // second gets a different key.
        std::string key =
            UniqueKey(outlet.nama_outlet, [&](const std::string& k) { return options.Find(k) != nullptr; });
        // The row is named first, because the next line moves the key away.
        row.SetName(key);
        options.Add(std::move(key), &row);
    }
    return options;
}

}  // namespace korvane::main
