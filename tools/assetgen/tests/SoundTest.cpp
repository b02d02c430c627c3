/*
 * Follows a sound from its JSON text through the parser and the synthesiser to WAV bytes, and
 * checks lengths, header fields and silence against numbers worked out by hand. The last test
 * loads the real content folder instead, and so fails when a shipped description is broken or a
 * sound the game needs is not described.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ContentSet.h"
#include "SoundParser.h"
#include "SoundSynth.h"
#include "WavWriter.h"

using namespace assetgen;

namespace {
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// at(0) throws when the text yields no sound, which fails the test instead of reading past the
// end.
SoundDef parseOne(const char* text) { return parseSounds("s.json", nlohmann::json::parse(text)).at(0); }
}  // namespace

TEST(Sounds, WavHeaderAndLengthMatchTheDescription) {
    SoundDef s = parseOne(R"({"sounds": {"beep": {"duration": 0.25, "peak": 0.5, "layers": [
        {"wave": "square", "freq": [440, 220], "lowpass": 3000},
        {"wave": "noise", "start": 0.1, "length": 0.05, "gain": 0.3}]}}})");
    std::vector<int16_t> pcm = synthesize(s);
    ASSERT_EQ(pcm.size(), 11025u);  // 0.25 s at 44.1 kHz
    std::vector<uint8_t> wav = encodeWav(pcm, kSampleRate);
    ASSERT_EQ(wav.size(), 44u + 2 * 11025u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own tag and size field: 22094 bytes in all give 22086, which is
    // also 36 plus the 22050 bytes of samples.
    EXPECT_EQ(u32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(wav, 16), 16u);
    EXPECT_EQ(u16(wav, 20), 1);      // PCM
    EXPECT_EQ(u16(wav, 22), 1);      // mono
    EXPECT_EQ(u32(wav, 24), 44100u);
    EXPECT_EQ(u32(wav, 28), 88200u);
    EXPECT_EQ(u16(wav, 32), 2);
    EXPECT_EQ(u16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(wav, 40), 2 * 11025u);

    // Normalised to the peak asked for, and ends on silence (no click).
    int loudest = 0;
    for (int16_t v : pcm) loudest = std::max(loudest, std::abs(int(v)));
    // Half of full scale is 16383.5, which no sample can hold exactly; the tolerance of 2 leaves
    // room for rounding.
    EXPECT_NEAR(loudest, 0.5 * 32767, 2);
    EXPECT_EQ(pcm.back(), 0);
}

TEST(Sounds, SynthesisIsDeterministicAndSeedsMatter) {
    const char* text = R"({"sounds": {"boom": {"duration": 0.3, "seed": 5, "layers": [
        {"wave": "noise", "freq": [3000, 200], "lowpass": [2000, 200], "drive": 2},
        {"wave": "saw", "freq": 120, "vowel": ["a", "o"], "vibrato": {"rate": 5, "depth": 0.3},
         "repeat": {"count": 3, "interval": 0.05, "decay": 0.5}}]}}})";
    EXPECT_EQ(synthesize(parseOne(text)), synthesize(parseOne(text)));
    SoundDef other = parseOne(text);
    // Only the seed of the noise layer changes, so the seed alone must account for the different
    // samples.
    other.layers[0].seed += 1;
    EXPECT_NE(synthesize(parseOne(text)), synthesize(other));
}

TEST(Sounds, LayerStartsLaterThanTheSilenceBeforeIt) {
    SoundDef s = parseOne(R"({"sounds": {"late": {"duration": 0.2, "layers": [
        {"wave": "sine", "freq": 500, "start": 0.1, "env": {"attack": 0}}]}}})");
    std::vector<int16_t> pcm = synthesize(s);
    // A start of 0.1 s is 4410 samples at 44.1 kHz, and each one before it must be exactly 0.
    for (size_t i = 0; i < 4410; ++i) ASSERT_EQ(pcm[i], 0) << i;
    EXPECT_NE(*std::max_element(pcm.begin() + 4410, pcm.end()), 0);
}

TEST(ShippedContent, EverySoundTheGamePlaysIsDescribedAndAllDescriptionsAreValid) {
    ContentSet set = ContentSet::load(std::string(ASSETGEN_CONTENT_DIR) + "/art",
                                      std::string(ASSETGEN_CONTENT_DIR) + "/sounds-src");
    // ADD_FAILURE does not stop the test, so one run lists every broken description.
    for (const auto& e : set.errors()) ADD_FAILURE() << e.what();
    // An empty list would let the loop below pass without checking a single name.
    EXPECT_FALSE(set.requiredSounds().empty());
    for (const std::string& name : set.requiredSounds()) {
        bool found = std::any_of(set.sounds().begin(), set.sounds().end(), [&](const SoundDef& s) { return s.name == name; });
        EXPECT_TRUE(found) << name;
    }
    // The names the level code plays, spelled as it plays them.
    for (const char* name : {"Explosion1", "blood hitting", "hit2", "male-nooo", "oh no women", "women die",
                             "monster die", "male-death", "drop", "click", "click2", "shot", "shot empty",
                             "chain broken"}) {
        // The match is exact, including capitals and inner spaces, so a name like "oh no women"
        // must be read from the list as a whole.
        EXPECT_NE(std::find(set.requiredSounds().begin(), set.requiredSounds().end(), name), set.requiredSounds().end())
            << name;
    }
}
