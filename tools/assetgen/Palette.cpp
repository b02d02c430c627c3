/*
 * Reads the palette and turns colour text into RGBA values. parse() follows names that refer to
 * other names down to a hex colour and stores the finished result, so color() later needs a single
 * lookup. Both split off the "@" alpha with splitAlpha() and try parseHex() before treating the
 * text as a name.
 */
#include "Palette.h"

#include <cstdlib>
#include <set>

namespace assetgen {
namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits "name@0.5" into the name and the alpha factor.
bool splitAlpha(const std::string& text, std::string& base, double& alpha) {
    auto at = text.find('@');
    base = text.substr(0, at);
    alpha = 1;
    if (at == std::string::npos) return true;
    std::string tail = text.substr(at + 1);
    char* end = nullptr;
    alpha = std::strtod(tail.c_str(), &end);
    return !tail.empty() && end && *end == 0 && alpha >= 0 && alpha <= 1;
}
}  // namespace

std::optional<Rgba> Palette::parseHex(const std::string& s) {
    if (s.empty() || s[0] != '#') return std::nullopt;
    std::string h = s.substr(1);
    // Every digit is checked first, so the conversions below never see hexDigit's -1.
    for (char c : h)
        if (hexDigit(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return (hexDigit(h[i]) * 16 + hexDigit(h[i + 1])) / 255.0; };
    // Dividing one digit by 15 equals doubling it: 8 / 15 is the same as 0x88 / 255.
    if (h.size() == 3) return Rgba{hexDigit(h[0]) / 15.0, hexDigit(h[1]) / 15.0, hexDigit(h[2]) / 15.0, 1};
    if (h.size() == 6) return Rgba{byte(0), byte(2), byte(4), 1};
    if (h.size() == 8) return Rgba{byte(0), byte(2), byte(4), byte(6)};
    return std::nullopt;
}

Palette Palette::parse(const JsonNode& root) {
    root.allowOnly({"colors", "outlineWidth"});
    Palette p;
    p.outlineWidth_ = root.number("outlineWidth", 3, 0, 64);
    JsonNode colors = root.at("colors");
    // Entries may name other entries; resolve each, refusing loops.
    for (const std::string& name : colors.keys()) {
        std::set<std::string> seen;
        std::string current = name;
        // Chains are followed through the JSON rather than through colors_, so an entry may name
        // one that is resolved later.
        JsonNode node = colors.at(current);
        double alpha = 1;
        for (;;) {
            // Meeting a name twice on one chain means a loop, which would otherwise never end.
            if (!seen.insert(current).second) node.fail("colour \"" + name + "\" refers to itself");
            std::string base;
            double a = 1;
            if (!splitAlpha(node.string(), base, a)) node.fail("bad alpha in \"" + node.string() + "\"");
            alpha *= a;
            if (auto hex = parseHex(base)) {
                Rgba c = *hex;
                c.a *= alpha;
                p.colors_[name] = c;
                break;
            }
            if (!colors.has(base)) node.fail("\"" + base + "\" is neither a colour (#rrggbb) nor a palette name");
            current = base;
            node = colors.at(current);
        }
    }
    return p;
}

std::optional<Rgba> Palette::find(const std::string& name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

Rgba Palette::color(const JsonNode& node) const {
    std::string base;
    double alpha;
    if (!splitAlpha(node.string(), base, alpha)) node.fail("bad alpha in \"" + node.string() + "\"");
    std::optional<Rgba> c = parseHex(base);
    // Text starting with "#" that does not parse is reported as a malformed colour, not looked up
    // as a name.
    if (!c && !base.empty() && base[0] == '#') node.fail("\"" + base + "\" is not a colour (#rgb, #rrggbb or #rrggbbaa)");
    if (!c) c = find(base);
    if (!c) node.fail("unknown colour \"" + base + "\" (not in the palette)");
    c->a *= alpha;
    return *c;
}

}  // namespace assetgen
