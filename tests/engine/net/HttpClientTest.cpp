#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/net/LocalServer.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpFailure;
using engine::HttpOptions;
using engine::HttpRequestHandle;
using engine::HttpResponse;

// A port on 127.0.0.1 that is bound but not listening, so a connection is refused at
// once, and no other process can start listening there while the test runs.
class DeadPort {
public:
    DeadPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~DeadPort() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Accepts one connection on 127.0.0.1, keeps the request's head as it came and answers
// 200 with an empty body.
class RawListener {
public:
    RawListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] {
            const int conn = ::accept(fd_, nullptr, nullptr);
            if (conn < 0) return;
            char buffer[4096];
            while (request_.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request_.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(conn);
        });
    }
    ~RawListener() {
        ::shutdown(fd_, SHUT_RDWR);  // wakes an accept that never got a connection
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Read only after the response arrived (the listener thread has written it by then).
    const std::string& request() const { return request_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

// What a callback saw, and on which thread it ran.
struct Outcome {
    std::optional<HttpResponse> response;
    std::thread::id thread;
    int calls = 0;
};

HttpClient::Callback recordInto(Outcome& out) {
    return [&out](HttpResponse r) {
        out.response = std::move(r);
        out.thread = std::this_thread::get_id();
        ++out.calls;
    };
}

// Pumps like the frame loop until the condition holds or the limit passes.
bool pumpUntil(HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 5s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.pump();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool waitReady(const HttpClient& client, std::size_t count, std::chrono::milliseconds limit = 5s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (client.readyCount() < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override { engine::Log::setEcho(true); }

    // One GET, pumped to its end; checks it came back once, on this thread.
    HttpResponse fetch(const std::string& url, HttpOptions options = {}) {
        Outcome out;
        auto handle = client.get(url, recordInto(out), options);
        EXPECT_TRUE(pumpUntil(client, [&] { return out.calls > 0; })) << url;
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        EXPECT_FALSE(handle.isPending());
        return out.response.value_or(HttpResponse{});
    }

    nettest::LocalServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReadsTheDateHeaderWhateverTheCaseOfItsName) {
    const HttpResponse r = fetch(server.url("/date"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok");
    for (const char* name : {"date", "Date", "DATE", "dAtE"}) {
        EXPECT_EQ(r.headers.get(name), nettest::LocalServer::kDate) << name;
    }
}

TEST_F(HttpClientTest, AResponseWithoutDateHasNoDateHeaderAndStillSucceeds) {
    const HttpResponse r = fetch(server.url("/plain"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.body, "hello");
    EXPECT_FALSE(r.headers.has("date"));
    EXPECT_EQ(r.headers.get("date"), std::nullopt);
}

TEST_F(HttpClientTest, FollowsAnHttpRedirectAndKeepsOnlyTheFinalHeaders) {
    const HttpResponse r = fetch(server.url("/to-plain"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.url, server.url("/plain"));
    EXPECT_FALSE(r.headers.has("location"));
}

TEST_F(HttpClientTest, PictureBytesArriveExactly) {
    Outcome out;
    auto handle = client.getBytes(server.url("/bytes"), recordInto(out));
    ASSERT_TRUE(pumpUntil(client, [&] { return out.calls > 0; }));
    ASSERT_TRUE(out.response->ok()) << out.response->message;
    const std::string expected = nettest::LocalServer::allBytes();
    const auto bytes = out.response->bytes();
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(expected[i])) << "at " << i;
    }
}

TEST_F(HttpClientTest, SendsItsOwnRequestHeaders) {
    HttpOptions options;
    options.requestHeaders.add("X-Probe", "one");
    options.requestHeaders.add("x-probe", "two, three");
    options.requestHeaders.add("User-Agent", "RicochetTest/1");
    const HttpResponse r = fetch(server.url("/echo"), options);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.body, "one|two, three");
    EXPECT_EQ(r.headers.get("X-Seen-Agent"), "RicochetTest/1");

    // Without fields of its own a request says who it is and sends nothing else.
    const HttpResponse plain = fetch(server.url("/echo"));
    ASSERT_TRUE(plain.ok()) << plain.message;
    EXPECT_EQ(plain.body, "");
    EXPECT_TRUE(plain.headers.get("X-Seen-Agent").value_or("").starts_with("Ricochet/"));
}

// libcurl drops a field written "Name:", so an empty value needs its own spelling. The
// test server's parser drops empty fields too, hence a raw listener reading the request.
TEST_F(HttpClientTest, AFieldWithAnEmptyValueIsSentEmpty) {
    RawListener raw;
    HttpOptions options;
    options.requestHeaders.add("X-Empty", "");
    const HttpResponse r = fetch(raw.url(), options);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_NE(raw.request().find("\r\nX-Empty:\r\n"), std::string::npos) << raw.request();
}

// A field that would not go out as given fails the request before anything is sent: a
// line break in particular would smuggle in fields (or a second request) of its own.
TEST_F(HttpClientTest, ARequestHeaderThatCannotBeSentFailsTheRequestUnsent) {
    struct Case {
        const char* what;
        std::string name;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"line break in the value", "X-Probe", "a\r\nX-Injected: 1"},
        {"bare line feed in the value", "X-Probe", "a\nb"},
        {"NUL in the value", "X-Probe", std::string("a\0b", 3)},
        {"line break in the name", "X-Probe\r\nX-Injected", "1"},
        {"blank in the name", "X Probe", "1"},
        {"colon in the name", "X:Probe", "1"},
        {"empty name", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpOptions options;
        options.requestHeaders.add("X-Fine", "ok");
        options.requestHeaders.add(c.name, c.value);
        const HttpResponse r = fetch(server.url("/echo"), options);
        EXPECT_EQ(r.failure, HttpFailure::BadHeader) << engine::httpFailureName(r.failure);
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_EQ(server.echoArrived(), 0);
    HttpOptions tab;
    tab.requestHeaders.add("X-Probe", "a\tb");  // a tab is ordinary white space
    EXPECT_EQ(fetch(server.url("/echo"), tab).body, "a\tb");
}

// A proxy named in the environment would swallow loopback and configured addresses alike.
TEST_F(HttpClientTest, IgnoresAProxyNamedInTheEnvironment) {
    DeadPort proxy;
    const char* names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* old = std::getenv(name);
        saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, proxy.url().c_str(), 1);
    }
    const HttpResponse r = fetch(server.url("/plain"));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.body, "hello");
}

// Every failure kind at once: the requests run side by side on the worker, so the one
// held by the slow server does not hold up the others.
TEST_F(HttpClientTest, EachFailureEndsAsAClearFailureOfItsKind) {
    DeadPort dead;
    HttpOptions quick;
    quick.totalTimeout = 300ms;
    HttpOptions capped;
    capped.maxBodyBytes = 16 * 1024;

    struct Case {
        const char* what;
        std::string url;
        HttpOptions options;
        HttpFailure expected;
    };
    const std::vector<Case> cases = {
        {"nothing listening", dead.url(), {}, HttpFailure::Refused},
        {"server slower than the time-out", server.url("/slow"), quick, HttpFailure::Timeout},
        {"announced body over the cap", server.url("/big"), capped, HttpFailure::TooLarge},
        {"chunked body over the cap", server.url("/big-chunked"), capped, HttpFailure::TooLarge},
        {"redirect to ftp", server.url("/to-ftp"), {}, HttpFailure::BadScheme},
        {"redirect to a local file", server.url("/to-file"), {}, HttpFailure::BadScheme},
        {"ftp address", "ftp://127.0.0.1/x", {}, HttpFailure::BadScheme},
        {"file address", "file:///etc/passwd", {}, HttpFailure::BadScheme},
        {"not an address", "not a url at all", {}, HttpFailure::BadUrl},
        {"empty address", "", {}, HttpFailure::BadUrl},
        {"redirect loop", server.url("/loop"), {}, HttpFailure::TooManyRedirects},
        {"status 404", server.url("/missing"), {}, HttpFailure::HttpError},
    };

    std::vector<Outcome> outcomes(cases.size());
    std::vector<HttpRequestHandle> handles;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        handles.push_back(client.get(cases[i].url, recordInto(outcomes[i]), cases[i].options));
    }
    ASSERT_TRUE(pumpUntil(client, [&] { return client.pendingCount() == 0; }));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Outcome& out = outcomes[i];
        ASSERT_EQ(out.calls, 1);
        EXPECT_EQ(out.thread, std::this_thread::get_id());
        const HttpResponse& r = *out.response;
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.failure, cases[i].expected)
            << engine::httpFailureName(r.failure) << ": " << r.message;
        EXPECT_FALSE(r.message.empty());
        if (cases[i].expected == HttpFailure::HttpError) {
            // The server's answer is kept: its status, body and headers.
            EXPECT_EQ(r.status, 404);
            EXPECT_EQ(r.body, "no such page");
            EXPECT_TRUE(r.headers.has("date"));
        } else {
            EXPECT_TRUE(r.body.empty()) << "no partial body is handed over";
            EXPECT_EQ(r.headers.size(), 0u);
        }
    }
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePumpOnTheOwningThread) {
    constexpr int kRequests = 4;
    std::vector<Outcome> outcomes(kRequests);
    std::vector<HttpRequestHandle> handles;
    for (int i = 0; i < kRequests; ++i) {
        handles.push_back(client.get(server.url(i % 2 ? "/date" : "/plain"), recordInto(outcomes[i])));
    }
    // Every response is finished on the worker, yet nothing has been called back.
    ASSERT_TRUE(waitReady(client, kRequests));
    for (const Outcome& out : outcomes) EXPECT_EQ(out.calls, 0);
    EXPECT_EQ(client.pendingCount(), static_cast<std::size_t>(kRequests));

    client.pump();
    for (const Outcome& out : outcomes) {
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(client.pendingCount(), 0u);
    client.pump();  // nothing is delivered twice
    for (const Outcome& out : outcomes) EXPECT_EQ(out.calls, 1);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    // Finished on the worker, cancelled before the pump that would deliver it.
    Outcome finished;
    auto finishedHandle = client.get(server.url("/plain"), recordInto(finished));
    ASSERT_TRUE(waitReady(client, 1));
    finishedHandle.cancel();
    EXPECT_FALSE(finishedHandle.isPending());

    // Still in flight at the server when cancelled; the server then answers.
    Outcome inFlight;
    auto inFlightHandle = client.get(server.url("/slow"), recordInto(inFlight));
    ASSERT_TRUE(pumpUntil(client, [&] { return server.slowArrived() == 1; }));
    inFlightHandle.cancel();

    // Dropped with its handle, as when the requesting component is destroyed.
    Outcome dropped;
    {
        auto scoped = client.get(server.url("/date"), recordInto(dropped));
        EXPECT_TRUE(scoped.isPending());
    }
    EXPECT_EQ(client.pendingCount(), 0u);

    // A later request is delivered normally; by then the cancelled ones had every chance.
    server.release();
    Outcome later;
    auto laterHandle = client.get(server.url("/plain"), recordInto(later));
    ASSERT_TRUE(pumpUntil(client, [&] { return later.calls > 0; }));
    std::this_thread::sleep_for(50ms);
    client.pump();
    EXPECT_EQ(finished.calls, 0);
    EXPECT_EQ(inFlight.calls, 0);
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_EQ(later.calls, 1);
}

TEST_F(HttpClientTest, ADetachedRequestStillCallsBack) {
    Outcome out;
    client.get(server.url("/plain"), recordInto(out)).detach();
    ASSERT_TRUE(pumpUntil(client, [&] { return out.calls > 0; }));
    EXPECT_TRUE(out.response->ok());
}

TEST_F(HttpClientTest, CallbacksMayStartAndCancelRequests) {
    Outcome second;
    HttpRequestHandle secondHandle;
    Outcome victim;
    auto victimHandle = client.get(server.url("/slow"), recordInto(victim));
    auto first = client.get(server.url("/plain"), [&](HttpResponse) {
        secondHandle = client.get(server.url("/date"), recordInto(second));
        victimHandle.cancel();
    });
    ASSERT_TRUE(pumpUntil(client, [&] { return second.calls > 0; }));
    EXPECT_EQ(second.response->headers.get("date"), nettest::LocalServer::kDate);
    server.release();
    std::this_thread::sleep_for(50ms);
    client.pump();
    EXPECT_EQ(victim.calls, 0);
}

TEST_F(HttpClientTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Outcome after;
    auto bad = client.get(server.url("/plain"), [](HttpResponse) { throw std::runtime_error("boom"); });
    ASSERT_TRUE(waitReady(client, 1));
    auto good = client.get(server.url("/plain"), recordInto(after));
    ASSERT_TRUE(pumpUntil(client, [&] { return after.calls > 0; }));
    EXPECT_TRUE(engine::Log::contains("HTTP: a response callback threw: boom"));
}

// Destruction with requests in flight: no callback, no wait for the server. The held
// handler would answer only after 5 s, so a destructor that waited would show plainly
// (this is a hang check, not a speed goal).
TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightNeitherHangsNorCallsBack) {
    auto owned = std::make_unique<HttpClient>();
    std::vector<Outcome> outcomes(4);
    std::vector<HttpRequestHandle> handles;
    for (int i = 0; i < 3; ++i) handles.push_back(owned->get(server.url("/slow"), recordInto(outcomes[i])));
    handles.push_back(owned->get(server.url("/plain"), recordInto(outcomes[3])));
    ASSERT_TRUE(waitReady(*owned, 1));  // the fast one is finished but never pumped
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.slowArrived() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }

    const auto before = std::chrono::steady_clock::now();
    owned.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    for (const Outcome& out : outcomes) EXPECT_EQ(out.calls, 0);
    for (auto& h : handles) {
        EXPECT_FALSE(h.isPending());
        h.cancel();  // harmless once the client is gone
    }
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClientAndTheRestAreDropped) {
    auto owned = std::make_unique<HttpClient>();
    int calls = 0;
    auto a = owned->get(server.url("/plain"), [&](HttpResponse) { ++calls; owned.reset(); });
    auto b = owned->get(server.url("/date"), [&](HttpResponse) { ++calls; owned.reset(); });
    ASSERT_TRUE(waitReady(*owned, 2));
    owned->pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owned, nullptr);
}

TEST(HttpClientBlocking, FetchesOnTheCallingThreadWithTheSameLimits) {
    engine::Log::setEcho(false);
    nettest::LocalServer server;
    const HttpResponse r = HttpClient::fetchBlocking(server.url("/date"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.headers.get("Date"), nettest::LocalServer::kDate);
    EXPECT_EQ(HttpClient::fetchBlocking(server.url("/to-file")).failure, HttpFailure::BadScheme);
    engine::Log::setEcho(true);
}

}  // namespace
