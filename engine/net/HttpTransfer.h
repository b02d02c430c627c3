#pragma once
#include <curl/curl.h>

#include <optional>
#include <string>

#include "engine/net/HttpOptions.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// One GET on one libcurl easy handle: sets the safety options, collects the body and the
// final response's headers within the caps, and turns libcurl's result into a response.
// Used by the worker (inside a multi handle) and by the blocking fetch; never shared
// between threads while it runs.
class HttpTransfer {
public:
    HttpTransfer(std::string url, const HttpOptions& options);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // A failure known before any network use (bad address, scheme or request header,
    // libcurl unusable).
    // When set, the transfer must not be started.
    const std::optional<HttpResponse>& earlyFailure() const { return early_; }

    CURL* easy() { return easy_; }

    // The response, once libcurl reports the transfer done with the given code.
    HttpResponse finish(CURLcode code);

    // Runs the transfer on the calling thread (blocks up to the total time-out).
    HttpResponse perform();

    // Initialises libcurl once per process; safe from any thread.
    static void initLibrary();

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void fail(HttpFailure failure, std::string message);
    bool configure();

    std::string url_;
    HttpOptions options_;
    CURL* easy_ = nullptr;
    curl_slist* requestHeaders_ = nullptr;  // owned; libcurl reads it while the transfer runs
    std::optional<HttpResponse> early_;
    std::string body_;
    HttpHeaders headers_;
    std::size_t headerBytes_ = 0;
    bool bodyTooLarge_ = false;
    bool headersTooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
