#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The header fields of one HTTP request or response, in order (for a response, the order
// they arrived in). Names compare without regard to case, as HTTP wants ("date", "Date"
// and "DATE" are one field).
class HttpHeaders {
public:
    void add(std::string name, std::string value);
    void clear() { fields_.clear(); }

    // The first field of that name, or none.
    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }

    std::size_t size() const { return fields_.size(); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    // Appends to the last field's value: a folded (continued) header line.
    void appendToLast(std::string_view more);

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
