#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class HttpClientState;

// The requester's hold on one GET of an HttpClient. Destroying the handle (or assigning
// another to it) cancels the request, so a component that keeps its handle as a member can
// never be called back after it is gone. detach() lets a request run on unowned. Handles
// outlive their client harmlessly. Main thread only, like the client.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    ~HttpRequestHandle() { cancel(); }
    HttpRequestHandle(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    // The callback will never run; a transfer still in flight is aborted.
    void cancel();
    // The request goes on, and its callback runs, without this handle.
    void detach();
    // Submitted, not yet called back and not cancelled.
    bool isPending() const;

private:
    friend class HttpClient;
    HttpRequestHandle(std::weak_ptr<HttpClientState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<HttpClientState> state_;
    uint64_t id_ = 0;
};

}  // namespace engine
