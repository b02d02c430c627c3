#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON text from outside (content, level folders, feeds) with limits a hostile
// file cannot get past: a size cap and a nesting-depth cap checked before nlohmann sees
// the text, and errors as text, never as exceptions.
class JsonReader {
public:
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;

    // On failure returns nullopt and sets error to a message with the byte position.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error,
                                               size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);

    // The nesting depth of arrays and objects, strings skipped; -1 when it passes limit.
    static int depth(std::string_view text, int limit);
};

}  // namespace engine
