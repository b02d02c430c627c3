#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The back end of headless runs and tests: nothing is heard, every start is recorded.
// Files are still read and checked as WAV, so a missing or broken sound shows up in a
// headless run exactly as it would with a sound device. A voice lasts as long as its
// sound would at its pitch, measured on the manager's clock.
class SilentAudioBackend : public AudioBackend {
public:
    // The record keeps the newest starts only, so an endless run does not grow without end.
    static constexpr size_t kMaxRecorded = 10000;

    const char* name() const override { return "silent"; }
    SoundId load(const std::string& path, std::string* error) override;
    void start(SoundId id, const SoundPlay& play) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    int playingCount() const override { return static_cast<int>(voices_.size()); }
    void advanceTo(double seconds) override;

    // Every start, oldest first.
    const std::deque<SoundPlay>& started() const { return started_; }
    void clearStarted() { started_.clear(); }
    // The length of a loaded sound at pitch 1, in seconds (0 for an unknown id).
    double lengthOf(SoundId id) const;
    bool muted() const { return muted_; }

private:
    struct Voice {
        SoundId id;
        double endsAt;
    };

    std::vector<double> lengths_;  // by SoundId
    std::vector<Voice> voices_;
    std::deque<SoundPlay> started_;
    double now_ = 0.0;
    bool muted_ = false;
};

}  // namespace engine
