/*
 * Ties a request's life to its handle through a weak state pointer and an id, where id 0 means the
 * handle holds nothing.
 */
#include "engine/net/HttpRequestHandle.h"

#include "engine/net/HttpClient.h"

namespace engine {

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.state_.reset();
    other.id_ = 0;
}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
    // Without this test, self-assignment would cancel the handle's own request.
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.state_.reset();
        other.id_ = 0;
    }
    return *this;
}

void HttpRequestHandle::cancel() {
    // The id must be used before detach clears it.
    if (id_ != 0) HttpClient::cancelRequest(state_, id_);
    detach();
}

void HttpRequestHandle::detach() {
    state_.reset();
    id_ = 0;
}

bool HttpRequestHandle::isPending() const {
    return id_ != 0 && HttpClient::isRequestPending(state_, id_);
}

}  // namespace engine
