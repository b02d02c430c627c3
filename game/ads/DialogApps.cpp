/*
 * Fills a dialog with a grid of app items taken from the list that a LoadListAds component holds.
 * onStart() finds that component, builds rows and items from two templates, and gives each item
 * its name, an icon download and a click handler. A click goes to onItemClick(), which animates
 * the icon and starts the delayed opening of the store page. Downloads and openings run as
 * routines started on the dialog, while hide() plays the closing clip and schedules the dialog's
 * destruction.
 */
#include "game/ads/DialogApps.h"

#include "engine/assets/Instantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdSlotParts.h"
#include "game/ads/LoadListAds.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/ui/DialogConfirm.h"

namespace game {

void DialogApps::show() { DialogConfirm::openUnderCanvas(kTemplate); }

void DialogApps::onStart() {
    // An AppCenter that is already set wins; then comes the one beside the main menu's catalogue,
    // and last a search of the whole runtime.
    if (!AppCenter)
        if (MainMenu* menu = MainMenu::instane())
            if (MapManager* catalogue = menu->mapManager.get())
                AppCenter.reset(catalogue->gameObject().getComponent<LoadListAds>());
    if (!AppCenter) AppCenter.reset(runtime().findObjectOfType<LoadListAds>(true));
    LoadListAds* center = AppCenter.get();
    AppData* data = center ? center->Appdata() : nullptr;
    // Without a list the dialog stays empty, and the show animation is not played either.
    if (!data) return;
    if (auto* player = gameObject().getComponent<engine::AnimationPlayer>()) player->play(anim_Show);
    engine::GameObject* rows = runtime().get(grid);
    if (!rows || !ItemPrelad.valid() || !rowPrelab.valid()) {
        engine::Log::line("DialogApps: the dialog has no grid or item templates");
        return;
    }
    engine::GameObject* row = nullptr;
    const engine::Ref<DialogApps> self(this);
    for (size_t k = 0; k < data->listApp.size(); ++k) {
        const App& app = data->listApp[k];
        // A new row starts at each multiple of kPerRow: if that were 3, items 0 to 2 would share
        // the first row and item 3 would open the second. Without a row there is no parent for the
        // items, so building stops.
        if (k % kPerRow == 0) row = engine::Instantiator::instantiate(runtime(), *rowPrelab.def, rows);
        if (!row) return;
        engine::GameObject* item = engine::Instantiator::instantiate(runtime(), *ItemPrelad.def, row);
        // One item that cannot be built is skipped; the rest still follow.
        if (!item) continue;
        engine::GameObject* image = AdSlotParts::childNamed(*item, "Image");
        const engine::ObjectHandle imageHandle = image ? image->handle() : engine::ObjectHandle{};
        // The name is not left to the download (showName is false) because the label is set below,
        // so it appears even if the icon fails.
        if (image) startRoutine(AdSlotParts::downloadIcon(runtime(), item->handle(), imageHandle, app.icon, false));
        if (auto* button = item->getComponent<engine::UiButton>()) {
            // Copied because the click comes long after this loop, when the list that app refers
            // to may have changed. The Ref makes a click after the dialog is gone do nothing.
            const std::string package = app.package;
            button->addClickListener([self, package, imageHandle] {
                if (DialogApps* dialog = self.get()) dialog->onItemClick(package, imageHandle);
            });
        }
        if (engine::GameObject* text = AdSlotParts::childNamed(*item, "Text"))
            if (auto* label = text->getComponent<engine::UiText>()) label->setText(app.name);
    }
}

void DialogApps::hide() {
    if (auto* player = gameObject().getComponent<engine::AnimationPlayer>()) player->play(anim_Hide);
    // The half second leaves the hide clip time to play before the object disappears.
    runtime().destroy(gameObject(), 0.5f);
}

// The handle is empty for an item without an "Image" child; playAnimation() accepts a null object,
// and the store page is still opened.
void DialogApps::onItemClick(const std::string& package, engine::ObjectHandle anim) {
    AdSlotParts::playAnimation(runtime().get(anim));
    startRoutine(AdSlotParts::openLater(package));
}

// The quoted names are separate from the members: renaming a member leaves the name registered
// here as it was.
void DialogApps::describe(engine::TypeBuilder<DialogApps>& t) {
    using D = DialogApps;
    t.field("ItemPrelad", &D::ItemPrelad)
        .field("grid", &D::grid)
        .field("rowPrelab", &D::rowPrelab)
        .field("AppCenter", &D::AppCenter)
        .field("anim_Show", &D::anim_Show)
        .field("anim_Hide", &D::anim_Hide);
    t.op("hide", &D::hide);
}

}  // namespace game
