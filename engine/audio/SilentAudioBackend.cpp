/*
 * Reads a WAV file only for its length and frees the samples, so playing is pure bookkeeping. A
 * loaded length is stored under the id handed back; start looks it up to give a voice an end time,
 * and advanceTo moves the clock and drops the voices that have ended.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SoundId SilentAudioBackend::load(const std::string& path, std::string* error) {
    // SDL's WAV reader needs no audio device, so the check is the same one a device
    // back end makes.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        if (error) *error = SDL_GetError();
        return kNoSound;
    }
    SDL_FreeWAV(buffer);
    const double bytesPerSecond =
        static_cast<double>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (bytesPerSecond <= 0.0) {
        if (error) *error = "the file declares no sample rate or channels";
        return kNoSound;
    }
    // The id is the index of this entry; 88200 bytes of 16-bit mono at 44100 Hz give 1 second.
    lengths_.push_back(length / bytesPerSecond);
    return static_cast<SoundId>(lengths_.size() - 1);
}

double SilentAudioBackend::lengthOf(SoundId id) const {
    if (id < 0 || static_cast<size_t>(id) >= lengths_.size()) return 0.0;
    return lengths_[static_cast<size_t>(id)];
}

void SilentAudioBackend::start(SoundId id, const SoundPlay& play) {
    if (muted_) return;  // the manager never asks; a direct caller gets silence
    if (started_.size() >= kMaxRecorded) started_.pop_front();
    started_.push_back(play);
    // A pitch of zero or less counts as 1; a 3-second sound started at 10 with pitch 2 ends at
    // 11.5.
    const double pitch = play.pitch > 0.f ? play.pitch : 1.0;
    voices_.push_back({id, now_ + lengthOf(id) / pitch});
}

void SilentAudioBackend::stopAll() { voices_.clear(); }

void SilentAudioBackend::setMuted(bool muted) {
    muted_ = muted;
    if (muted) voices_.clear();
}

void SilentAudioBackend::advanceTo(double seconds) {
    now_ = seconds;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.endsAt <= now_; }),
                  voices_.end());
}

}  // namespace engine
