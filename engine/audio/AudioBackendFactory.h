#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Picks the back end a run plays through.
class AudioBackendFactory {
public:
    // Silent runs (headless, tests) get the recorder. Otherwise SDL_mixer on the driver
    // SDL chooses; when that fails (a machine without a sound device), SDL_mixer on the
    // dummy driver; when that fails too, the recorder. A fallback logs exactly one line.
    static std::unique_ptr<AudioBackend> open(bool silent);
};

}  // namespace engine
