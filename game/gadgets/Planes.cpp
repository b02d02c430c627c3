/*
 * Finds the level manager once at start, then drops instances of a template by the level clock for
 * as long as that manager has shots left.
 */
#include "game/gadgets/Planes.h"

#include <cmath>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/results/LevelManagerAccess.h"

namespace game {

void Planes::onStart() {
    // Resolved once and quietly: a spawner shown outside a level (a template list, an
    // editor) just stays idle.
    LevelManager* levels = nullptr;
    if (MainMenu* menu = MainMenu::instane()) levels = menu->levelManager.get();
    if (!levels) levels = LevelManagerAccess::bySceneName(runtime());
    levels_.reset(levels);
}

void Planes::update() {
    const LevelManager* levels = levels_.get();
    if (!levels || levels->NumberOfMoves <= 0) return;
    const float now = runtime().time().timeSinceLevelLoad;
    if (now < static_cast<float>(time)) return;
    // The next due time comes from the clock, not from the old due time: at 3.4 it becomes 4, and
    // after a stall until 6.7 it becomes 7, so missed seconds bring no burst.
    time = static_cast<int>(std::floor(now)) + 1;
    if (!emeny.valid()) return;
    engine::Instantiator::Placement at;
    // The upper bound is passed as 5 so that 4 can still come up.
    const int x = engine::Random::range(kLeftmostX, kRightmostX + 1);
    at.position = engine::Vec3{static_cast<float>(x), transform().position().y, 0.f};
    at.rotationZ = 0.f;
    engine::Instantiator::instantiate(runtime(), *emeny.def, gameObject().parent(), at);
}

void Planes::describe(engine::TypeBuilder<Planes>& t) {
    t.field("emeny", &Planes::emeny).field("time", &Planes::time);
}

}  // namespace game
