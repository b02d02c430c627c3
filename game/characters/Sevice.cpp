#include "game/characters/Sevice.h"

#include <cmath>

#include "engine/core/Collision.h"

namespace game {

float Sevice::ImpactForce(const engine::Collision& collision) {
    // The physics layer already sums the pair's contact points (all fixtures included).
    float sum = collision.normalImpulse;
    return std::isfinite(sum) && sum > 0.f ? sum : 0.f;
}

}  // namespace game
