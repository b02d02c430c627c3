/*
 * Owns the single SDL_mixer device together with the decoded sounds and their pitch-shifted
 * copies. open() brings up SDL audio and then the mixer, and passes the format actually granted to
 * the private constructor. load() hands out indexes into sounds_, and start() asks chunkFor() for
 * either the decoded chunk or a cached resampled copy before playing it on a free channel. The
 * destructor undoes open() in reverse, after freeing every chunk.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/PitchResampler.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Set only once open() has fully succeeded and cleared last in the destructor, so a failed open
// leaves the device available for another try.
bool deviceOpen = false;

constexpr long kPitchStepsPerUnit = 100;

uint64_t variantKey(SoundId id, long step) {
    // The id fills the upper 32 bits and the step the lower 32; id 2 at step 150 gives (2 << 32) |
    // 150. Going through uint32_t keeps sign bits from spreading into the other half.
    return (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | static_cast<uint32_t>(step);
}
}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Mix_FreeChunk halts any channel still playing the chunk first.
    if (chunk) Mix_FreeChunk(chunk);
}

bool SdlMixerBackend::isOpen() { return deviceOpen; }

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    if (deviceOpen) {
        if (error) *error = "an SDL_mixer output is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // Mix_OpenAudio lets SDL change rate and channel count; the sample format stays
    // 16-bit, which is what the resampler works on.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
        // Balances the SDL_InitSubSystem above, which SDL counts per call.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The device may have been granted other settings than those asked for, and chunkFor() needs
    // the real channel count to find frame boundaries.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kVoices);
    deviceOpen = true;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(format, channels));
}

SdlMixerBackend::SdlMixerBackend(uint16_t format, int channels) : format_(format), channels_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    // Chunks have to be freed while the mixer is still open, so both containers are emptied before
    // Mix_CloseAudio.
    variants_.clear();
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

std::string SdlMixerBackend::driverName() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

SoundId SdlMixerBackend::load(const std::string& path, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return kNoSound;
    }
    sounds_.emplace_back(chunk);
    // sounds_ only grows until destruction, so an id stays valid for the life of the back end.
    return static_cast<SoundId>(sounds_.size() - 1);
}

void SdlMixerBackend::dropVariants() {
    variants_.clear();
    variantBytes_ = 0;
}

Mix_Chunk* SdlMixerBackend::chunkFor(SoundId id, float pitch) {
    Mix_Chunk* base = sounds_[static_cast<size_t>(id)].get();
    // Pitch is rounded to hundredths: 1.004 gives step 100 and plays the decoded chunk itself, 1.5
    // gives step 150.
    const long step = std::lround(static_cast<double>(pitch) * kPitchStepsPerUnit);
    if (step == kPitchStepsPerUnit) return base;
    if (format_ != AUDIO_S16SYS || channels_ <= 0) {
        if (!warnedNoPitch_) Log::line("audio: the output format cannot change pitch; playing at pitch 1");
        warnedNoPitch_ = true;
        return base;
    }
    const uint64_t key = variantKey(id, step);
    auto found = variants_.find(key);
    if (found != variants_.end()) return found->second->chunk.get();

    // alen counts bytes, so 4096 bytes of 16-bit stereo are 1024 frames.
    const size_t frames = base->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    auto variant = std::make_unique<Variant>();
    // Resampling uses the rounded step, not the exact pitch asked for, so the copy suits every
    // request that shares its key.
    variant->samples = PitchResampler::resample(reinterpret_cast<const int16_t*>(base->abuf), frames, channels_,
                                                static_cast<double>(step) / kPitchStepsPerUnit);
    if (variant->samples.empty()) return base;
    const size_t bytes = variant->samples.size() * sizeof(int16_t);
    // Clearing happens before the new copy is added, so that copy survives. Voices still playing
    // an old copy are cut off as its chunk is freed.
    if (variantBytes_ + bytes > kMaxVariantBytes) dropVariants();
    // Mix_QuickLoad_RAW wraps the buffer without copying it. Samples and chunk share one
    // heap-allocated Variant, so moving its pointer into the map leaves the buffer in place.
    variant->chunk.reset(
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(variant->samples.data()), static_cast<Uint32>(bytes)));
    if (!variant->chunk) return base;
    Mix_Chunk* chunk = variant->chunk.get();
    variantBytes_ += bytes;
    variants_.emplace(key, std::move(variant));
    return chunk;
}

void SdlMixerBackend::start(SoundId id, const SoundPlay& play) {
    if (muted_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return;
    Mix_Chunk* chunk = chunkFor(id, play.pitch);
    if (Mix_PlayChannel(-1, chunk, 0) < 0 && !warnedBusy_) {
        // Every voice busy: the newest sound loses, which a player does not notice.
        Log::line(std::string("audio: no free voice for \"") + play.name + "\"; dropped (logged once)");
        warnedBusy_ = true;
    }
}

void SdlMixerBackend::stopAll() { Mix_HaltChannel(-1); }

void SdlMixerBackend::setMuted(bool muted) {
    muted_ = muted;
    if (muted) Mix_HaltChannel(-1);
    // Volume as well as halting, so nothing started behind the manager's back is heard.
    Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

int SdlMixerBackend::playingCount() const { return Mix_Playing(-1); }

}  // namespace engine
