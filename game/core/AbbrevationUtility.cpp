/*
 * Shortens counters by walking a suffix table from the largest entry down, with plain as the
 * fallback when none fits.
 */
#include "game/core/AbbrevationUtility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace game {
namespace {

// Largest first, as the walk goes.
constexpr std::array<std::pair<double, const char*>, 3> kAbbrevations{{
    {1000000000.0, "B"},
    {1000000.0, "M"},
    {1000.0, "K"},
}};

}  // namespace

std::string AbbrevationUtility::plain(float number) {
    // Whole numbers bypass to_chars, which prefers the shorter form and would write 100000 as
    // "1e+05". The bound keeps the cast within long long.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15f)
        return std::to_string(static_cast<long long>(number));
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, number);
    return std::string(buf, res.ptr);
}

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    double value = number;
    for (const auto& [key, suffix] : kAbbrevations) {
        // floor rounds downwards, so 1500 gives "1K" but -1500 gives "-2K".
        if (key <= std::fabs(value))
            return std::to_string(static_cast<long long>(std::floor(value / key))) + suffix;
    }
    return plain(number);
}

std::string AbbrevationUtility::AbbreviateNumber_10000K(float number) {
    if (number < 10000.f) return plain(number);
    return AbbreviateNumber(number);
}

}  // namespace game
