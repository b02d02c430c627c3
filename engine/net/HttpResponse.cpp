/*
 * Names each failure kind in fixed lower-case words for messages.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

const char* httpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::BadUrl: return "bad url";
        case HttpFailure::BadScheme: return "bad scheme";
        case HttpFailure::BadHeader: return "bad header";
        case HttpFailure::Refused: return "refused";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::TooLarge: return "too large";
        case HttpFailure::TooManyRedirects: return "too many redirects";
        case HttpFailure::HttpError: return "http error";
        case HttpFailure::Network: return "network";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new kind lacks a name.
    return "unknown";
}

}  // namespace engine
