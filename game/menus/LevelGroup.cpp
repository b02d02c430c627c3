/*
 * Fills in one map's block through its linked text, content and icon panel, each looked up at the
 * time of the call and skipped when absent. The setters do not depend on one another, so their
 * order is free.
 */
#include "game/menus/LevelGroup.h"

#include "engine/assets/Instantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/menus/MapIconTint.h"

namespace game {

void LevelGroup::setLevelGroupName(const std::string& name) {
    if (engine::UiText* t = txt.get()) t->setText(name);
}

void LevelGroup::changeBG(const engine::SpriteRef& bgnew) {
    if (engine::GameObject* c = runtime().get(content))
        if (auto* image = c->getComponent<engine::UiImage>()) image->setSprite(bgnew);
}

void LevelGroup::changeBG(engine::Color bgnew) {
    if (engine::GameObject* c = runtime().get(content))
        if (auto* image = c->getComponent<engine::UiImage>()) image->color = bgnew;
}

// Each call adds objects under iconPanel and removes none, so a second call would put another icon
// beside the first.
void LevelGroup::setIcon(const engine::TemplateRef& icon, bool unlock) {
    engine::GameObject* panel = runtime().get(iconPanel);
    if (!panel || !icon.valid()) return;
    engine::GameObject* shown = engine::Instantiator::instantiate(runtime(), *icon.def, panel);
    if (!shown) return;
    MapIconTint::apply(*shown, unlock);
    // The lock is a child of the panel, not of the icon, so the tint applied above does not reach
    // it.
    if (!unlock && lockPrelab.valid()) engine::Instantiator::instantiate(runtime(), *lockPrelab.def, panel);
}

void LevelGroup::describe(engine::TypeBuilder<LevelGroup>& t) {
    t.field("txt", &LevelGroup::txt)
        .field("content", &LevelGroup::content)
        .field("iconPanel", &LevelGroup::iconPanel)
        .field("lockPrelab", &LevelGroup::lockPrelab);
    t.op("setLevelGroupName", &LevelGroup::setLevelGroupName);
}

}  // namespace game
