/*
 * Schedules its object's removal on start, with a negative delay treated as zero.
 */
#include "game/ui/DestroyAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void DestroyAfter::onStart() { runtime().destroy(gameObject(), seconds > 0.f ? seconds : 0.f); }

}  // namespace game
