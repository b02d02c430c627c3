#pragma once
#include <string>
#include <string_view>

namespace engine {

// The user-interface language of the machine, as a lower-case ISO 639 code ("vi", "fr",
// "en"), or "" when nothing says. On a desktop the POSIX locale variables carry it:
// LANGUAGE (a colon list of preferences), then LC_ALL, LC_MESSAGES and LANG; the first one
// that names a language wins. "C", "POSIX" and empty values name none.
//
// Nothing is cached: the environment is read on every call, so a change is seen at once.
class SystemLanguage {
public:
    // Reads the four variables from the process environment.
    static std::string current();

    // The same rule over given values (empty = unset), for tests and other sources.
    static std::string fromValues(std::string_view language, std::string_view lcAll,
                                  std::string_view lcMessages, std::string_view lang);

    // The language code of one locale value: "vi_VN.UTF-8" -> "vi", "en-US" -> "en",
    // "sr@latin" -> "sr". "C", "POSIX", "C.UTF-8", empty and malformed values give "";
    // a malformed value is logged.
    static std::string codeOf(std::string_view localeValue);
};

}  // namespace engine
