/*
 * Fills configuration strings that belong to several classes from one JSON object. ensureLoaded()
 * reads the shipped file and hands its text to apply(), which finds each key in a table of
 * pointers, checks the value by its kind and writes it straight into the owner's static string.
 * Code that uses one of these strings has to call ensureLoaded() beforehand or it may see the
 * built-in default, as AdManager does in init() and unitFor().
 */
#include "game/ads/AdSettings.h"

#include <cctype>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/characters/Sevice.h"
#include "game/ui/CommonLib_DevName.h"

namespace game {
namespace {

// Says that loading was attempted, not that a file was found or accepted.
bool loaded = false;

// The kind picks the check a value must pass: Host goes through isHostName(), Address through
// isWebAddress(), and Text is taken as it is, even when empty.
enum class Kind { Text, Host, Address };

struct Setting {
    std::string* value;
    Kind kind;
};

// A new setting needs a row here, or apply() reports its key as unknown. The pointers stay valid
// because they point at static members.
const std::map<std::string, Setting, std::less<>>& settings() {
    static const std::map<std::string, Setting, std::less<>> table = {
        {"AppID", {&AdManager::AppID, Kind::Text}},
        {"BannerID", {&AdManager::BannerID, Kind::Text}},
        {"PopupID", {&AdManager::PopupID, Kind::Text}},
        {"RewandID", {&AdManager::RewandID, Kind::Text}},
        {"BannerID_Test", {&AdManager::BannerID_Test, Kind::Text}},
        {"PopupID_Test", {&AdManager::PopupID_Test, Kind::Text}},
        {"RewandID_Test", {&AdManager::RewandID_Test, Kind::Text}},
        {"feedAddress", {&AdSettings::feedAddress, Kind::Address}},
        {"androidStoreWebHost", {&Sevice::AndroidStoreWebHost, Kind::Host}},
        {"iosStoreHost", {&Sevice::IosStoreHost, Kind::Host}},
        {"iosWebAddress", {&Sevice::IosWebAddress, Kind::Address}},
        {"webSite", {&Sevice::WebSite, Kind::Address}},
        {"devPageOther", {&Sevice::DevPageOther, Kind::Address}},
        {"DevName", {&CommonLib_DevName::DevName, Kind::Text}},
        {"ios_AppID", {&Sevice::ios_AppID, Kind::Text}},
    };
    return table;
}

// Lowers the text but not the prefix, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// Letters, digits, dots and hyphens are accepted, so a port, path or user part is refused:
// "shop.example" passes, "shop.example/x" fails at the slash. 253 is the longest name DNS allows
// in text form.
bool AdSettings::isHostName(std::string_view text) {
    if (text.empty() || text.size() > 253) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return text.front() != '.' && text.front() != '-';
}

bool AdSettings::isWebAddress(std::string_view text) {
    std::string_view rest;
    if (startsWithNoCase(text, "https://")) rest = text.substr(8);
    else if (startsWithNoCase(text, "http://")) rest = text.substr(7);
    else return false;
    if (rest.empty() || rest.size() > 2000) return false;
    for (char c : rest) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and bytes outside ASCII, so an international address
        // must already be percent-encoded or in punycode.
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    }
    return rest.front() != '/';
}

bool AdSettings::apply(std::string_view text, std::string_view source) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // takes the same path as an array or a number.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::line(std::string(source) + ": the advert settings are not a JSON object: using the defaults");
        return false;
    }
    // Keys are judged one by one: a refused key leaves its string as it was, and the good keys
    // around it still take effect. The result is true even if all were skipped.
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto found = settings().find(it.key());
        if (found == settings().end()) {
            engine::Log::line(std::string(source) + ": unknown advert setting \"" + it.key() + "\"");
            continue;
        }
        if (!it->is_string()) {
            engine::Log::line(std::string(source) + ": the advert setting \"" + it.key() + "\" is not a text");
            continue;
        }
        std::string value = it->get<std::string>();
        const Kind kind = found->second.kind;
        if ((kind == Kind::Host && !isHostName(value)) || (kind == Kind::Address && !isWebAddress(value))) {
            engine::Log::line(std::string(source) + ": the advert setting \"" + it.key() +
                              "\" is not a safe " + (kind == Kind::Host ? "host name" : "http or https address") +
                              ": keeping the default");
            continue;
        }
        *found->second.value = std::move(value);
    }
    return true;
}

void AdSettings::ensureLoaded() {
    if (loaded) return;
    // Set before the file is looked for, so a missing content root, file or JSON object is not
    // tried again until forget().
    loaded = true;
    if (engine::Resources::contentRoot().empty()) return;
    if (auto text = engine::Resources::readText(kResource, {".json"})) apply(*text, std::string(kResource) + ".json");
}

// Clears the flag alone; strings that were already set keep their values and do not return to the
// defaults.
void AdSettings::forget() { loaded = false; }

}  // namespace game
