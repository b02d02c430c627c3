/*
 * Holds one process-wide quit flag; repeated requests log once until it is cleared, and nothing
 * here stops the loop.
 */
#include "engine/platform/AppExit.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
bool exitRequested = false;
}

void AppExit::request() {
    if (!exitRequested) Log::line("app: quit requested");
    exitRequested = true;
}

bool AppExit::requested() { return exitRequested; }

void AppExit::clear() { exitRequested = false; }

}  // namespace engine
