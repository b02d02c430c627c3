#include "engine/net/HttpTransfer.h"

#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Addresses longer than this are refused outright; none of ours comes close.
constexpr std::size_t kMaxUrlLength = 4096;
// The header block of one response; libcurl caps single lines, this caps their number.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr const char* kAllowedProtocols = "http,https";

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                          s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

// A bounded copy of an address for log lines and messages.
std::string shown(const std::string& url) {
    std::string out = url.substr(0, 120);
    for (char& c : out) {
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    }
    return url.size() > 120 ? out + "..." : out;
}

// Checks the address with libcurl's own parser, so what we check is what it will fetch.
std::optional<HttpResponse> checkUrl(const std::string& url) {
    auto failure = [&](HttpFailure kind, std::string why) {
        HttpResponse r;
        r.failure = kind;
        r.message = why + ": " + shown(url);
        r.url = url;
        return r;
    };
    if (url.size() > kMaxUrlLength) return failure(HttpFailure::BadUrl, "address too long");
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return failure(HttpFailure::Network, "libcurl unavailable");
    std::optional<HttpResponse> result;
    const CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (rc == CURLUE_UNSUPPORTED_SCHEME) {
        result = failure(HttpFailure::BadScheme, "only http and https are fetched");
    } else if (rc != CURLUE_OK) {
        result = failure(HttpFailure::BadUrl, std::string("bad address (") +
                                                  curl_url_strerror(rc) + ")");
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
            result = failure(HttpFailure::BadUrl, "address without scheme");
        } else {
            const std::string s = lowered(scheme);
            if (s != "http" && s != "https") {
                result = failure(HttpFailure::BadScheme, "only http and https are fetched");
            }
        }
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return result;
}

// RFC 9110 token characters, the only ones a field name may use.
bool isTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Why a request field cannot be sent as given, or "" when it can. A line break in a value
// would start a field (or a request) of its own, so no such value leaves the process.
std::string headerProblem(std::string_view name, std::string_view value) {
    if (name.empty()) return "a request header without a name";
    for (char c : name) {
        if (!isTokenChar(c)) return "request header name " + shown(std::string(name)) + " is not a token";
    }
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) {
            return "request header " + std::string(name) + " has a control character in its value";
        }
    }
    return {};
}

}  // namespace

void HttpTransfer::initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::line("HTTP: libcurl failed to initialise");
        }
    });
}

HttpTransfer::HttpTransfer(std::string url, const HttpOptions& options)
    : url_(std::move(url)), options_(options.sanitized()) {
    initLibrary();
    early_ = checkUrl(url_);
    if (early_) return;
    for (const auto& [name, value] : options_.requestHeaders.fields()) {
        if (std::string problem = headerProblem(name, value); !problem.empty()) {
            fail(HttpFailure::BadHeader, problem + ": " + shown(url_));
            return;
        }
    }
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        fail(HttpFailure::Network, "libcurl could not make a handle");
        return;
    }
    if (!configure()) fail(HttpFailure::Network, "libcurl refused a safety option");
}

HttpTransfer::~HttpTransfer() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    curl_slist_free_all(requestHeaders_);
}

void HttpTransfer::fail(HttpFailure failure, std::string message) {
    HttpResponse r;
    r.failure = failure;
    r.message = std::move(message);
    r.url = url_;
    early_ = std::move(r);
}

bool HttpTransfer::configure() {
    const long connectMs = static_cast<long>(options_.connectTimeout.count());
    const long totalMs = static_cast<long>(options_.totalTimeout.count());
    const auto maxBody = static_cast<curl_off_t>(options_.maxBodyBytes);
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        if (curl_easy_setopt(easy_, option, value) != CURLE_OK) ok = false;
    };
    set(CURLOPT_URL, url_.c_str());
    set(CURLOPT_HTTPGET, 1L);
    // Worker threads must not get SIGALRM from name look-ups.
    set(CURLOPT_NOSIGNAL, 1L);
    // No proxy from the environment: loopback and the configured servers are reached directly.
    set(CURLOPT_PROXY, "");
    // Only web addresses, also where a redirect points (never file:, ftp:, ...).
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
    set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    set(CURLOPT_TIMEOUT_MS, totalMs);
    // Refuses an announced length over the cap; onBody enforces it for chunked bodies.
    set(CURLOPT_MAXFILESIZE_LARGE, maxBody);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_USERAGENT, "Ricochet/" RICOCHET_VERSION);
    for (const auto& [name, value] : options_.requestHeaders.fields()) {
        // "Name;" is libcurl's way to send a field with an empty value ("Name:" would
        // remove the field instead).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(requestHeaders_, line.c_str());
        if (grown == nullptr) return false;
        requestHeaders_ = grown;
    }
    if (requestHeaders_ != nullptr) set(CURLOPT_HTTPHEADER, requestHeaders_);
    return ok;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    if (t->body_.size() + n > t->options_.maxBodyBytes) {
        t->bodyTooLarge_ = true;
        return 0;  // anything but n aborts the transfer
    }
    t->body_.append(data, n);
    return n;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx): keep only the last.
        t->headers_.clear();
        t->headerBytes_ = 0;
        return n;
    }
    t->headerBytes_ += n;
    if (t->headerBytes_ > kMaxHeaderBytes) {
        t->headersTooLarge_ = true;
        return 0;
    }
    if (line.starts_with(' ') || line.starts_with('\t')) {
        t->headers_.appendToLast(trimmed(line));
        return n;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        t->headers_.add(std::string(trimmed(line.substr(0, colon))),
                        std::string(trimmed(line.substr(colon + 1))));
    }
    return n;
}

HttpResponse HttpTransfer::finish(CURLcode code) {
    if (early_) return *early_;
    HttpResponse r;
    r.url = url_;
    long status = 0;
    if (curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) r.status = status;
    char* effective = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
        r.url = effective;
    }
    const std::string detail = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(code);
    auto failed = [&](HttpFailure kind, std::string why) {
        r.failure = kind;
        r.message = why + ": " + shown(r.url);
        // A broken exchange hands nothing over: a partial body or the headers of a response
        // cut short are not the server's answer.
        r.headers.clear();
        r.body.clear();
        return r;
    };

    if (bodyTooLarge_ || headersTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        return failed(HttpFailure::TooLarge,
                      headersTooLarge_ ? std::string("response headers over ") +
                                             std::to_string(kMaxHeaderBytes) + " bytes"
                                       : "response over " +
                                             std::to_string(options_.maxBodyBytes) + " bytes");
    }
    switch (code) {
        case CURLE_OK: break;
        case CURLE_COULDNT_CONNECT: return failed(HttpFailure::Refused, "connection refused (" + detail + ")");
        case CURLE_OPERATION_TIMEDOUT:
            return failed(HttpFailure::Timeout, "timed out after at most " +
                                                    std::to_string(options_.totalTimeout.count()) +
                                                    " ms (" + detail + ")");
        case CURLE_UNSUPPORTED_PROTOCOL:
            return failed(HttpFailure::BadScheme, "redirected to a scheme other than http or https (" + detail + ")");
        case CURLE_TOO_MANY_REDIRECTS:
            return failed(HttpFailure::TooManyRedirects, "more than " +
                                                            std::to_string(options_.maxRedirects) +
                                                            " redirects");
        case CURLE_URL_MALFORMAT: return failed(HttpFailure::BadUrl, "bad address (" + detail + ")");
        default: return failed(HttpFailure::Network, "request failed (" + detail + ")");
    }
    r.headers = std::move(headers_);
    r.body = std::move(body_);
    if (r.status >= 400) {
        r.failure = HttpFailure::HttpError;
        r.message = "HTTP status " + std::to_string(r.status) + ": " + shown(r.url);
    }
    return r;
}

HttpResponse HttpTransfer::perform() {
    if (early_) return *early_;
    return finish(curl_easy_perform(easy_));
}

}  // namespace engine
