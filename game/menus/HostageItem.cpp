/*
 * Swaps the tile's image to the black sprite on request, and changes nothing when the object has
 * no UiImage.
 */
#include "game/menus/HostageItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace game {

void HostageItem::changeToBlack() {
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->setSprite(black);
}

void HostageItem::describe(engine::TypeBuilder<HostageItem>& t) {
    t.field("black", &HostageItem::black);
    t.op("changeToBlack", &HostageItem::changeToBlack);
}

}  // namespace game
