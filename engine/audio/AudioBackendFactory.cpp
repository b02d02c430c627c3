#include "engine/audio/AudioBackendFactory.h"

#include <SDL.h>

#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioBackendFactory::open(bool silent) {
    if (silent) return std::make_unique<SilentAudioBackend>();

    if (SdlMixerBackend::isOpen()) {
        Log::line("audio: the sound device is already in use by another audio manager; running silent");
        return std::make_unique<SilentAudioBackend>();
    }
    std::string firstError;
    if (auto device = SdlMixerBackend::open(&firstError)) return device;

    // The dummy driver consumes sound in real time without a device, so timing and
    // channel use behave as on a real machine. An override hint beats SDL_AUDIODRIVER.
    const char* requested = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (!requested || std::string(requested) != "dummy") {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (auto device = SdlMixerBackend::open(&dummyError)) {
            Log::line("audio: cannot open a sound device (" + firstError + "); playing on the dummy driver");
            return device;
        }
        firstError += "; dummy driver: " + dummyError;
    }
    Log::line("audio: cannot open a sound device (" + firstError + "); running silent");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
