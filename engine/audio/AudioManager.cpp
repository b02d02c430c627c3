/*
 * Turns sound names into back end ids and decides when each play starts, on a clock that only
 * update() moves. play() cleans up its arguments, resolves the name, and either starts the sound
 * at once or queues it with a due time; update() later takes the due entries out in order. Both
 * routes meet in begin(), which settles the outcome and records the play. Failed lookups are
 * cached like good ones, so a missing sound costs one search and one log line.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
constexpr const char* kSoundFolder = "sounds/";
const std::vector<std::string> kSoundExtensions = {".wav"};
constexpr size_t kMaxLoggedNameLength = 80;

// A name as it may appear inside one log line: control bytes escaped, long names cut.
std::string printable(std::string_view name) {
    // Escaping quotes and backslashes as well as control bytes keeps the quoted name unambiguous:
    // a newline appears as \x0a and cannot split the log line.
    std::string out = "\"";
    for (size_t i = 0; i < name.size() && i < kMaxLoggedNameLength; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > kMaxLoggedNameLength) out += "...";
    return out + "\"";
}

std::string formatNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}
}  // namespace

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // With this fallback in place the other methods use backend_ without a null check.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioManager::~AudioManager() = default;

SoundId AudioManager::soundFor(std::string_view name) {
    std::string key(name);
    if (auto found = sounds_.find(key); found != sounds_.end()) return found->second;

    SoundId id = kNoSound;
    const std::string resource = kSoundFolder + key;
    // The check covers the joined path and comes before any file access, so a refused name never
    // reaches the disk.
    if (!Resources::isSafePath(resource)) {
        Log::line("audio: refused sound name " + printable(name) + "; playing silence");
    } else if (std::string path = Resources::resolve(resource, kSoundExtensions); path.empty()) {
        Log::line("audio: no sound " + printable(name) + " (looked for " + Resources::contentRoot() + "/" +
                  resource + ".wav); playing silence");
    } else {
        std::error_code ec;
        // The size is read before loading, so an oversized file is turned down without being
        // decoded.
        const auto size = std::filesystem::file_size(path, ec);
        std::string error;
        if (ec) {
            Log::line("audio: cannot read sound " + printable(name) + " at " + path + ": " + ec.message() +
                      "; playing silence");
        } else if (size > kMaxSoundBytes) {
            Log::line("audio: sound " + printable(name) + " at " + path + " is larger than " +
                      std::to_string(kMaxSoundBytes) + " bytes; playing silence");
        } else if ((id = backend_->load(path, &error)) == kNoSound) {
            Log::line("audio: cannot load sound " + printable(name) + " from " + path + ": " + error +
                      "; playing silence");
        }
    }
    // Failures arrive here too, with id still kNoSound, which is what stops the next request from
    // searching and logging again.
    sounds_.emplace(std::move(key), id);
    return id;
}

bool AudioManager::preload(std::string_view name) { return soundFor(name) != kNoSound; }

void AudioManager::play(std::string_view name, float pitch, float delay) {
    // This test must come before the clamp, which would pass NaN through unchanged. So -1 becomes
    // 1, while 0.1 is raised to 0.25 and 9 is lowered to 4.
    if (!std::isfinite(pitch) || pitch <= 0.f) {
        Log::line("audio: pitch " + formatNumber(pitch) + " for " + printable(name) + " is not positive; using 1");
        pitch = 1.f;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (!std::isfinite(delay) || delay < 0.f) {
        Log::line("audio: delay " + formatNumber(delay) + " for " + printable(name) + " is not valid; playing now");
        delay = 0.f;
    }

    SoundPlay request;
    request.name = std::string(name);
    request.pitch = pitch;
    request.delay = delay;
    request.requestedAt = now_;
    // The sound is loaded at request time even for a delayed play, so the file work and any log
    // line come now and not in the frame where it starts.
    const SoundId id = soundFor(name);

    if (delay == 0.f) {
        begin(std::move(request), id);
        return;
    }
    // A play dropped here leaves no entry in played(), since only begin() records.
    if (pending_.size() >= kMaxPending) {
        if (!warnedPendingFull_)
            Log::line("audio: more than " + std::to_string(kMaxPending) +
                      " delayed sounds waiting; dropping new ones (logged once)");
        warnedPendingFull_ = true;
        return;
    }
    const double dueAt = now_ + static_cast<double>(delay);
    pending_.push_back({std::move(request), id, dueAt, nextOrder_++});
}

void AudioManager::begin(SoundPlay play, SoundId id) {
    play.startedAt = now_;
    // Missing is tested before mute, so an absent sound is reported as Missing even while muted.
    // Mute counts at the start time: a play requested while muted is heard if the sound is unmuted
    // before it comes due.
    if (id == kNoSound) {
        play.outcome = SoundOutcome::Missing;
    } else if (muted_) {
        play.outcome = SoundOutcome::Muted;
    } else {
        play.outcome = SoundOutcome::Started;
        backend_->start(id, play);
    }
    record(std::move(play));
}

void AudioManager::record(SoundPlay play) {
    if (played_.size() >= kMaxRecorded) played_.pop_front();
    played_.push_back(std::move(play));
}

void AudioManager::update(float seconds) {
    // A zero, negative or non-finite step leaves the clock where it was, so time never runs
    // backwards.
    if (std::isfinite(seconds) && seconds > 0.f) now_ += static_cast<double>(seconds);
    backend_->advanceTo(now_);
    if (pending_.empty()) return;

    std::vector<Pending> due;
    std::vector<Pending> waiting;
    // The slack matters for sums of floats: after three steps of 0.1f the clock is about 7e-9
    // short of a 0.3f delay, and without it the play would wait another frame.
    for (auto& p : pending_) (p.dueAt <= now_ + kDueSlack ? due : waiting).push_back(std::move(p));
    pending_ = std::move(waiting);
    if (due.empty()) return;
    // std::sort is not stable, so the request number has to break ties between equal due times.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (auto& p : due) begin(std::move(p.play), p.id);
}

void AudioManager::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMuted(muted);
}

void AudioManager::stopAll() {
    // Plays forgotten here never reach begin() and so are not recorded.
    pending_.clear();
    backend_->stopAll();
}

void AudioManager::onPhase(FramePhase phase, Runtime& runtime) {
    if (phase == FramePhase::Input) update(runtime.time().unscaledDeltaTime);
}

}  // namespace engine
