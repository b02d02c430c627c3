/*
 * Converts stored numbers and template names to loop types, reporting unknown input by the log or
 * the return value.
 */
#include "engine/tween/LoopType.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

LoopType loopTypeFromIndex(int index, LoopType fallback) {
    if (index < 0 || index > 2) {
        Log::line("unknown loop type " + std::to_string(index) + ", using " +
                  std::to_string(static_cast<int>(fallback)));
        // Returned as passed, with no range check of its own.
        return fallback;
    }
    return static_cast<LoopType>(index);
}

bool enumFromName(std::string_view name, LoopType& out) {
    // Case matters, and out changes only on a match.
    if (name == "Restart") out = LoopType::Restart;
    else if (name == "Yoyo") out = LoopType::Yoyo;
    else if (name == "Incremental") out = LoopType::Incremental;
    else return false;
    return true;
}

}  // namespace engine
