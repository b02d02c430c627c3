/*
 * Schedules its own removal once at start, leaving the countdown to the runtime.
 */
#include "game/gadgets/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void AutoDestroy::onStart() { runtime().destroy(gameObject(), time); }

}  // namespace game
