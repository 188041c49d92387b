/*
 * Tests the HTTP client against a real server that runs on its own thread on the local machine.
 * Requests go out through Http::Send and their answers arrive while the engine is stepped, so
 * Fetch can wrap one exchange in a single step. Some routes block until the shared release promise
 * is fulfilled or dropped, which lets a test keep a request open for as long as it needs. The
 * remaining tests cover failures, streams, cancelled requests and shutdown.
 */
#include "engine/net/http.h"

#include <httplib.h>

#include <future>

#include "tests/support/engine_test.h"

namespace {

class HttpClient : public test::EngineTest {
 protected:
  using Request = httplib::Request;
  using Response = httplib::Response;

  HttpClient() {
    // The answer repeats method, token and body, so a test can see what arrived. The port of the
    // client shows whether two requests shared a connection.
    const auto echo = [this](const Request& request, Response& response) {
      ++echoes;
      response.status = 201;
      response.set_header("Client-Port", std::to_string(request.remote_port));
      response.set_content(request.method + " " + request.get_header_value("Token") + " " + request.body, "text/plain");
    };
    server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Patch("/echo", echo).Delete("/echo", echo);
    server.Get("/large",
               [](const Request&, Response& response) { response.set_content(std::string(300'000, 'x'), "a/b"); });
    server.Get("/file", [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
    server.Get("/hang", [this](const Request&, Response&) { released.wait(); });
    server.Get("/stream", [this](const Request&, Response& response) {
      // The second part is held back until the release, which leaves the stream open and silent
      // after "one".
      response.set_chunked_content_provider("text/event-stream", [this](size_t, httplib::DataSink& sink) {
        sink.write("one", 3);
        released.wait();
        sink.write("two", 3);
        sink.done();
        return true;
      });
    });
    server.set_keep_alive_max_count(100).set_tcp_nodelay(true);
    // The port is bound before the thread starts, so the address is known here and the system
    // picks a free port.
    base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  // The order matters: the engine goes first, with its requests, then the release frees the
  // handlers that still wait. Otherwise they would block the server's threads and the join would
  // not return.
  ~HttpClient() override {
    engine.reset();
    release.reset();
    server.stop();
    listener.join();
  }

  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> answer;
    const HttpCall call =
        Http::Send(std::move(request), Owner::Engine(), [&](HttpResponse r) { answer = std::move(r); });
    // The answer may not come from within Send. One step is then enough, as the engine waits for
    // open requests, and the handle turns false once the answer is delivered.
    EXPECT_TRUE(call && !answer);
    engine->Step();
    EXPECT_FALSE(call);
    return answer.value();
  }

  // Destroying the promise also makes the future ready, so reset() wakes the waiting handlers just
  // as set_value() does; wait() does not throw for it.
  std::optional<std::promise<void>> release{std::in_place};
  std::shared_future<void> released = release->get_future();
  std::atomic<int> echoes = 0;
  httplib::Server server;
  std::thread listener;
  std::string base;
};

TEST_F(HttpClient, SendsEveryVerbOverOneConnection) {
  std::set<std::string> ports;
  for (auto [method, body] : {std::pair{"GET", ""}, {"POST", ""}, {"PUT", "{}"}, {"PATCH", "[1]"}, {"DELETE", ""}}) {
    const HttpResponse response =
        Fetch({.method = method, .url = base + "/echo", .headers = {{"Token", "t"}}, .body = body});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, fmt::format("{} t {}", method, body));
    // The server wrote the name with capitals, so the lookup has to ignore case. The set keeps one
    // entry per connection.
    ports.insert(response.Header("client-port"));
  }
  EXPECT_THAT(ports, testing::ElementsAre(testing::Ne("")));
}

TEST_F(HttpClient, RefusesASelfSignedCertificate) {
  const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::shared_ptr<X509> certificate(X509_new(), X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name and the key signs its own certificate, so no known
  // authority vouches for it.
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  // The certificate holds from now for an hour, so its dates give no reason to refuse it.
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  httplib::SSLServer peer(certificate.get(), key.get());
  const int port = peer.bind_to_any_port("127.0.0.1");
  std::thread peerThread([&] { peer.listen_after_bind(); });
  while (!peer.is_running()) std::this_thread::yield();
  const HttpResponse response = Fetch({.url = fmt::format("https://127.0.0.1:{}/", port)});
  peer.stop();
  peerThread.join();

  EXPECT_EQ(response.error, HttpError::Connection);
  EXPECT_THAT(response.errorText, testing::HasSubstr("certificate"));
}

TEST_F(HttpClient, ReportsProgress) {
  std::pair<std::uint64_t, std::uint64_t> progress;
  const auto note = [&](std::uint64_t received, std::uint64_t total) { progress = {received, total}; };
  // The last report must show all the bytes received and the same total.
  EXPECT_EQ(Fetch({.url = base + "/large", .onProgress = note}).body.size(), 300'000u);
  EXPECT_THAT(progress, testing::Pair(300'000u, 300'000u));
}

TEST_F(HttpClient, TellsFailuresApart) {
  const std::pair<HttpRequest, HttpError> cases[] = {
      {{.url = base + "/absent"}, HttpError::None},
      {{.url = "file:///etc/passwd"}, HttpError::BadRequest},
      {{.url = base + "/echo", .headers = {{"Token", "a\r\nAdmin: 1"}}}, HttpError::BadRequest},
      {{.url = base + "/file"}, HttpError::Connection},
      {{.url = "http://127.0.0.1:1/"}, HttpError::Connection},
      {{.url = base + "/large", .maxResponseBytes = 1000}, HttpError::TooLarge},
      {{.url = base + "/hang", .timeout = 0.01}, HttpError::Timeout},
      {{.url = base + "/stream", .timeout = 0, .idleTimeout = 0.01}, HttpError::Timeout},
  };
  for (const auto& [request, error] : cases) {
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.error, error) << request.url;
    EXPECT_FALSE(response.Ok());
  }
}

TEST_F(HttpClient, AnOpenStreamDoesNotHoldTheClock) {
  std::string heard;
  bool ended = false;
  // Chunks go to onChunk as they arrive, so the body of the final answer stays empty.
  Http::Send({.url = base + "/stream", .onChunk = [&](std::string_view chunk) { heard += chunk; }}, Owner::Engine(),
             [&](const HttpResponse& response) { ended = response.Ok() && response.body.empty(); });
  // These steps have to return although the stream is still open; waiting for its end would block
  // here for good, as the release comes later.
  engine->Step();
  engine->Step();
  EXPECT_EQ(heard, "one");
  release.reset();
  while (heard == "one" || !ended) engine->Step();
  EXPECT_EQ(heard, "onetwo");
}

TEST_F(HttpClient, NothingIsHeardOrAwaitedAfterACancelOrTheOwnersEnd) {
  const auto never = [](const HttpResponse&) { ADD_FAILURE(); };
  SceneObject& owner = Scene::Root().AddChild("Owner");
  // With waiting off, a step does not stand still for the blocked request, whether or not the
  // owner's end has dropped it.
  engine->SetWaitsForWork(false);
  Http::Send({.url = base + "/hang", .timeout = 0}, owner, never);
  owner.Destroy();
  engine->Step();

  engine->SetWaitsForWork(true);
  Http::Send({.url = base + "/hang", .timeout = 0}, Owner::Engine(), never).Cancel();
  // Declared before the request because the chunk handler cancels through this very handle.
  HttpCall call;
  call =
      Http::Send({.url = base + "/large", .onChunk = [&](std::string_view) { call.Cancel(); }}, Owner::Engine(), never);
  // Waiting is on again and the blocked route has not been released, so this step returns only if
  // cancelled requests are no longer waited for.
  engine->Step();
  EXPECT_FALSE(call);
  engine->Step();

  // An owner that ends in one of its own answers hears none of the requests that it still has open.
  SceneObject& caller = Scene::Root().AddChild("Caller");
  int answers = 0;
  Http::Send({.url = base + "/echo"}, caller, [&](const HttpResponse&) {
    ++answers;
    Http::Send({.url = base + "/hang", .timeout = 0}, caller, never);
    caller.Destroy();
    // From here the blocked route can answer, so a request that had outlived its owner would reach
    // the handler that fails the test.
    release->set_value();
  });
  engine->Step();
  engine->Step();
  EXPECT_EQ(answers, 1);
}

TEST_F(HttpClient, QuittingWaitsOnlyForRequestsThatAskForIt) {
  Http::Send({.url = base + "/hang", .timeout = 0}, Owner::Engine(), nullptr);
  Http::Send({.method = "PUT", .url = base + "/echo", .body = "1", .finishAtQuit = true}, Owner::Engine(), nullptr);
  // No step has run since the requests were sent: shutdown itself has to see the PUT through,
  // while the blocked request, which has no time limit, must not hold it up.
  engine.reset();
  EXPECT_EQ(echoes, 1);
}

}  // namespace
