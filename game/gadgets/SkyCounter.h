#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/MyEvent.h"

namespace engine {
class UiText;
}

namespace game {

// The live score of the Sky Defend level, on its screen: enemies killed by a headshot, a
// bullet or a bomb since it was shown; knocks ("COLLIDER") do not count. The result
// dialog counts the same causes, so the number shown during play is the final score.
class SkyCounter : public engine::Component {
public:
    engine::Ref<engine::UiText> text;
    int totalKill = 0;

    void EnemyKilled(engine::GameObject* obj, const EventParam& param, const EventParam& param2);

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<SkyCounter>& t);

private:
    void showCount();
};

}  // namespace game
