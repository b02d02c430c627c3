#pragma once
#include <string>

namespace engine {

// What became of a play when its start time came.
enum class SoundOutcome {
    Started,  // handed to the back end
    Muted,    // due while everything was muted: nothing was started
    Missing,  // the sound file is absent, unreadable or not a sound: nothing was started
};

const char* soundOutcomeName(SoundOutcome outcome);

// One play of a named sound, as the audio manager asked for it. Times are seconds on
// the manager's clock (the unscaled game clock when the manager runs in the frame).
struct SoundPlay {
    std::string name;
    float pitch = 1.f;         // 1 = as recorded; 2 = an octave up and half as long
    float delay = 0.f;         // seconds between the request and the start
    double requestedAt = 0.0;  // when play() was called
    double startedAt = 0.0;    // when the delay ran out (requestedAt + delay, to the frame)
    SoundOutcome outcome = SoundOutcome::Started;
};

}  // namespace engine
