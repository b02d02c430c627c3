/*
 * Renders the layers of a sound into one mix of doubles, then scales, fades and rounds it to
 * 16-bit samples. synthesize calls renderLayer once per repeat, and each call adds to the mix with
 * its own phase, filter and noise state. Within a call a sample passes from oscillator to vowel
 * resonances, low-pass, high-pass, drive, tremolo and envelope; drive is non-linear, so moving it
 * changes the sound. Levels may exceed 1 until the final scaling.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

struct Formants {
    double f[3];
};

// An unknown name falls through to the last row, so the vowel must be checked beforehand.
Formants vowelFormants(const std::string& v) {
    if (v == "a") return {{800, 1150, 2900}};
    if (v == "e") return {{450, 1700, 2600}};
    if (v == "i") return {{300, 2250, 3000}};
    if (v == "o") return {{480, 820, 2800}};
    return {{330, 700, 2500}};  // "u"
}

// A small, fixed generator: noise must be the same on every run and every machine.
struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state map to [-1, 1); unsigned overflow in the step above wraps
        // by definition.
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// Band-pass (constant peak gain) biquad for the voice resonances.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Replaces the coefficients but keeps the history in x1 to y2, so a resonance can glide while
    // it runs. The cap keeps the centre below half the sample rate. The b1 coefficient of this
    // filter is zero and therefore left out.
    void tune(double freq, double q) {
        double w = kTwoPi * std::min(freq, kSampleRate * 0.45) / kSampleRate;
        double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// `t` and `length` are in seconds from the layer's start. With attack 0.2, length 0.15 and release
// 0.05, release begins at 0.1 with the level at 0.5, and at 0.125 the result is 0.25. A zero
// attack or decay fails its comparison, so neither division sees zero.
double envelopeAt(const Envelope& e, double t, double length) {
    double releaseStart = std::max(0.0, length - e.release);
    double level;
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    if (t >= releaseStart && e.release > 0) {
        // Release from wherever the envelope stands, not from the sustain level.
        double atRelease = releaseStart < e.attack ? releaseStart / std::max(e.attack, 1e-9)
                           : releaseStart < e.attack + e.decay
                               ? 1 - (1 - e.sustain) * (releaseStart - e.attack) / std::max(e.decay, 1e-9)
                               : e.sustain;
        level = atRelease * std::max(0.0, 1 - (t - releaseStart) / e.release);
    }
    return std::clamp(level, 0.0, 1.0);
}

// Share of the gap to the input that the filter closes per sample: about 0.108 at 800 Hz.
double onePoleAlpha(double cutoff) { return 1 - std::exp(-kTwoPi * cutoff / kSampleRate); }

void renderLayer(const SoundLayer& l, double startSec, double gain, double pitch, uint32_t seed, std::vector<double>& out) {
    const size_t first = size_t(std::llround(startSec * kSampleRate));
    const size_t count = size_t(std::llround(l.length * kSampleRate));
    Noise noise{seed * 2654435761u + 12345u};
    double phase = 0, held = noise.next(), lp = 0, hpLow = 0;
    BandPass bands[3];
    const bool voiced = !l.vowel.empty();
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        double u = count > 1 ? double(i) / double(count - 1) : 0;
        // Halfway from 800 to 200 Hz this gives 400, the linear form 500. Ratios need both ends
        // above zero, so other cases take the linear form.
        double f = l.expSweep && l.freq > 0 && l.freqEnd > 0 ? l.freq * std::pow(l.freqEnd / l.freq, u)
                                                             : l.freq + (l.freqEnd - l.freq) * u;
        f *= pitch;
        if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth / 12 * std::sin(kTwoPi * l.vibratoRate * t));
        double prev = phase;
        // Phase counts cycles and is accumulated, so the wave stays continuous while the pitch
        // moves.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double x;
        switch (l.wave) {
            case SoundLayer::Wave::Sine: x = std::sin(kTwoPi * phase); break;
            case SoundLayer::Wave::Square: x = phase < l.duty ? 1 : -1; break;
            case SoundLayer::Wave::Saw: x = 2 * phase - 1; break;
            case SoundLayer::Wave::Triangle: x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case SoundLayer::Wave::Noise:
            default:
                // Held noise changes value once per cycle of `freq`: lower rates sound rougher.
                if (f <= 0 || phase < prev) held = noise.next();
                x = held;
                break;
        }
        if (voiced) {
            // Retuning every 32 samples, about 0.7 ms, saves trigonometry while the glide stays
            // fine-grained.
            if (i % 32 == 0) {
                Formants a = vowelFormants(l.vowel), b = vowelFormants(l.vowelEnd);
                for (int k = 0; k < 3; ++k)
                    bands[k].tune((a.f[k] + (b.f[k] - a.f[k]) * u) * l.formantShift, 6.0 + 3.0 * k);
            }
            x = bands[0].run(x) * 1.0 + bands[1].run(x) * 0.6 + bands[2].run(x) * 0.25;
            x *= 3.0;  // the band-passes take most of the energy away
        }
        if (l.lowpass > 0) {
            lp += onePoleAlpha(l.lowpass + (l.lowpassEnd - l.lowpass) * u) * (x - lp);
            x = lp;
        }
        if (l.highpass > 0) {
            // The high-pass is the input minus its own low-passed copy.
            hpLow += onePoleAlpha(l.highpass + (l.highpassEnd - l.highpass) * u) * (x - hpLow);
            x -= hpLow;
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1.
        if (l.drive > 0) x = std::tanh(l.drive * x) / std::tanh(l.drive);
        if (l.tremoloDepth > 0) x *= 1 - l.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * l.tremoloRate * t));
        out[first + i] += x * envelopeAt(l.env, t, l.length) * gain;
    }
}

}  // namespace

std::vector<int16_t> synthesize(const SoundDef& sound) {
    const size_t n = size_t(std::llround(sound.duration * kSampleRate));
    std::vector<double> mix(n, 0.0);
    for (const SoundLayer& l : sound.layers) {
        for (int r = 0; r < l.repeatCount; ++r) {
            // With interval 0.1, decay 0.5 and pitch 12, repeat 2 starts 0.2 s later at a quarter
            // of the gain and four times the frequency.
            renderLayer(l, l.start + r * l.repeatInterval, l.gain * std::pow(l.repeatDecay, r),
                        std::pow(2.0, l.repeatPitch * r / 12), l.seed + uint32_t(r) * 31u, mix);
        }
    }
    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    // A silent mix gets scale 0 instead of a division by zero.
    double scale = loudest > 0 ? sound.peak / loudest : 0;
    const size_t fade = std::min(n, size_t(kSampleRate * 0.004));
    std::vector<int16_t> pcm(n);
    for (size_t i = 0; i < n; ++i) {
        double v = mix[i] * scale;
        // The fade spans 176 samples in a sound long enough, going from 175/176 down to exactly 0
        // on the last one.
        if (i + fade >= n && fade > 0) v *= double(n - 1 - i) / double(fade);
        pcm[i] = int16_t(std::clamp<long>(std::lround(v * 32767.0), -32767, 32767));
    }
    return pcm;
}

}  // namespace assetgen
