// Date texts from a server's header or the save store. Whatever parses must write back to
// text that parses to the same moment.
#include <cstdlib>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto http = engine::DateTime::parseHttpDate(text)) {
        auto again = engine::DateTime::parseHttpDate(http->toHttpDate());
        if (!again || *again != *http) std::abort();
    }
    if (auto general = engine::DateTime::parseGeneral(text)) {
        auto again = engine::DateTime::parseGeneral(general->toGeneralText());
        if (!again || *again != *general) std::abort();
    }
    return 0;
}
