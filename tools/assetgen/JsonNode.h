#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "DescriptionError.h"

namespace assetgen {

// A read-only view of one value inside a description file that knows its own JSON
// pointer, so every complaint can say exactly where the bad value is. Accessors throw
// DescriptionError; nothing is ever silently defaulted from a value of the wrong type.
class JsonNode {
public:
    JsonNode(std::shared_ptr<const std::string> file, const nlohmann::json* value, std::string path);

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }

    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }
    bool isString() const { return value_->is_string(); }
    bool isNumber() const { return value_->is_number(); }
    bool has(std::string_view key) const;

    JsonNode at(std::string_view key) const;  // the key must exist
    JsonNode at(size_t index) const;
    std::optional<JsonNode> find(std::string_view key) const;
    size_t size() const;                           // array length
    std::vector<std::string> keys() const;         // object keys in file order

    double number() const;
    double number(double min, double max) const;  // inclusive range
    int integer(int min, int max) const;
    bool boolean() const;
    const std::string& string() const;

    double number(std::string_view key, double fallback) const;
    double number(std::string_view key, double fallback, double min, double max) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::string string(std::string_view key, const std::string& fallback) const;

    // An object may hold only these keys: a misspelt key is an error, not ignored.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    std::shared_ptr<const std::string> file_;
    const nlohmann::json* value_;
    std::string path_;
};

// Escapes a key for use inside a JSON pointer ("~" and "/").
std::string pointerToken(std::string_view key);

}  // namespace assetgen
