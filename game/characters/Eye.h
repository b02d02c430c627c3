#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A figure's eyes: they blink every 5 to 14 s of scene time and close for good when the
// figure dies.
class Eye : public engine::Component {
public:
    static constexpr float kBlinkSeconds = 0.3f;

    engine::SpriteRef open;
    engine::SpriteRef close;
    engine::SpriteRef die;
    std::vector<engine::Ref<engine::SpriteRenderer>> eyes;
    bool idDie = false;
    int time = 0;  // whole seconds of scene time of the next blink

    // Shows the dead picture from now on.
    void Die();
    // Puts one picture on every eye.
    void change(const engine::SpriteRef& value);
    // One blink: closed for 0.3 s, unless the figure dies meanwhile.
    engine::Routine runOpen();

    void update() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<Eye>& t);
};

}  // namespace game
