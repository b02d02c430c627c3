#pragma once
#include <cstdint>
#include <vector>

#include "SoundDef.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// Renders a sound description to 16-bit mono samples at 44.1 kHz: round(duration × rate)
// samples, normalised so the loudest one reaches `peak`, with a short fade at the end so
// it never stops on a click. Pure arithmetic on a seeded generator: the same description
// always gives the same samples.
std::vector<int16_t> synthesize(const SoundDef& sound);

}  // namespace assetgen
