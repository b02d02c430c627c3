/*
 * Gives each touch phase its fixed lower-case name; a value outside the enum falls past the switch
 * to "?".
 */
#include "engine/input/TouchPhase.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

}  // namespace engine
