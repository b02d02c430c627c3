#include "engine/net/HttpClient.h"

#include <exception>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpWorker.h"

namespace engine {

// What the client and its handles share. The callbacks stay on the owning thread: the
// worker sees only ids, addresses and options, so no game code or game object ever
// crosses to it.
class HttpClientState {
public:
    HttpWorker worker;
    std::unordered_map<uint64_t, HttpClient::Callback> callbacks;
    uint64_t nextId = 1;
    bool closed = false;  // the client is gone: deliver nothing more
    std::thread::id owner = std::this_thread::get_id();

    bool onOwnerThread(const char* what) const {
        if (std::this_thread::get_id() == owner) return true;
        Log::line(std::string("HTTP: ") + what + " called off the thread that owns the client; ignored");
        return false;
    }
};

HttpClient::HttpClient() : state_(std::make_shared<HttpClientState>()) {}

HttpClient::~HttpClient() {
    state_->closed = true;
    state_->callbacks.clear();
    // Joins the worker here unless a pump further up the stack still holds the state.
    state_.reset();
}

HttpRequestHandle HttpClient::get(std::string url, Callback onDone, HttpOptions options) {
    return start(std::move(url), std::move(onDone), options);
}

HttpRequestHandle HttpClient::getBytes(std::string url, Callback onDone, HttpOptions options) {
    return start(std::move(url), std::move(onDone), options);
}

HttpRequestHandle HttpClient::start(std::string url, Callback onDone, const HttpOptions& options) {
    if (!state_->onOwnerThread("get")) return {};
    const uint64_t id = state_->nextId++;
    // A missing callback still gets a slot, so the handle reports the request as pending.
    state_->callbacks.emplace(id, onDone ? std::move(onDone) : [](HttpResponse) {});
    state_->worker.submit(id, std::move(url), options);
    return HttpRequestHandle(state_, id);
}

void HttpClient::pump() {
    // A local owner: a callback that destroys this client must not destroy the state
    // under this loop.
    std::shared_ptr<HttpClientState> state = state_;
    if (!state->onOwnerThread("pump")) return;
    for (auto& done : state->worker.takeFinished()) {
        if (state->closed) break;
        auto it = state->callbacks.find(done.id);
        if (it == state->callbacks.end()) continue;  // cancelled
        Callback callback = std::move(it->second);
        state->callbacks.erase(it);
        try {
            callback(std::move(done.response));
        } catch (const std::exception& e) {
            Log::line(std::string("HTTP: a response callback threw: ") + e.what());
        } catch (...) {
            Log::line("HTTP: a response callback threw");
        }
    }
}

std::size_t HttpClient::pendingCount() const { return state_->callbacks.size(); }

std::size_t HttpClient::readyCount() const { return state_->worker.finishedCount(); }

void HttpClient::cancelRequest(const std::weak_ptr<HttpClientState>& weak, uint64_t id) {
    auto state = weak.lock();
    if (!state || !state->onOwnerThread("cancel")) return;
    if (state->callbacks.erase(id) > 0) state->worker.cancel(id);
}

bool HttpClient::isRequestPending(const std::weak_ptr<HttpClientState>& weak, uint64_t id) {
    auto state = weak.lock();
    return state && !state->closed && state->callbacks.count(id) > 0;
}

HttpResponse HttpClient::fetchBlocking(const std::string& url, HttpOptions options) {
    return HttpTransfer(url, options).perform();
}

}  // namespace engine
