/*
 * Registers two builders by name: one makes a depot row, the other the scene, where the shared
 * list container goes under the canvas first and MenuStocks is added once those parts exist.
 */
#include "templates/stocks/StocksTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "sales/stocks/MenuStocks.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"

namespace templates {
namespace {

void BuildStocks() {
    auto canvas = home::ScreenCanvas("Canvas");
    lists::ListContainer(canvas, home::kBarHeight, true);
    canvas.Add<korvane::main::MenuStocks>();
}

}  // namespace

void RegisterStocksTemplates() {
    engine::Templates::Register(korvane::main::MenuStocks::kRowTemplate, lists::TextRow);
    engine::SceneManager::Register("MenuStocks", BuildStocks);
}

}  // namespace templates
