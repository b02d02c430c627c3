/*
 * Builds the string for each moment of a text tween and hands it to the setter. The end text is
 * cut into units in the constructor and the start text in begin(); revealText() joins parts of
 * both, while countText() formats an interpolated number. apply() chooses between the two and adds
 * prefix and suffix. Once progress and ease have both reached the end it writes finalText(), which
 * involves no rounding and no random digits.
 */
#include "engine/tween/TextTween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// Needs an integer range that leaves out its upper bound: a 10 would give ':', the character after
// '9'.
char randomDigit(bool nonZero) {
    return static_cast<char>('0' + (nonZero ? Random::range(1, 10) : Random::range(0, 10)));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence starting with byte c; a stray continuation byte counts as 1.
size_t codePointLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

TextTween::TextTween(Setter setter, Getter startText, std::string endText, float duration,
                     TextOptions options)
    : Tween(duration),
      setter_(std::move(setter)),
      startGetter_(std::move(startText)),
      options_(std::move(options)),
      end_(std::move(endText)) {
    // Reads options_ and end_, since the parameters have already been moved from. Tags are left
    // out of endVisible_, so they use up none of the reveal's time.
    endUnits_ = split(end_, options_.richText);
    for (const Unit& u : endUnits_)
        if (!u.tag) ++endVisible_;
}

TextTween::TextTween(Setter setter, long long from, long long to, float duration,
                     TextOptions options)
    : Tween(duration),
      setter_(std::move(setter)),
      options_(std::move(options)),
      counting_(true),
      from_(from),
      to_(to) {}

std::vector<TextTween::Unit> TextTween::split(const std::string& text, bool richText) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            // "<b>Hi</b>" splits into four units, two of them visible. A '<' with no '>' after it
            // falls through and counts as an ordinary character.
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                units.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        size_t n = codePointLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text keeps just the bytes that are there.
        if (i + n > text.size()) n = text.size() - i;
        units.push_back({text.substr(i, n), false});
        i += n;
    }
    return units;
}

std::string TextTween::finalText() const {
    std::string body;
    if (!counting_) body = end_;
    else body = options_.format ? options_.format(to_) : std::to_string(to_);
    return options_.prefix + body + options_.suffix;
}

bool TextTween::begin() {
    if (!setter_) {
        Log::line("text tween without a setter: stopped");
        return false;
    }
    if (!counting_ && startGetter_) startUnits_ = split(startGetter_(), options_.richText);
    return true;
}

std::string TextTween::revealText(float eased) const {
    // With 5 visible characters and an eased value of 0.5, floor(2.5) reveals 2. The cap below
    // handles an eased value above 1.
    size_t revealed = static_cast<size_t>(std::floor(eased * static_cast<float>(endVisible_)));
    if (revealed > endVisible_) revealed = endVisible_;
    std::string out;
    size_t visible = 0;
    if (options_.scrambleDigits) {
        for (const Unit& u : endUnits_) {
            if (u.tag) {
                out += u.text;
            } else {
                if (visible < revealed) out += u.text;
                else out += randomDigit(false);
                ++visible;
            }
        }
        return out;
    }
    // The revealed part of the end text with all of its tags (so the markup stays
    // balanced), then what is left of the start text.
    for (const Unit& u : endUnits_) {
        if (u.tag) {
            out += u.text;
            continue;
        }
        if (visible < revealed) out += u.text;
        ++visible;
    }
    // One start character goes for each end character revealed: "abcde" turning into "XY" shows
    // "Xbcde" halfway. A longer start text keeps its tail until finalText() replaces it.
    size_t startVisible = 0;
    for (const Unit& u : startUnits_) {
        if (u.tag) continue;
        if (startVisible++ >= revealed) out += u.text;
    }
    return out;
}

std::string TextTween::countText(float eased, bool scramble) const {
    // Counting down works too: 10 to 4 at 0.25 gives 8.5, which llround takes to 9.
    double value = static_cast<double>(from_) + (static_cast<double>(to_) - from_) * eased;
    long long shown = std::llround(value);
    std::string text = options_.format ? options_.format(shown) : std::to_string(shown);
    if (!scramble) return text;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) continue;
        // Each run of digits is judged alone: in "1,204" the 1 may become 0, but the 2 leads a
        // longer run and may not. Digits already replaced are still digits, so looking back at
        // them is sound.
        bool leads = i == 0 || !isDigit(text[i - 1]);
        bool more = i + 1 < text.size() && isDigit(text[i + 1]);
        text[i] = randomDigit(leads && more);
    }
    return text;
}

void TextTween::apply(float progress, int /*pass*/) {
    float e = easeValue(ease(), progress, flashes());
    // Both tests matter: a curve may reach 1 before the time is up, or end the pass below 1, and
    // then the ordinary text for that value is written.
    if (e >= 1.f && progress >= 1.f) {
        setter_(finalText());
        return;
    }
    bool scramble = options_.scrambleDigits && progress > 0.f;
    std::string body = counting_ ? countText(e, scramble) : revealText(e);
    setter_(options_.prefix + body + options_.suffix);
}

}  // namespace engine
