#include "game/characters/CharactorMoving.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

// Whatever way it goes (a runtime torn down may skip the disable), it leaves the list.
CharactorMoving::~CharactorMoving() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

void CharactorMoving::onEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void CharactorMoving::onDisable() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

std::vector<CharactorMoving*> CharactorMoving::tracked(const engine::Runtime& runtime) {
    std::vector<CharactorMoving*> out;
    for (CharactorMoving* m : live_)
        if (&m->runtime() == &runtime) out.push_back(m);
    return out;
}

void CharactorMoving::update() {
    // Nothing up the chain has changed since the last reading: the figure stands still.
    if (seenStamp_ != 0 && !transform().changedSince(seenStamp_)) {
        isMoving = false;
        return;
    }
    seenStamp_ = engine::Transform::lastStamp();
    engine::Vec3 p = transform().position();
    engine::Vec3 d = p - lastPos;
    // Equal within about 0.00001 units, as positions are compared everywhere else.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        isMoving = false;
    } else {
        lastPos = p;
        isMoving = true;
    }
}

}  // namespace game
