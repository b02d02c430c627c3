/*
 * Turns a play's outcome into fixed lower-case text, with "unknown" for a value outside the three
 * enumerators.
 */
#include "engine/audio/SoundPlay.h"

namespace engine {

const char* soundOutcomeName(SoundOutcome outcome) {
    switch (outcome) {
        case SoundOutcome::Started: return "started";
        case SoundOutcome::Muted: return "muted";
        case SoundOutcome::Missing: return "missing";
    }
    return "unknown";
}

}  // namespace engine
