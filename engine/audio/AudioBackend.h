#pragma once
#include <string>

#include "engine/audio/SoundPlay.h"

namespace engine {

// Index of a sound a back end has loaded; kNoSound when loading failed.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

// Where the audio manager's plays end up: a real output device or a recorder. The
// manager decides what to play and when (names, delays, mute); a back end only loads
// files and starts, counts and stops voices. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for logs and reports ("sdl_mixer", "silent").
    virtual const char* name() const = 0;

    // Loads a sound file by full path. Returns kNoSound and sets *error (one line, no
    // trailing newline) when the file cannot be read or is not a sound the back end plays.
    virtual SoundId load(const std::string& path, std::string* error) = 0;

    // Starts a loaded sound now. play.pitch is already within the manager's range.
    virtual void start(SoundId id, const SoundPlay& play) = 0;

    // Stops every voice at once.
    virtual void stopAll() = 0;

    // Muting stops every voice, the ones already playing included; the manager starts
    // nothing while muted. Unmuting restores the output volume; stopped voices stay stopped.
    virtual void setMuted(bool muted) = 0;

    // Voices still sounding.
    virtual int playingCount() const = 0;

    // The manager's clock moved to `seconds`; a back end without a clock of its own
    // (the recorder) ends the voices whose length has run out.
    virtual void advanceTo(double seconds) { (void)seconds; }
};

}  // namespace engine
