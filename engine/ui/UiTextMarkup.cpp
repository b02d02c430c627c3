/*
 * Scans a text from left to right and cuts it into runs wherever the colour in force changes. Open
 * colours form a stack, so a closing tag brings back the colour outside it, and text with an empty
 * stack carries no colour. What is not recognised as a tag stays in the text character by
 * character, so malformed markup shows up on screen and does not fail.
 */
#include "engine/ui/UiTextMarkup.h"

#include <cctype>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Tags that are understood and dropped.
bool isIgnoredTag(std::string_view tag) {
    // A size tag needs something after the equals sign, but that value is not checked to be a
    // number; a bare "size=" is text.
    return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
           (startsWith(tag, "size=") && tag.size() > 5);
}

}  // namespace

// Writes out only on success, so a caller's colour survives a false return.
bool UiTextMarkup::parseColor(std::string_view v, Color& out) {
    // Quotes are removed only as a matching pair; the length check keeps a single quote character
    // from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        int d[8];
        // At most eight digits are decoded, which is all d can hold. Longer values pass this loop
        // and are refused by the length checks below, which also make sure that only filled
        // entries of d are read.
        for (size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((d[i] = hexDigit(hex[i])) < 0) return false;
        // Multiplying by 17 doubles the digit: f gives 15 * 17 = 255 and 8 gives 136, the same as
        // 88 in hex.
        if (hex.size() == 3) {
            out = Color::fromBytes(uint8_t(d[0] * 17), uint8_t(d[1] * 17), uint8_t(d[2] * 17));
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            // Without a fourth pair the colour is opaque; in #ff000080 the last pair gives 8 * 16
            // + 0 = 128.
            uint8_t a = hex.size() == 8 ? uint8_t(d[6] * 16 + d[7]) : 255;
            out = Color::fromBytes(uint8_t(d[0] * 16 + d[1]), uint8_t(d[2] * 16 + d[3]), uint8_t(d[4] * 16 + d[5]), a);
            return true;
        }
        return false;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", Color::fromBytes(255, 0, 0)},       {"green", Color::fromBytes(0, 128, 0)},
        {"blue", Color::fromBytes(0, 0, 255)},      {"white", Color::fromBytes(255, 255, 255)},
        {"black", Color::fromBytes(0, 0, 0)},       {"yellow", Color::fromBytes(255, 255, 0)},
        {"cyan", Color::fromBytes(0, 255, 255)},    {"magenta", Color::fromBytes(255, 0, 255)},
        {"orange", Color::fromBytes(255, 165, 0)},  {"grey", Color::fromBytes(128, 128, 128)},
        {"gray", Color::fromBytes(128, 128, 128)},
    };
    // Names are compared exactly, so "Red" is not found.
    for (const Named& n : kNames)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

bool UiTextMarkup::parse(std::string_view text, std::vector<Run>& out) {
    out.clear();
    std::vector<Color> open;
    std::string current;
    bool tagged = false;
    // Closes the run gathered so far in the innermost open colour. It has to be called before the
    // stack changes, or the text would take the colour that follows it. Empty stretches make no
    // run, so a colour tag closed at once leaves nothing behind.
    auto flush = [&] {
        if (current.empty()) return;
        Run run;
        run.text = std::move(current);
        if (!open.empty()) run.color = open.back();
        out.push_back(std::move(run));
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                // A colour that does not parse falls through to the end of the loop, and the tag
                // is kept as text.
                if (startsWith(tag, "color=") && parseColor(tag.substr(6), c)) {
                    flush();
                    open.push_back(c);
                    tagged = true;
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" && !open.empty()) {
                    flush();
                    open.pop_back();
                    tagged = true;
                    i = close + 1;
                    continue;
                }
                // No flush here, as the colour does not change: "a<b>b</b>" gives the single run
                // "ab".
                if (isIgnoredTag(tag)) {
                    tagged = true;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, so a tag inside an unknown one is still found:
        // in "<x<color=red>" the "<x" is kept and the colour tag then opens.
        current.push_back(ch);
        ++i;
    }
    flush();
    return tagged;
}

// Built on the same parse as the drawing, so both agree on what counts as a tag.
std::string UiTextMarkup::plainText(std::string_view text) {
    std::vector<Run> runs;
    parse(text, runs);
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

}  // namespace engine
