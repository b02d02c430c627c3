/*
 * Keeps header fields as a plain list in which repeated names stay separate entries, and looks
 * them up by a linear, case-blind search.
 */
#include "engine/net/HttpHeaders.h"

#include <cctype>

namespace engine {

void HttpHeaders::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const {
    for (const auto& [n, v] : fields_) {
        if (sameName(n, name)) return v;
    }
    return std::nullopt;
}

void HttpHeaders::appendToLast(std::string_view more) {
    if (fields_.empty()) return;
    auto& value = fields_.back().second;
    // One space joins the parts: "a" and "b" give "a b".
    if (!value.empty() && !more.empty()) value += ' ';
    value += more;
}

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative char values, so bytes above 127 are cast first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
