/*
 * Swaps an icon's sprite one way, with no step back to the earlier one.
 */
#include "game/menus/BulletIMG.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace game {

void BulletIMG::changeGold() {
    // An object without a UiImage is left as it is.
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->setSprite(gold);
}

void BulletIMG::describe(engine::TypeBuilder<BulletIMG>& t) {
    t.field("gold", &BulletIMG::gold);
    t.op("changeGold", &BulletIMG::changeGold);
}

}  // namespace game
