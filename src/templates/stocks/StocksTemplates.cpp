/*
 * Assembles the stocks screen and the panel for one depot's stock out of shared screen, list and
 * panel parts. Registration hands over the builder functions under their keys, and each builder
 * attaches its controller component after the objects it has laid out.
 */
#include "templates/stocks/StocksTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "sales/stocks/MenuStocks.h"
#include "sales/stocks/PopupSubMenuContentDepoStock.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"
#include "templates/panels/PanelParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

void BuildStocks() {
    auto canvas = home::ScreenCanvas("Canvas");
    lists::EmptyNote(lists::ListContainer(canvas, home::kBarHeight, true));
    // Added last, so the canvas already holds its list container and empty note when the component
    // is attached.
    canvas.Add<korvane::main::MenuStocks>();
}

// The rows are the product rows of the picker; the message stands where the first row would.
void BuildDepoStock(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    panels::ScrollingColumn(panel, 0, {0, 0, 16, 32}, 0);
    // Anchored across the panel's full width, so the negative width is an inset: kPadding stays
    // free on each side. Vertically it spans 48 to 288 below the top edge.
    auto message = Node::Child(panel, "Message")
                       .Anchors({0, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Size({-2.0f * panels::kPadding, 240})
                       .Position({0, -48})
                       .Active(false);
    home::Text(message, "", theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleCenter);
    panel.Add<korvane::main::PopupSubMenuContentDepoStock>(
        [](korvane::main::PopupSubMenuContentDepoStock& p) { p.title = "Stok Depo"; });
}

}  // namespace

void RegisterStocksTemplates() {
    engine::Templates::Register(korvane::main::MenuStocks::kRowTemplate, lists::TextRow);
    engine::Templates::Register(korvane::main::PopupSubMenuContentDepoStock::kTemplate, BuildDepoStock);
    engine::SceneManager::Register("MenuStocks", BuildStocks);
}

}  // namespace templates
