/*
 * Runs the shared HTTP client against a server on the loopback address and checks what its
 * callbacks receive. A request is sent, the harness is stepped frame by frame, and the answer
 * arrives during one of those steps, so a test that does not step sees no answer. The cases cover
 * the thread and frame of delivery, server and connection failures, time-outs, body caps, the
 * order of answers and what happens when the world that asked is gone. Form encoding is checked at
 * the end without a server.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::Harness;
using testing_support::LoopbackServer;

// The routes are registered before the server starts. A test normally builds a request with Get,
// adjusts its limits and passes it to Fetch.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello 世界", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("<html>not here</html>", "text/html");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
    s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_header_value("Content-Type") + "|" + q.body, "text/plain");
    });
    // Held back long enough for a request sent later to overtake it.
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      server.WaitOrRelease(400);
      r.set_content("slow", "text/plain");
    });
    // Pauses far longer than the 0.3 s limits used against it, so only the client's time-out can
    // end those requests early.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
      server.WaitOrRelease(10000);
      r.set_content("late", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(5000, 'x'), "text/plain"); });
    // Sends the same 5000 bytes as /big, in five parts of 1000 and without a Content-Length, so
    // the client cannot know the size before the body arrives.
    s.Get("/bigchunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 5000) {
          sink.done();
          return true;
        }
        std::string part(1000, 'y');
        sink.write(part.data(), part.size());
        return true;
      });
    });
    server.Start();
  }

  // Turns the callback into a return value by stepping frames until it has run. The result is
  // empty if no answer came in the time StepUntil allows, which is why callers assert it before
  // looking inside.
  std::optional<HttpResponse> Fetch(HttpRequest req) {
    std::optional<HttpResponse> got;
    HttpClient::Shared().Send(std::move(req), [&](HttpResponse r) { got = std::move(r); });
    h.StepUntil([&] { return got.has_value(); });
    return got;
  }

  HttpRequest Get(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    return r;
  }

  Harness h;
  LoopbackServer server;
};

TEST_F(HttpClientTest, AnswersOnTheMainThreadInALaterFrame) {
  std::optional<HttpResponse> got;
  std::thread::id answeredOn;
  int64_t sentInFrame = h.world().frameCount();
  int64_t answeredInFrame = 0;
  // The callback writes to locals of the test by reference; they must outlive the request, which
  // the wait below takes care of.
  HttpClient::Shared().Send(Get("/hello"), [&](HttpResponse r) {
    got = std::move(r);
    answeredOn = std::this_thread::get_id();
    answeredInFrame = h.world().frameCount();
  });
  EXPECT_FALSE(got.has_value());  // never inside the call
  ASSERT_TRUE(h.StepUntil([&] { return got.has_value(); }));
  // The harness is stepped on this thread, so equal ids show that the callback ran inside a step
  // and not on a network thread.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_GT(answeredInFrame, sentInFrame);
  EXPECT_TRUE(got->Succeeded());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello 世界");
}

// A 404 is a completed exchange with a status and a body, yet not a success; callers have to tell
// "completed" from "succeeded".
TEST_F(HttpClientTest, OutcomesOfTheServer) {
  struct Case {
    std::string path;
    bool completed;
    long status;
    bool succeeded;
  } cases[] = {
      {"/hello", true, 200, true},
      {"/empty", true, 200, true},
      {"/missing", true, 404, false},
  };
  for (auto& c : cases) {
    auto r = Fetch(Get(c.path));
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->completed, c.completed) << c.path;
    EXPECT_EQ(r->status, c.status) << c.path;
    EXPECT_EQ(r->Succeeded(), c.succeeded) << c.path;
  }
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailure) {
  HttpRequest req;
  // Nothing listens on this port, so no HTTP exchange takes place: completed stays false and the
  // error text carries the reason.
  req.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x";
  auto r = Fetch(req);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->completed);
  EXPECT_FALSE(r->Succeeded());
  EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpClientTest, TimeOutIsAFailure) {
  HttpRequest req = Get("/stall");
  req.timeoutSeconds = 0.3;
  auto r = Fetch(req);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Succeeded());
  EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpClientTest, TimeOutComesFromTheSettings) {
  // The request sets no limit of its own, so the value merged into the running settings is the one
  // that applies.
  h.runtime().settings().MergeJson({{"http", {{"timeoutSeconds", 0.3}}}});
  auto r = Fetch(Get("/stall"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Succeeded());
}

// A request's own limit that would switch the time-out off (or overflow its conversion) is
// replaced by the default: the request still runs, with a line saying so.
TEST_F(HttpClientTest, ATimeOutThatWouldSwitchItselfOffIsReplaced) {
  // Negative, tiny, huge and non-finite values. 0.0001 s is a tenth of a millisecond and would
  // become 0 if cut to whole milliseconds.
  for (double t : {-5.0, 0.0001, 1e308, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    engine::LogCapture log;
    HttpRequest req = Get("/hello");
    req.timeoutSeconds = t;
    auto r = Fetch(req);
    ASSERT_TRUE(r) << t;
    EXPECT_TRUE(r->Succeeded()) << t;
    EXPECT_TRUE(log.Contains("is out of range; using 30 s", engine::LogLevel::Error)) << t;
  }
}

TEST_F(HttpClientTest, BodyOverTheCapIsAFailure) {
  // /big announces its length and /bigchunked does not, so the cap must hold both against the
  // header and against the bytes as they are counted.
  for (const char* path : {"/big", "/bigchunked"}) {
    HttpRequest req = Get(path);
    req.maxBodyBytes = 4096;
    auto r = Fetch(req);
    ASSERT_TRUE(r) << path;
    EXPECT_FALSE(r->Succeeded()) << path;
    // The part received before the cap was hit is not handed over.
    EXPECT_TRUE(r->body.empty()) << path;
    // The same path under the default cap delivers its 5000 bytes, which shows that the failure
    // came from the 4096 limit and not from the route.
    HttpRequest whole = Get(path);
    auto ok = Fetch(whole);
    ASSERT_TRUE(ok) << path;
    EXPECT_TRUE(ok->Succeeded()) << path;
    EXPECT_EQ(ok->body.size(), 5000u) << path;
  }
}

TEST_F(HttpClientTest, PostCarriesTheBodyAndTheNamedHeader) {
  HttpRequest req;
  req.method = "POST";
  req.url = server.Url("/echo");
  req.body = R"({"a":"甲"})";
  req.headers.emplace_back("Content-Type", "application/json");
  auto r = Fetch(req);
  ASSERT_TRUE(r);
  // The route answers with the content type, a bar and the body, so one comparison covers the
  // header and the UTF-8 bytes together.
  EXPECT_EQ(r->body, R"(application/json|{"a":"甲"})");
}

TEST_F(HttpClientTest, AnswersInTheOrderOfCompletion) {
  std::vector<std::string> order;
  // Sent first but finished last; the callbacks must follow completion, not the order of sending.
  HttpClient::Shared().Send(Get("/slow"), [&](HttpResponse r) { order.push_back(r.body); });
  HttpClient::Shared().Send(Get("/hello"), [&](HttpResponse r) { order.push_back(r.body); });
  ASSERT_TRUE(h.StepUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"hello 世界", "slow"}));
}

TEST(HttpClientWorlds, AnswerForAWorldThatIsGoneIsDropped) {
  LoopbackServer server;
  server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& r) {
    server.WaitOrRelease(300);
    r.set_content("slow", "text/plain");
  });
  server.Start();
  // Lives outside the block below, so a late callback would still have a valid variable to set.
  bool called = false;
  {
    // This harness is destroyed at the end of the block while its request is still waiting at the
    // server.
    Harness first;
    HttpRequest req;
    req.url = server.Url("/slow");
    HttpClient::Shared().Send(req, [&](HttpResponse) { called = true; });
  }
  Harness second;
  // The client is shared between worlds, so the second harness can wait for the old request to
  // end. The three extra frames give a wrongly kept answer the chance to be delivered.
  EXPECT_TRUE(second.StepUntil([] { return HttpClient::Shared().inFlight() == 0; }));
  second.Step(1.0f / 60, 3);
  EXPECT_FALSE(called);
}

TEST(HttpForm, UrlEncodesFieldsInOrder) {
  // A space becomes a plus sign, & and = inside a value become %26 and %3D, and other text is
  // escaped byte by byte in UTF-8, in keys as well as values.
  EXPECT_EQ(HttpClient::EncodeForm({{"a", "1"}, {"b c", "x&y=z"}, {"名", "值 1"}}),
            "a=1&b+c=x%26y%3Dz&%E5%90%8D=%E5%80%BC+1");
  EXPECT_EQ(HttpClient::EncodeForm({}), "");
}

}  // namespace
