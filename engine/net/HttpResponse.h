#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/net/HttpHeaders.h"

namespace engine {

// Why a request did not give a usable response.
enum class HttpFailure {
    None,              // a response with a status below 400
    BadUrl,            // the address does not parse
    BadScheme,         // not http or https, first or after a redirect
    BadHeader,         // a request header field that cannot be sent as given
    Refused,           // nothing accepted the connection
    Timeout,           // the connect or the total time-out ran out
    TooLarge,          // the body (or the header block) is over the cap
    TooManyRedirects,  // more redirects than allowed
    HttpError,         // the server answered with status 400 or above
    Network,           // any other transport failure (name look-up, reset, TLS...)
};

const char* httpFailureName(HttpFailure failure);

// The outcome of one GET. On a transport failure status may be 0 and headers and body are
// empty; on HttpError they hold the server's answer.
struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string message;  // readable reason, "" on success
    long status = 0;      // status of the final response, 0 when none arrived
    HttpHeaders headers;  // of the final response (redirect responses are dropped)
    std::string body;     // the body as received: text, or the bytes of a picture
    std::string url;      // the address finally answered, after redirects

    bool ok() const { return failure == HttpFailure::None; }

    // The body as raw bytes, for a picture decoder.
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

}  // namespace engine
