/*
 * Turns JSON text into a document only after two cheap checks. parse compares the byte count with
 * its cap, then has depth walk the text once without recursion, and only then calls nlohmann,
 * turning its exceptions into the error string.
 */
#include "engine/assets/JsonReader.h"

namespace engine {

int JsonReader::depth(std::string_view text, int limit) {
    int d = 0;
    int maxD = 0;
    bool inString = false;
    bool escape = false;
    for (char c : text) {
        if (inString) {
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // The limit itself is allowed: with limit 2, [[1]] gives 2, while [[[1]]] returns -1
            // at the third bracket.
            if (++d > maxD) {
                maxD = d;
                if (maxD > limit) return -1;
            }
        } else if (c == ']' || c == '}') {
            // Closers are not matched to openers, so stray ones take d below zero; the parser
            // rejects such text later.
            --d;
        }
    }
    return maxD;
}

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, std::string& error, size_t maxBytes,
                                                int maxDepth) {
    if (text.size() > maxBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(maxBytes);
        return std::nullopt;
    }
    if (depth(text, maxDepth) < 0) {
        error = "nesting deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace engine
