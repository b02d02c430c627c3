/*
 * Walks a parsed JSON document while tracking where each value sits. Every step down returns a new
 * node with the shared file name, a plain pointer to the child value and a longer path, which
 * fail() puts into the exception. Nodes do not own the JSON, so the parsed document must outlive
 * them and stay unmodified.
 */
#include "JsonNode.h"

#include <cmath>

namespace assetgen {

std::string pointerToken(std::string_view key) {
    std::string out;
    // One pass over the characters, so the "~" of an escape just added is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

JsonNode::JsonNode(std::shared_ptr<const std::string> file, const nlohmann::json* value, std::string path)
    : file_(std::move(file)), value_(value), path_(std::move(path)) {}

void JsonNode::fail(const std::string& message) const { throw DescriptionError(*file_, path_, message); }

// Unlike find(), this answers false for a value that is not an object instead of throwing.
bool JsonNode::has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

std::optional<JsonNode> JsonNode::find(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object");
    auto it = value_->find(key);
    // Only an absent key gives nullopt. A key whose value is null still gives a node, and its
    // typed accessors then fail.
    if (it == value_->end()) return std::nullopt;
    return JsonNode(file_, &*it, path_ + "/" + pointerToken(key));
}

JsonNode JsonNode::at(std::string_view key) const {
    auto n = find(key);
    // Reported at the parent's path, as the missing child has none.
    if (!n) fail("missing \"" + std::string(key) + "\"");
    return *n;
}

JsonNode JsonNode::at(size_t index) const {
    if (!value_->is_array()) fail("expected an array");
    if (index >= value_->size()) fail("index " + std::to_string(index) + " out of range");
    return JsonNode(file_, &(*value_)[index], path_ + "/" + std::to_string(index));
}

size_t JsonNode::size() const {
    if (!value_->is_array()) fail("expected an array");
    return value_->size();
}

std::vector<std::string> JsonNode::keys() const {
    if (!value_->is_object()) fail("expected an object");
    std::vector<std::string> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
    return out;
}

double JsonNode::number() const {
    if (!value_->is_number()) fail("expected a number");
    double v = value_->get<double>();
    // NaN must stop here: both comparisons in the range overload are false for it, so it would
    // pass as in range.
    if (!std::isfinite(v)) fail("expected a finite number");
    return v;
}

double JsonNode::number(double min, double max) const {
    double v = number();
    if (v < min || v > max) {
        char buf[96];
        // %g keeps six significant digits, so a value barely past a limit can print as the limit
        // itself.
        std::snprintf(buf, sizeof buf, "%g is outside [%g, %g]", v, min, max);
        fail(buf);
    }
    return v;
}

int JsonNode::integer(int min, int max) const {
    // The range check comes first, which keeps the cast below within int. 3.0 is accepted as 3,
    // while 3.5 fails.
    double v = number(min, max);
    if (v != std::floor(v)) fail("expected a whole number");
    return static_cast<int>(v);
}

bool JsonNode::boolean() const {
    if (!value_->is_boolean()) fail("expected true or false");
    return value_->get<bool>();
}

const std::string& JsonNode::string() const {
    if (!value_->is_string()) fail("expected a string");
    // A reference into the document itself, not a copy.
    return value_->get_ref<const std::string&>();
}

double JsonNode::number(std::string_view key, double fallback) const {
    auto n = find(key);
    return n ? n->number() : fallback;
}

double JsonNode::number(std::string_view key, double fallback, double min, double max) const {
    auto n = find(key);
    // The fallback is returned as given, without being held to min and max.
    return n ? n->number(min, max) : fallback;
}

bool JsonNode::boolean(std::string_view key, bool fallback) const {
    auto n = find(key);
    return n ? n->boolean() : fallback;
}

std::string JsonNode::string(std::string_view key, const std::string& fallback) const {
    auto n = find(key);
    return n ? n->string() : fallback;
}

void JsonNode::allowOnly(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) fail("expected an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool ok = false;
        for (auto a : allowed)
            if (it.key() == a) ok = true;
        // Thrown directly rather than through fail(), so the path ends at the unknown key and not
        // at the object holding it.
        if (!ok) throw DescriptionError(*file_, path_ + "/" + pointerToken(it.key()), "unknown key \"" + it.key() + "\"");
    }
}

}  // namespace assetgen
