#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// An alarm lamp that blinks between its own colour and grey once per second of scene
// time, until a switch machine colours it black; then it stays dark. A lamp placed black
// never blinks.
class LightAlert : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> lightAlert;  // its own picture, found at start
    bool isActive = true;
    engine::Color colorDefault{};                    // read at start
    engine::Color colorHide{0.5f, 0.5f, 0.5f, 1.f};
    int time = 0;  // whole seconds of scene time of the next change

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<LightAlert>& t);
};

}  // namespace game
