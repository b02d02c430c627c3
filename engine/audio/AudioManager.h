#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundPlay.h"
#include "engine/core/FrameSystem.h"

namespace engine {

// Plays named sounds: "<content root>/sounds/<name>.wav", loaded on first use and kept.
// A play may ask for a pitch and a start delay; delays are counted by update() (in the
// frame: the unscaled frame time, read at the start of each frame), never by a wall
// clock, so a headless run replays the same sounds at the same frames.
//
// Mute silences everything: voices already sounding stop at once, and a play whose start
// comes while muted is not started. Such plays are still recorded in played(), with the
// outcome Muted, so a report shows what the game asked for whether or not it was heard.
// A sound that cannot be found or read logs one line (once per name) and plays silence;
// its plays are recorded with the outcome Missing.
//
// Main thread only. Register it for FramePhase::Input to run it in the frame.
class AudioManager : public FrameSystem {
public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.f;
    static constexpr size_t kMaxSoundBytes = 16u << 20;  // no effect comes near 16 MB
    static constexpr size_t kMaxPending = 256;           // delayed plays waiting at once
    static constexpr size_t kMaxRecorded = 10000;        // played() keeps the newest
    // Due within this much of its start time counts as due: summed frame times are not exact.
    static constexpr double kDueSlack = 1e-6;

    // A null back end is replaced by the silent one.
    explicit AudioManager(std::unique_ptr<AudioBackend> backend);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Plays `name` at `pitch` (clamped to [kMinPitch, kMaxPitch]) after `delay` seconds
    // (0 = now, inside this call). A pitch that is not positive and finite plays at 1, a
    // negative or non-finite delay plays now; both log a line.
    void play(std::string_view name, float pitch = 1.f, float delay = 0.f);
    // Loads a sound ahead of its first play. False when it is missing or broken.
    bool preload(std::string_view name);

    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // Stops every voice and forgets every delayed play that has not started.
    void stopAll();

    // Advances the manager's clock by `seconds` and starts the plays that came due, in
    // the order of their start times (request order among equals).
    void update(float seconds);
    double now() const { return now_; }

    // Every play whose start time came, oldest first, with its outcome.
    const std::deque<SoundPlay>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    size_t pendingCount() const { return pending_.size(); }

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    void onPhase(FramePhase phase, Runtime& runtime) override;

private:
    struct Pending {
        SoundPlay play;
        SoundId id;
        double dueAt;
        unsigned long long order;
    };

    SoundId soundFor(std::string_view name);
    void begin(SoundPlay play, SoundId id);
    void record(SoundPlay play);

    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, SoundId> sounds_;  // kNoSound: missing, already logged
    std::vector<Pending> pending_;
    std::deque<SoundPlay> played_;
    double now_ = 0.0;
    unsigned long long nextOrder_ = 0;
    bool muted_ = false;
    bool warnedPendingFull_ = false;
};

}  // namespace engine
