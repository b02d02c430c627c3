#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

struct TextOptions {
    // While the tween runs, characters not yet revealed (reveal) or the digits of the
    // count (count) show random digits; the last write shows the real text.
    bool scrambleDigits = false;
    // Reveal only: "<...>" tags in the end text are copied whole, in place, and take no
    // time, so a colour tag is never cut in half or scrambled; all of them show from the
    // start, so the markup stays balanced. Tags of the start text are dropped.
    bool richText = false;
    // Written verbatim around the animated text on every write (for instance a colour
    // tag pair, or "+ " before a count).
    std::string prefix;
    std::string suffix;
    // Count only: how a number reads; decimal digits when empty.
    std::function<std::string(long long)> format;
};

// Animates a text, written through a setter on every update, and ends exactly on the
// final text (prefix + end text + suffix, or prefix + format(to) + suffix).
//
// Reveal: the end text appears from left to right, one character (UTF-8 code point) at a
// time as the eased progress passes each 1/n of the way; the rest shows the start text's
// remaining characters, or random digits when scrambling.
// Count: an integer runs from `from` to `to` (eased, rounded to the nearest whole number);
// scrambling replaces every digit of the shown number by a random one (a number of two or
// more digits never shows a leading 0), keeping its length and any letters ("12K").
// Random digits come from engine::Random, so a seeded run replays them.
class TextTween final : public Tween {
public:
    using Setter = std::function<void(const std::string&)>;
    using Getter = std::function<std::string()>;

    // Reveal from the text the getter gives when the delay is over ("" without a getter).
    TextTween(Setter setter, Getter startText, std::string endText, float duration,
              TextOptions options);
    // Count from `from` to `to`.
    TextTween(Setter setter, long long from, long long to, float duration, TextOptions options);

    // The text the last write of a finished tween shows.
    std::string finalText() const;

protected:
    bool begin() override;
    void apply(float progress, int pass) override;

private:
    struct Unit {
        std::string text;  // one code point, or a whole tag
        bool tag = false;
    };
    static std::vector<Unit> split(const std::string& text, bool richText);
    std::string revealText(float eased) const;
    std::string countText(float eased, bool scramble) const;

    Setter setter_;
    Getter startGetter_;
    TextOptions options_;
    bool counting_ = false;
    long long from_ = 0;
    long long to_ = 0;
    std::string end_;
    std::vector<Unit> endUnits_;
    std::vector<Unit> startUnits_;
    size_t endVisible_ = 0;
};

}  // namespace engine
