#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequestHandle.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClientState;

// Asynchronous HTTP GET for the game: the time check, the app feed and icon pictures.
// Each request runs on the client's worker thread; its callback runs on the thread that
// owns the client (the main thread), inside pump(), which the runtime calls once per
// frame. A callback therefore never runs off the main thread, never inside get(), and
// never after its handle was cancelled or the client destroyed.
//
// Every request is bounded (HttpOptions: time-outs, a body cap, redirects to http or https
// only) and ends in exactly one response, a failure of a named kind included. The game
// reaches its client through HttpSystem, which pumps it in the frame.
//
// A routine that waits for an answer keeps the handle in its own frame, so stopping the
// routine cancels the request:
//   std::optional<HttpResponse> answer;
//   HttpRequestHandle request = http.get(url, [&](HttpResponse r) { answer = std::move(r); });
//   co_await WaitUntil{[&] { return answer.has_value(); }};
class HttpClient {
public:
    using Callback = std::function<void(HttpResponse response)>;

    HttpClient();
    // Abandons every pending request without calling back and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of text. Keep the handle: dropping it cancels the request.
    [[nodiscard]] HttpRequestHandle get(std::string url, Callback onDone,
                                        HttpOptions options = {});
    // Starts a GET of binary data (a picture); response.bytes() is what arrived. Its
    // default cap is larger than for text.
    [[nodiscard]] HttpRequestHandle getBytes(std::string url, Callback onDone,
                                             HttpOptions options = HttpOptions::forPictures());

    // Runs the callbacks of every request finished since the last pump, in order of
    // completion. A callback may start or cancel requests, and may even destroy the
    // client (the rest of this pump's callbacks are then dropped).
    void pump();

    // Requests submitted whose callbacks have neither run nor been cancelled.
    std::size_t pendingCount() const;
    // Responses finished on the worker and waiting for the next pump().
    std::size_t readyCount() const;

    // A blocking GET on the calling thread, for tools; the game uses get().
    static HttpResponse fetchBlocking(const std::string& url, HttpOptions options = {});

private:
    friend class HttpRequestHandle;
    static void cancelRequest(const std::weak_ptr<HttpClientState>& state, uint64_t id);
    static bool isRequestPending(const std::weak_ptr<HttpClientState>& state, uint64_t id);

    HttpRequestHandle start(std::string url, Callback onDone, const HttpOptions& options);

    std::shared_ptr<HttpClientState> state_;
};

}  // namespace engine
