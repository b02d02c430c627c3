/*
 * Pumps the client in kPhase and does nothing in other phases.
 */
#include "engine/net/HttpSystem.h"

namespace engine {

void HttpSystem::onPhase(FramePhase phase, Runtime&) {
    if (phase == kPhase) client_.pump();
}

}  // namespace engine
