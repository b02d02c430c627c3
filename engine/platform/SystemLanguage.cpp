/*
 * Reduces POSIX locale values to a bare language code. codeOf cuts one value down to its language
 * part and returns an empty string when it finds none; fromValues takes that empty string as the
 * signal to try the next variable, in order of precedence.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string_view envValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a string_view must not be built from null, so
    // unset and empty look the same from here on.
    return value ? std::string_view(value) : std::string_view();
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// LANGUAGE lists preferences as "vi:en:fr"; the first entry that names a language counts.
// Empty entries ("::fr") are skipped, as gettext does.
std::string codeOfList(std::string_view list) {
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return SystemLanguage::codeOf(entry);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

std::string SystemLanguage::current() {
    return fromValues(envValue("LANGUAGE"), envValue("LC_ALL"), envValue("LC_MESSAGES"),
                      envValue("LANG"));
}

std::string SystemLanguage::fromValues(std::string_view language, std::string_view lcAll,
                                       std::string_view lcMessages, std::string_view lang) {
    std::string code = codeOfList(language);
    if (code.empty()) code = codeOf(lcAll);
    if (code.empty()) code = codeOf(lcMessages);
    if (code.empty()) code = codeOf(lang);
    return code;
}

std::string SystemLanguage::codeOf(std::string_view localeValue) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "en-US" is accepted too.
    const size_t end = localeValue.find_first_of("_.@-");
    // Without a separator, end is npos and substr takes the whole value.
    const std::string_view head = localeValue.substr(0, end);
    if (head.empty() || head == "C" || head == "POSIX") return {};

    // Two or three ASCII letters are required, so "english" and "e1" are logged and rejected.
    bool letters = head.size() >= 2 && head.size() <= 3;
    for (char c : head) letters = letters && isAsciiLetter(c);
    if (!letters) {
        Log::line("SystemLanguage: ignoring malformed locale value \"" + std::string(localeValue) +
                  "\"");
        return {};
    }

    std::string code(head);
    for (char& c : code) {
        // Plain ASCII arithmetic keeps the result independent of the C locale: "VI" becomes "vi".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return code;
}

}  // namespace engine
