#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavWriter.h"
#include "tests/support/TempDir.h"

// A content root of its own with a few generated sounds, and a quiet log to read.
//   shot   0.1 s, mono        long   2 s, stereo
//   broken a text file named .wav                badformat  a RIFF header of an unknown codec
class AudioTestContent {
public:
    AudioTestContent() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        const auto sounds = dir.path() / "sounds";
        wavtest::writeFile(sounds / "shot.wav", wavtest::toneBytes(0.1));
        wavtest::writeFile(sounds / "long.wav", wavtest::toneBytes(2.0, 22050, 2));
        wavtest::writeFile(sounds / "broken.wav", "this is not a sound\n");
        std::string badFormat = wavtest::toneBytes(0.1);
        badFormat[20] = 99;  // the format code: 1 is PCM, 99 is nothing SDL knows
        wavtest::writeFile(sounds / "badformat.wav", badFormat);
        engine::Resources::setContentRoot(dir.str());
    }
    ~AudioTestContent() {
        engine::Resources::setContentRoot(RICOCHET_CONTENT_DIR);
        engine::Log::setEcho(true);
    }

    static long audioLogLines() {
        const auto& lines = engine::Log::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("audio:", 0) == 0; });
    }

    testsupport::TempDir dir;
};
