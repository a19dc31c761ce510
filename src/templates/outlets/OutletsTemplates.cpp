/*
 * Registers the outlet list screen and its row, both put together from the shared list parts. The
 * builders are passed as functions, so registering builds nothing itself.
 */
#include "templates/outlets/OutletsTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "sales/outlets/MenuOutlet.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"

namespace templates {
namespace {

void BuildOutletRow(engine::GameObject& root) { lists::TitledRow(root, theme::kMaroon); }

void BuildOutlets() {
    auto canvas = home::ScreenCanvas("Canvas");
    // The note goes into the node that ListContainer returns, not onto the canvas.
    lists::EmptyNote(lists::ListContainer(canvas, home::kBarHeight, false));
    canvas.Add<korvane::main::MenuOutlet>();
}

}  // namespace

void RegisterOutletsTemplates() {
    engine::Templates::Register(korvane::main::MenuOutlet::kRowTemplate, BuildOutletRow);
    engine::SceneManager::Register("MenuOutlet", BuildOutlets);
}

}  // namespace templates
