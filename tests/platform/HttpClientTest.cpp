/*
 * Drives HttpClient against a server on the loopback interface and checks which answers reach the
 * callbacks, with what content and on which thread. Transfers run in the background, and a
 * finished one is queued as a task on the director's scheduler, to be delivered when a frame runs.
 * The tests therefore start requests and then step a manual clock until enough answers are
 * collected. A director has to exist when an answer arrives, or the answer is dropped.
 */
#include "platform/device/HttpClient.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using platform::HttpClient;
using platform::HttpResponse;
using testing_support::LoopbackHttpServer;

// A copy of one response, taken inside the callback, so the checks do not depend on how long the
// response object lives. onMainThread is measured in the fixture's get(); the callbacks written
// out in the connection failure test simply set it to true.
struct Answer {
  std::string tag;
  bool succeed = false;
  long code = 0;
  std::string body;
  std::string error;
  bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Answers go to the director that exists when they arrive: there is one from the start.
  void SetUp() override { platform::Director::getInstance(); }
  // The client goes before the director on whose scheduler its answers are queued. Both steps also
  // run after tests that have already reset the client or destroyed the director.
  void TearDown() override {
    m_client.reset();
    platform::Director::destroyInstance();
  }

  // The calling thread's id is taken here and compared inside the callback, so this has to be
  // called from the thread that steps the clock. m_answers is filled without a lock and relies on
  // that same thread running the callbacks.
  void get(const std::string& path, const std::string& tag) {
    auto mainThread = std::this_thread::get_id();
    m_client->get(m_server.url(path), tag, [this, mainThread](HttpClient* client, HttpResponse* response) {
      EXPECT_EQ(client, m_client.get());
      const auto* data = response->getResponseData();
      m_answers.push_back({response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                           std::string(data->begin(), data->end()), response->getErrorBuffer(),
                           std::this_thread::get_id() == mainThread});
    });
  }

  // Runs frames until `count` answers arrived. The deadline only keeps a broken client from
  // hanging the run; nothing depends on how long the transfers take.
  bool runUntilAnswered(size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_answers.size() < count && std::chrono::steady_clock::now() < deadline) {
      // A frame is what delivers queued answers; without this step the loop would wait until the
      // deadline even if every transfer had finished.
      m_clock.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m_answers.size() >= count;
  }

  LoopbackHttpServer m_server;
  std::unique_ptr<HttpClient> m_client = std::make_unique<HttpClient>();
  platform::ManualClock m_clock;
  std::vector<Answer> m_answers;
};

TEST_F(HttpClientTest, BodyArrivesOnTheMainThreadAndOnlyTwoHundredsSucceed) {
  // The NUL in the middle would end a C string, so "tail" arrives only if the body is carried with
  // its length.
  std::string body = "<plist>版本</plist>";
  body.push_back('\0');
  body += "tail";
  m_server.setRoute("/8/Index.xml", {200, body, true});
  m_server.setRoute("/closed", {200, "until close", false});
  m_server.setRoute("/empty", {204, "", true});
  m_server.setRoute("/boom", {500, "oops", true});
  get("/8/Index.xml", "index8");
  // Each answer is awaited before the next request starts, which keeps m_answers in request order
  // and lets the checks below use fixed indexes.
  ASSERT_TRUE(runUntilAnswered(1));
  get("/closed", "closed");
  ASSERT_TRUE(runUntilAnswered(2));
  get("/empty", "empty");
  ASSERT_TRUE(runUntilAnswered(3));
  get("/missing", "missing");
  ASSERT_TRUE(runUntilAnswered(4));
  get("/boom", "boom");
  ASSERT_TRUE(runUntilAnswered(5));

  const Answer& ok = m_answers[0];
  EXPECT_EQ(ok.tag, "index8");
  EXPECT_TRUE(ok.succeed);
  EXPECT_EQ(ok.code, 200);
  EXPECT_EQ(ok.body, body);
  EXPECT_EQ(ok.error, "");
  for (const auto& answer : m_answers) EXPECT_TRUE(answer.onMainThread) << answer.tag;
  EXPECT_TRUE(m_answers[1].succeed);
  EXPECT_EQ(m_answers[1].body, "until close");
  EXPECT_TRUE(m_answers[2].succeed);
  // No route was set for /missing, so the server answers 404. The transfer itself completes: the
  // status code stays readable although the answer counts as failed.
  EXPECT_FALSE(m_answers[3].succeed);
  EXPECT_EQ(m_answers[3].code, 404);
  EXPECT_EQ(m_answers[3].error, "HTTP status 404");
  EXPECT_FALSE(m_answers[4].succeed);
  EXPECT_EQ(m_answers[4].code, 500);
}

TEST_F(HttpClientTest, ABodyOverTheCapIsAFailure) {
  m_client->setMaxBodyBytes(1000);
  // The cap is inclusive: 1000 bytes pass and 1001 fail. A failed answer carries no partial body.
  m_server.setRoute("/big", {200, std::string(1001, 'x'), true});
  m_server.setRoute("/big-unsized", {200, std::string(5000, 'y'), false});
  m_server.setRoute("/fits", {200, std::string(1000, 'z'), false});
  get("/big", "big");
  get("/big-unsized", "unsized");
  get("/fits", "fits");
  ASSERT_TRUE(runUntilAnswered(3));
  // The requests overlap and may finish in any order, so the tag selects what to expect.
  for (const auto& answer : m_answers) {
    if (answer.tag == "fits") {
      EXPECT_TRUE(answer.succeed);
      EXPECT_EQ(answer.body.size(), 1000u);
    } else {
      EXPECT_FALSE(answer.succeed) << answer.tag;
      EXPECT_EQ(answer.body, "") << answer.tag;
      EXPECT_EQ(answer.error, "body larger than 1000 bytes") << answer.tag;
    }
  }
}

TEST_F(HttpClientTest, TenRequestsNeverHaveMoreThanFourInFlight) {
  // The server withholds its answers until release(), so the requests the client has started pile
  // up there and can be counted.
  m_server.hold();
  for (int i = 0; i < 10; ++i) {
    m_server.setRoute("/f" + std::to_string(i), {200, "file" + std::to_string(i), true});
    get("/f" + std::to_string(i), "f" + std::to_string(i));
  }
  ASSERT_TRUE(m_server.waitForHeld(4, 20));
  // The other six wait in the client, not at the server.
  m_clock.advance(0.5);
  EXPECT_EQ(m_server.requestedPaths().size(), 4u);
  EXPECT_TRUE(m_answers.empty());
  m_server.release();
  ASSERT_TRUE(runUntilAnswered(10));
  // This is the peak over the whole run, so it also covers the six requests that started after the
  // release.
  EXPECT_EQ(m_server.maxConcurrent(), 4u);
  EXPECT_EQ(m_server.requestsServed(), 10u);
  for (const auto& answer : m_answers) {
    EXPECT_TRUE(answer.succeed) << answer.tag;
    // The tag "f7" without its first letter gives "7", so its body must be "file7"; a mix-up
    // between parallel transfers would show here.
    EXPECT_EQ(answer.body, "file" + answer.tag.substr(1));
  }
}

TEST_F(HttpClientTest, ConnectionFailuresAndOtherSchemesAreFailures) {
  std::string deadUrl;
  {
    // The server is destroyed at the end of this block, which leaves a well-formed URL with
    // nothing listening behind it.
    LoopbackHttpServer gone;
    deadUrl = gone.url("/x");
  }
  m_client->get(deadUrl, "dead", [this](HttpClient*, HttpResponse* response) {
    m_answers.push_back({"dead", response->isSucceed(), response->getResponseCode(), "", response->getErrorBuffer(), true});
  });
  m_client->get("file:///etc/hostname", "file", [this](HttpClient*, HttpResponse* response) {
    m_answers.push_back({"file", response->isSucceed(), response->getResponseCode(), "", response->getErrorBuffer(), true});
  });
  ASSERT_TRUE(runUntilAnswered(2));
  for (const auto& answer : m_answers) {
    EXPECT_FALSE(answer.succeed) << answer.tag;
    // No HTTP status was ever received, so the code stays 0 and the error text alone tells what
    // happened.
    EXPECT_EQ(answer.code, 0) << answer.tag;
    EXPECT_NE(answer.error, "") << answer.tag;
  }
}

TEST_F(HttpClientTest, NoCallbackRunsAfterTheClientIsGone) {
  m_server.setRoute("/a", {200, "a", true});
  get("/a", "a");
  // Wait for the answer to be queued for the main thread, without running a frame.
  auto* scheduler = platform::Director::getInstance()->getScheduler();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (scheduler->pendingMainThreadTasks() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(scheduler->pendingMainThreadTasks(), 1u);
  m_server.hold();
  get("/a", "held");  // in flight while the client goes
  ASSERT_TRUE(m_server.waitForHeld(1, 20));
  // One answer is now queued and one request is in flight, and neither may call back any more. The
  // clock step after this runs the queued task, which has to notice that the client is gone.
  m_client.reset();
  m_clock.advance(0.1);
  EXPECT_TRUE(m_answers.empty());
  // Released only after the checks, so the reset above had to finish while the server was still
  // withholding its answer.
  m_server.release();
}


TEST_F(HttpClientTest, AWorkerNeverMakesADirector) {
  testing_support::LogCapture log;
  platform::Director::destroyInstance();
  get("/ok", "orphan");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // No callback will come, so the log line is the only sign that the transfer has ended.
  while (!log.contains("orphan; dropped") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(log.contains("no main loop for the answer of orphan; dropped"));
  // peekInstance does not create a director, whereas getInstance would make the very object whose
  // absence is checked.
  EXPECT_EQ(platform::Director::peekInstance(), nullptr);
}

}  // namespace
