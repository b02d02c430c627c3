#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TempDir.h"

namespace uitest {

// Vietnamese with a combining mark: "bỏ" and "ở" carry U+0309 (hook above) after their
// vowel, as text typed on some keyboards arrives.
inline const std::string kVietnameseGoal = "M\xe1\xbb\xa5" "c ti\xc3\xaau b\xe1\xbb\x8b lo\xe1\xba\xa1i bo\xcc\x89";
inline const std::string kVietnameseReward = "Th\xc6\xb0\xc6\xa1\xcc\x89ng";

// A content root of its own for the test's life, with small pictures under sprites/:
//   tile     20 x 20, left half red, right half blue (to count tiles)
//   bricks   32 x 16, a brick pattern
//   ring     48 x 48, a white ring on transparent
// and sprites/broken.png, which is not a picture.
class UiContent {
public:
    UiContent();
    ~UiContent();
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    testsupport::TempDir dir_;
};

// The folder of the checked-in reference pictures.
std::string referenceDir();

}  // namespace uitest
