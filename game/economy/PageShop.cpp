/*
 * Shows one character at a time from the main menu's live list, which the page edits in place: an
 * entry's money is its price, and 0 means it is owned. onStart zeroes the prices of stored
 * unlocks, then index_ picks the entry that Swamp draws, along with its preview figure. Buy only
 * asks; the dialog's listener finds the page again through instane and calls purchase, which pays,
 * unlocks and chooses in one group. Select stores the choice of an owned character.
 */
#include "game/economy/PageShop.h"

#include <memory>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/characters/Enemy.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/results/ResultBookkeeping.h"
#include "game/ui/DialogConfirm.h"

namespace game {

engine::Ref<PageShop> PageShop::instance_;

// Gives null when no runtime is current, before the reference is looked at, so callers have to
// test the result.
PageShop* PageShop::instane() {
    if (!engine::Runtime::hasCurrent()) return nullptr;
    return instance_.get();
}

// --- Lifecycle -------------------------------------------------------------------------

void PageShop::onCreate() {
    // The first live page keeps the slot; a second one created meanwhile does not take it over.
    // onDestroy clears the slot only for the page that holds it.
    if (!instane()) instance_.reset(this);
}

void PageShop::onEnable() { cover_.cover(); }

void PageShop::onDisable() { cover_.uncover(); }

void PageShop::onStart() {
    std::vector<Charactor::Player>* list = characters();
    if (!list || list->empty()) {
        engine::Log::line("shop: no characters to show");
        setShown(btnBuy, false);
        setShown(btnSelect, false);
        return;
    }
    // This must run before Swamp, which tells owned from unowned by the price alone. An unlock
    // value of 0 means bought, so such an entry's price of, say, 300 becomes 0 for as long as the
    // list lives.
    for (Charactor::Player& p : *list)
        if (StoredKeys::playerUnlock(p.id).get() == 0) p.money = 0;  // bought: owned
    index_ = StoredKeys::player().get();
    if (index_ < 0 || index_ >= count()) {
        engine::Log::line("shop: stored character " + std::to_string(index_) + " is not in the list; showing the first");
        index_ = 0;
    }
    showIndex();
    Swamp();
    if (MainMenu* menu = MainMenu::instane()) menu->HideCharactorNotifi();
}

void PageShop::onDestroy() {
    destroyPreview();
    // Back and onDisable uncover as well, so one page may do this more than once.
    cover_.uncover();
    if (instance_.get() == this) instance_.reset();
}

// --- The list --------------------------------------------------------------------------

std::vector<Charactor::Player>* PageShop::characters() const {
    MainMenu* menu = MainMenu::instane();
    Charactor* figures = menu ? menu->charactorManager.get() : nullptr;
    return figures ? &figures->list : nullptr;
}

int PageShop::count() const {
    std::vector<Charactor::Player>* list = characters();
    return list ? static_cast<int>(list->size()) : 0;
}

// Returns a pointer into the live list, so writing through it changes the entry for every user of
// that list. Null covers both a missing list and an index outside it.
Charactor::Player* PageShop::playerCurrent() const {
    std::vector<Charactor::Player>* list = characters();
    if (!list || index_ < 0 || index_ >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(index_)];
}

engine::GameObject* PageShop::preview() const { return runtime().get(g_); }

void PageShop::showIndex() const {
    // The index counts from 0 and the text from 1: index 2 of 8 characters reads "3/8".
    if (engine::UiText* t = txtIndex.get()) t->setText(std::to_string(index_ + 1) + "/" + std::to_string(count()));
}

void PageShop::Previus() {
    if (index_ <= 0) return;
    --index_;
    showIndex();
    Swamp();
}

void PageShop::Next() {
    // Stops at the last entry without wrapping. With no list count() is 0, and index 0 >= -1 stops
    // here too.
    if (index_ >= count() - 1) return;
    ++index_;
    showIndex();
    Swamp();
}

// --- The preview -----------------------------------------------------------------------

void PageShop::destroyPreview() {
    // Without a current runtime there is no object to look up or destroy, as can happen when the
    // page goes down with it.
    if (!engine::Runtime::hasCurrent()) return;
    if (engine::GameObject* figure = runtime().get(g_)) runtime().destroy(*figure);
    g_ = {};
}

// Makes the trunk kinematic so that gravity does not pull the figure off its place, then scales
// and lifts it. The lift adds to each part's sorting order, so it must run once per figure: on a
// canvas of order 10, parts at 0 and 2 go to 11 and 13.
void PageShop::standStill(engine::GameObject& figure) const {
    if (auto* enemy = figure.getComponent<Enemy>())
        if (engine::GameObject* trunk = runtime().get(enemy->body))
            if (auto* body = trunk->getComponent<engine::RigidBody2D>()) body->setBodyType(engine::BodyType::Kinematic);
    figure.transform().setLocalScale({kPreviewScale, kPreviewScale, kPreviewScale});
    // The figure is a level object, drawn below every canvas: lift it just above this
    // page's canvas (keeping its parts' order) so it stands on the page, under dialogs.
    int base = 1;
    if (auto* rect = gameObject().getComponent<engine::UiRect>())
        if (engine::Canvas* canvas = rect->canvas()) base += canvas->sortingOrder;
    for (engine::Renderer* r : figure.getComponentsInChildren<engine::Renderer>(true)) {
        r->sortingLayer = engine::Canvas::kDefaultSortingLayer;
        r->sortingOrder += base;
    }
}

// Redraws the page for index_. The old figure goes first, so there is at most one preview, and an
// index without an entry leaves the page with no figure and its texts and buttons as they were. An
// entry without a template still gets its name, price and buttons.
void PageShop::Swamp() {
    destroyPreview();
    Charactor::Player* current = playerCurrent();
    if (!current) return;
    if (engine::UiText* t = title.get()) t->setText(current->name);

    if (current->prelad.valid()) {
        engine::Instantiator::Placement at;
        if (engine::GameObject* place = runtime().get(pos)) at.position = place->transform().position();
        at.rotationZ = 0.f;
        if (engine::GameObject* figure = engine::Instantiator::instantiate(runtime(), *current->prelad.def, nullptr, at)) {
            g_ = figure->handle();
            standStill(*figure);
        }
    } else {
        engine::Log::line("shop: character " + std::to_string(current->id) + " has no figure");
    }

    const bool owned = current->money == 0;
    if (engine::UiText* price = txtPrice.get()) price->setText(std::to_string(current->money));
    setShown(btnBuy, !owned);
    setShown(btnSelect, owned);
    if (owned) {
        // Owned and chosen are separate: the stored player id decides which of the two marks on
        // the choose button is shown.
        const bool chosen = StoredKeys::player().get() == current->id;
        setShown(txtSelect, !chosen);
        setShown(imgSelect, chosen);
    }
}

// --- Buying and choosing ---------------------------------------------------------------

void PageShop::Buy() {
    Charactor::Player* current = playerCurrent();
    if (!current) return;
    if (current->money == 0) {
        Select();
        return;
    }
    const int money = StoredKeys::money().get();
    const int price = current->money;
    if (money < price) {
        DialogConfirm::showAlert("", "You need " + std::to_string(price) + " cash to unlock.", std::nullopt, nullptr);
        return;
    }
    // The listener carries the list index, so the answer applies to the character the question
    // named even if the page shows another by then.
    DialogConfirm::show("", "Unlock with " + std::to_string(price) + " cash?", false,
                        std::make_shared<ListenerDialogConfirm>(index_));
}

void PageShop::ListenerDialogConfirm::onOk() {
    // The page may be gone by the time of the answer; then nothing is bought.
    if (PageShop* page = PageShop::instane()) page->purchase(listIndex_);
}

void PageShop::purchase(int listIndex) {
    std::vector<Charactor::Player>* list = characters();
    if (!list || listIndex < 0 || listIndex >= static_cast<int>(list->size())) return;
    Charactor::Player& bought = (*list)[static_cast<size_t>(listIndex)];
    // Also keeps a second confirmation for the same character from charging twice.
    if (bought.money == 0) return;  // owned already: nothing to pay
    const int money = StoredKeys::money().get();
    if (money < bought.money) {
        // The money went elsewhere while the question was open.
        DialogConfirm::showAlert("", "You need " + std::to_string(bought.money) + " cash to unlock.", std::nullopt,
                                 nullptr);
        return;
    }
    // The three writes belong to one group. With 500 stored and a price of 300, the group sets the
    // money to 200, the unlock value to 0 and the player to this character's id.
    ResultBookkeeping group;
    StoredKeys::money().set(money - bought.money);
    StoredKeys::playerUnlock(bought.id).set(0);
    StoredKeys::player().set(bought.id);  // bought is chosen: in the same group, so never owned yet unchosen
    // Sent only after the commit, because the money display reads the stored total when the event
    // arrives.
    group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
    // On a failed commit the entry keeps its price, so the page goes on treating the character as
    // not owned.
    if (!group.commit()) return;
    bought.money = 0;
    if (listIndex != index_) {  // the page moved on meanwhile: show what was bought
        index_ = listIndex;
        showIndex();
        Swamp();
    }
    // index_ is now the bought entry and its price is 0, so Select passes its own check and swaps
    // the buy button for the chosen mark.
    Select();
}

void PageShop::Select() {
    Charactor::Player* current = playerCurrent();
    if (!current || current->money != 0) return;  // only an owned character can play
    setShown(btnSelect, true);
    setShown(btnBuy, false);
    StoredKeys::player().set(current->id);
    setShown(txtSelect, false);
    setShown(imgSelect, true);
}

void PageShop::Back() {
    destroyPreview();
    cover_.uncover();
    runtime().destroy(gameObject());
}

// --- Helpers ---------------------------------------------------------------------------

void PageShop::setShown(engine::ObjectHandle object, bool show) const {
    // A handle that leads to no object is passed over, so a layout may leave out any of these
    // parts.
    if (engine::GameObject* o = runtime().get(object)) o->setActive(show);
}

void PageShop::describe(engine::TypeBuilder<PageShop>& t) {
    using P = PageShop;
    t.field("pos", &P::pos)
        .field("title", &P::title)
        .field("txtIndex", &P::txtIndex)
        .field("btnBuy", &P::btnBuy)
        .field("btnSelect", &P::btnSelect)
        .field("txtSelect", &P::txtSelect)
        .field("imgSelect", &P::imgSelect)
        .field("txtPrice", &P::txtPrice);
    t.op("Back", &P::Back)
        .op("Previus", &P::Previus)
        .op("Next", &P::Next)
        .op("Buy", &P::Buy)
        .op("Select", &P::Select)
        .op("Swamp", &P::Swamp);
}

}  // namespace game
