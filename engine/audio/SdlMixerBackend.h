#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer on whatever audio driver SDL picks (or SDL_AUDIODRIVER names).
// Files are decoded once into the device format; each pitch other than 1 gets its own
// resampled copy, cached per sound and pitch step of 0.01. Only one can be open at a time,
// since SDL_mixer has a single output device.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
    static constexpr int kVoices = 32;         // more plays at once than that are dropped
    // Resampled copies beyond this many bytes in total are dropped and rebuilt on demand.
    static constexpr size_t kMaxVariantBytes = 64u << 20;

    // Opens the output device on the current driver; null with *error set when the
    // driver or the device is unavailable, or when another one is already open.
    static std::unique_ptr<SdlMixerBackend> open(std::string* error);
    static bool isOpen();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    SoundId load(const std::string& path, std::string* error) override;
    void start(SoundId id, const SoundPlay& play) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    int playingCount() const override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...).
    std::string driverName() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    // A resampled copy: the chunk points into samples, which must outlive it.
    struct Variant {
        std::vector<int16_t> samples;
        ChunkPtr chunk;
    };

    SdlMixerBackend(uint16_t format, int channels);
    Mix_Chunk* chunkFor(SoundId id, float pitch);
    void dropVariants();

    uint16_t format_;
    int channels_;
    bool muted_ = false;
    bool warnedNoPitch_ = false;
    bool warnedBusy_ = false;
    std::vector<ChunkPtr> sounds_;                      // by SoundId
    std::unordered_map<uint64_t, std::unique_ptr<Variant>> variants_;  // (id, pitch step)
    size_t variantBytes_ = 0;
};

}  // namespace engine
