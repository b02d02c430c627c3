#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelManager;

// The spawner of the Sky Defend level, at the top of it: while the level manager has
// shots left, one parachuting enemy a second (the first at once) drops in at a whole x
// from -5 to 4 at the spawner's height, under the spawner's own parent. The last shot
// stops it at once.
class Planes : public engine::Component {
public:
    static constexpr int kLeftmostX = -5;
    static constexpr int kRightmostX = 4;

    engine::TemplateRef emeny;  // the parachuting enemy
    int time = 0;               // whole seconds of scene time at which the next one is due

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<Planes>& t);

private:
    engine::Ref<LevelManager> levels_;
};

}  // namespace game
