/*
 * Copies a description tree into a new one with one variant filled in, leaving the input
 * untouched. In a string the variant's name goes in first and variables are resolved after it, so
 * "$hat_{variant}" for variant "b" reads the variable "hat_b". The JSON path is carried down the
 * recursion with keys as the source spells them, so an error points at text that can be found
 * there.
 */
#include "Variants.h"

#include "DescriptionError.h"
#include "JsonNode.h"

namespace assetgen {
namespace {

std::string replaceVariant(std::string s, const std::string& variant) {
    const std::string token = "{variant}";
    // The search resumes behind the inserted name, so a name that itself contained "{variant}"
    // could not keep the loop going for ever.
    for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + variant.size()))
        s.replace(at, token.size(), variant);
    return s;
}

// The first character outside this set ends an unbraced name: "$shirt-2" reads the variable
// "shirt" and keeps "-2" as text.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "$name" alone: the whole value is the variable's.
bool isVariable(const nlohmann::json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() < 2 || s[0] != '$') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!isNameChar(s[i])) return false;
    return true;
}

// Holds only references, so the arguments must outlive it; substituteVariant uses it as a
// temporary within one expression.
struct Substituter {
    const std::string& variant;
    const nlohmann::json& vars;
    const std::string& file;

    // `ref` still carries its leading $, which is dropped here. The result refers into `vars`, not
    // to a copy, and `path` is the place of use, where an error is reported.
    const nlohmann::json& lookup(const std::string& ref, const std::string& path) const {
        std::string name = ref.substr(1);
        if (!vars.is_object() || !vars.contains(name))
            throw DescriptionError(file, path, "variable \"" + name + "\" is not defined for variant \"" + variant + "\"");
        return vars.at(name);
    }

    // "$name" followed by more text ("$shirt@0.5") and "${name}" anywhere take the
    // variable's text; such a variable must hold a string or a number.
    std::string interpolate(const std::string& s, const std::string& path) const {
        std::string out;
        for (size_t i = 0; i < s.size();) {
            if (s[i] != '$') {
                out += s[i++];
                continue;
            }
            size_t start = i + 1, end;
            bool braced = start < s.size() && s[start] == '{';
            if (braced) {
                end = s.find('}', start);
                if (end == std::string::npos) throw DescriptionError(file, path, "unclosed ${ in \"" + s + "\"");
                ++start;
            } else {
                end = start;
                while (end < s.size() && isNameChar(s[end])) ++end;
            }
            std::string name = s.substr(start, end - start);
            if (name.empty()) throw DescriptionError(file, path, "a lone $ in \"" + s + "\"");
            const nlohmann::json& value = lookup("$" + name, path);
            // The text is appended as it stands and not scanned again, so a $ inside a variable's
            // text stays a plain character here.
            if (value.is_string()) out += value.get<std::string>();
            else if (value.is_number()) out += value.dump();
            else throw DescriptionError(file, path, "variable \"" + name + "\" is not text and cannot be part of one");
            i = braced ? end + 1 : end;
        }
        return out;
    }

    nlohmann::json run(const nlohmann::json& v, const std::string& path, bool inShapes, int depth = 0) const {
        // Variables may hold variables; a chain this long can only be a loop.
        if (depth > 16) throw DescriptionError(file, path, "variables refer to each other in a loop");
        // Tested before the general string case so that the value keeps its JSON type: "$size" can
        // become a list or a number, not just text.
        if (isVariable(v)) return run(lookup(v.get<std::string>(), path), path, false, depth + 1);
        if (v.is_string()) return interpolate(replaceVariant(v.get<std::string>(), variant), path);
        if (v.is_array()) {
            nlohmann::json out = nlohmann::json::array();
            for (size_t i = 0; i < v.size(); ++i) {
                std::string p = path + "/" + std::to_string(i);
                const nlohmann::json& item = v[i];
                // With extra = [a, b], the list [x, "$extra", y] becomes [x, a, b, y], and an
                // empty list adds nothing. Spliced items share the path of the "$extra" entry,
                // since they have no index of their own in the source. A variable that holds no
                // list falls through and becomes one item.
                if (inShapes && isVariable(item)) {
                    const nlohmann::json& value = lookup(item.get<std::string>(), p);
                    if (value.is_array()) {
                        for (const auto& spliced : value) out.push_back(run(spliced, p, false, depth + 1));
                        continue;
                    }
                }
                out.push_back(run(item, p, false));
            }
            return out;
        }
        if (v.is_object()) {
            nlohmann::json out = nlohmann::json::object();
            for (auto it = v.begin(); it != v.end(); ++it) {
                std::string p = path + "/" + pointerToken(it.key());
                out[replaceVariant(it.key(), variant)] = run(it.value(), p, it.key() == "shapes");
            }
            return out;
        }
        return v;
    }
};

}  // namespace

nlohmann::json substituteVariant(const nlohmann::json& tree, const std::string& variant, const nlohmann::json& vars,
                                 const std::string& file, const std::string& basePath) {
    return Substituter{variant, vars, file}.run(tree, basePath, false);
}

}  // namespace assetgen
