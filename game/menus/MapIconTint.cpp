/*
 * Recolours the UiImage of an icon and of its direct children through one shared helper, passing
 * over objects that have no image.
 */
#include "game/menus/MapIconTint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/ColorDefault.h"

namespace game {
namespace {

const engine::Color kLocked{32.f / 255.f, 32.f / 255.f, 32.f / 255.f, 1.f};

void tint(engine::GameObject& object, bool unlocked) {
    auto* image = object.getComponent<engine::UiImage>();
    if (!image) return;
    if (!unlocked) {
        image->color = kLocked;
        return;
    }
    // The open colour comes from ColorDefault, not from the image, because locking overwrites
    // image->color.
    const auto* own = object.getComponent<ColorDefault>();
    image->color = own ? own->color : engine::Color::white();
}

}  // namespace

void MapIconTint::apply(engine::GameObject& icon, bool unlocked) {
    tint(icon, unlocked);
    for (size_t i = 0; i < icon.childCount(); ++i)
        if (engine::GameObject* child = icon.child(i)) tint(*child, unlocked);
}

}  // namespace game
