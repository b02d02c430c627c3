#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Attack, decay and release in seconds; sustain is a level 0..1 held between decay and release.
struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
};

// One voice of a sound: an oscillator shaped by an envelope, swept in pitch, filtered.
struct SoundLayer {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 440;  // Hz; for noise, the rate at which it is held (0: white)
    bool expSweep = true;              // sweep by equal ratios (sounds even) or linearly
    double duty = 0.5;                 // square
    double start = 0, length = -1;     // seconds; length -1: to the end of the sound
    double gain = 1;
    Envelope env;
    double lowpass = 0, lowpassEnd = 0;    // one-pole cut-off in Hz at start and end; 0: off
    double highpass = 0, highpassEnd = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    std::string vowel, vowelEnd;       // voice-like resonances ("a", "e", "i", "o", "u")
    double formantShift = 1;           // >1 for a higher voice
    double drive = 0;                  // soft saturation; 0: clean
    int repeatCount = 1;
    double repeatInterval = 0, repeatDecay = 1, repeatPitch = 0;  // s, gain factor, semitones per repeat
    uint32_t seed = 1;
};

struct SoundDef {
    std::string name;
    std::string file;
    std::string jsonPath;
    double duration = 0.5;  // seconds
    double peak = 0.85;     // the loudest sample after normalising, 0..1
    std::vector<SoundLayer> layers;
};

}  // namespace assetgen
