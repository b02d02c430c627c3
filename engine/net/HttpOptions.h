#pragma once
#include <chrono>
#include <cstddef>

#include "engine/net/HttpHeaders.h"

namespace engine {

// How to make one GET, besides its address: the request's own header fields and its
// limits. Every request has limits: the addresses come from configuration and from a
// downloaded feed, so nothing that answers may make us wait or buffer without end.
struct HttpOptions {
    // Sent with the request, in this order; a field named like one libcurl sends by itself
    // (User-Agent, Accept) replaces it. Names must be HTTP tokens and values must hold no
    // line breaks, else the request fails as BadHeader without being sent.
    HttpHeaders requestHeaders;

    // Time to open the connection, and for the whole exchange including redirects.
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    // Largest body accepted, in bytes; a larger one fails as too large and nothing of it
    // is handed over. 256 KiB is ample for the time check and the app feed.
    std::size_t maxBodyBytes = 256 * 1024;
    // Redirects followed (to http or https only); 0 hands the redirect response over.
    int maxRedirects = 5;

    // For picture downloads: icons are small PNGs, but allow some room.
    static HttpOptions forPictures() {
        HttpOptions o;
        o.maxBodyBytes = 4 * 1024 * 1024;
        return o;
    }

    // The same limits with nonsense replaced by the defaults, so a misconfigured request
    // still has a time-out and a cap (logs what it replaced).
    HttpOptions sanitized() const;
};

}  // namespace engine
