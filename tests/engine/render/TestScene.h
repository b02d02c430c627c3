#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/PixelBuffer.h"
#include "tests/support/TempDir.h"

namespace rendertest {

// Frame size of the reference pictures: small enough to check in, big enough to read text.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Vietnamese written with combining marks: "bỏ" and "Thưởng" carry U+0309 (hook above)
// after their vowel, as text typed on some keyboards arrives.
inline const std::string kVietnameseGoal = "M\xe1\xbb\xa5" "c ti\xc3\xaau b\xe1\xbb\x8b lo\xe1\xba\xa1i bo\xcc\x89";
inline const std::string kVietnameseReward = "Th\xc6\xb0\xc6\xa1\xcc\x89ng";

// Writes the small pictures the scenes use under <root>/sprites/: crate, ball, brick,
// grass; plus <root>/sprites/broken.png, which is not a picture.
void writeSprites(const std::filesystem::path& root);

// A picture of one colour, w x h pixels, at path.
void writeSolid(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

// A content root with the sprites, set as the current one for the test's life.
class SceneContent {
public:
    SceneContent();
    ~SceneContent();
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    testsupport::TempDir dir_;
};

// Builds the scene every picture test draws: a tiled wall, a textured terrain mesh,
// sprites (turned, mirrored, tinted, sorted against tree order), a missing sprite, a
// line, particles at a fixed seed, and texts in English and Vietnamese. Runs `frames`
// frames of 1/60 s so the particles move.
void buildScene(engine::Runtime& runtime, int frames = 12);

// Draws the current frame through the runtime's render system and reads it back.
engine::PixelBuffer drawAndRead(engine::Runtime& runtime);

// The folder of the checked-in reference pictures.
std::string referenceDir();

}  // namespace rendertest
