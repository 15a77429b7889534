/*
 * Drives the updater through whole updates against a loopback HTTP server, with the shipped files
 * and the download folder in temporary directories. A test writes the shipped version and the
 * server's routes, puts an updater in the running scene, hands it a version answer, and runs
 * frames until the finish callback or a final state shows up. HTTP results and link outcomes reach
 * the updater on frames, so nothing moves on while a test merely waits. What is then compared is
 * the sequence of status texts, the files on disk, the stored version and the exact requests the
 * server saw. The last tests leave HTTP aside and cover the link: sending the version check, a
 * link that is down, and a reconnection.
 */
#include "app/Upgrade.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "core/AppSettings.h"
#include "app/AppTestFixture.h"
#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/device/HttpClient.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "protocol/AccountMessages.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackPeer.h"
#include "net/SilentPeer.h"

namespace {

using testing_support::LoopbackHttpServer;
using testing_support::readFixtureFile;
using testing_support::writeFixtureFile;

// Path prefix the updater puts before each version folder. route() adds it, so "6/Index.xml" is
// served under this root, and expected request paths must carry it too.
const std::string kRoot = "/qfjylAndroidUniteSrc/";

// The scene the updater sits in: the current receiver, as the loading scene is.
class ReceiverScene : public platform::Scene, public GameMsgRecver {
 public:
  void onReciveMsg(Message*) override {}
};

// Index requests can be held back and handed to the HTTP client in any order.
class HeldUpgrade : public Upgrade {
 public:
  using Done = std::function<void(platform::HttpClient*, platform::HttpResponse*)>;
  // Keeps the request and its callback while holdRequests is set, otherwise passes both on at
  // once. The out-of-order test sets the flag just while the version answer is handled, so the
  // index requests are held and the file requests that follow go straight out.
  void downloadFile(std::string url, Done done) override {
    if (holdRequests) {
      held.emplace_back(std::move(url), std::move(done));
    } else {
      Upgrade::downloadFile(std::move(url), std::move(done));
    }
  }
  // Sends the held request whose URL ends with `tail`.
  void sendHeld(const std::string& tail) {
    // The entry is moved out before the erase, and the loop is left right after it, because
    // erasing from the vector invalidates the iterator. The qualified call skips the override
    // above, so the request goes out even with holdRequests still set.
    for (auto it = held.begin(); it != held.end(); ++it) {
      // The length is checked first because the unsigned subtraction would wrap for a URL shorter
      // than the tail. The first match wins, so a tail has to be specific: "9/Index.xml" would
      // match version 19 as well.
      if (it->first.size() >= tail.size() && it->first.compare(it->first.size() - tail.size(), tail.size(), tail) == 0) {
        auto request = std::move(*it);
        held.erase(it);
        Upgrade::downloadFile(request.first, std::move(request.second));
        return;
      }
    }
    ADD_FAILURE() << "no held request for " << tail;
  }
  bool holdRequests = false;
  std::vector<std::pair<std::string, Done>> held;
};

// The body goes in unescaped, so names and values given to the helpers below must not contain XML
// special characters.
std::string plist(const std::string& dictBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>\n";
}

// The shipped OrignVersion.xml and the downloaded Version.xml share this shape, so one helper
// writes both.
std::string versionFile(int version) { return plist("<key>version</key><integer>" + std::to_string(version) + "</integer>"); }

// Each content pair is a file name and the folder it is saved in: {"a.xml", "Config"} in the index
// of version 6 is requested as 6/a.xml and saved as download/Config/a.xml. The platform text is a
// comma-separated list; in these tests "42", "10,42", "0" and an empty text let the index count,
// while "10,11" does not.
std::string index(const std::string& platforms, const std::vector<std::pair<std::string, std::string>>& content) {
  std::string entries;
  for (const auto& [name, folder] : content) entries += "<key>" + name + "</key><string>" + folder + "</string>";
  return plist("<key>platform</key><string>" + platforms + "</string><key>content</key><dict>" + entries + "</dict>");
}

// The defaults let an update go on: client version 8 is not newer than the running client, and a
// notice without "+" opens no box. Callers pass get() of the temporary, so the message lives just
// until the call returns.
std::unique_ptr<ResVersionMessage> versionAnswer(int16_t resVersion, int16_t clientVersion = 8,
                                                 const std::string& notice = "342;542", int8_t serverType = 1) {
  auto answer = std::make_unique<ResVersionMessage>();
  answer->resVersion = resVersion;
  answer->clientVersion = clientVersion;
  answer->notice = notice;
  answer->serverType = serverType;
  return answer;
}

// Fixture with its own server, shipped folder, HTTP client and link for each test. Counters and
// recorded texts therefore start empty, but they are shared by all updaters made within one test,
// so a loop over cases has to clear what it compares.
class UpdaterTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The resource host and port are static settings. They are kept here and put back in TearDown,
    // since later tests would otherwise be aimed at a server that no longer exists.
    m_savedPort = AppSettings::ResourcePort;
    m_savedHost = AppSettings::ResourceHost;
    AppSettings::ResourceHost = "127.0.0.1";
    AppSettings::ResourcePort = m_server.port();
    // Downloads first, then the shipped files, as the delegate sets the search paths.
    platform::FileUtils::getInstance()->setSearchPaths({writable().path() + "download/", m_shipped.path()});
    // The baseline for most tests: an answer of 5 leaves nothing to fetch, and an answer of 6
    // needs exactly one index.
    shipVersion(5);
    m_scene = platform::createWithInit<ReceiverScene>();
    platform::Director::getInstance()->replaceScene(m_scene);
    // The frame lets the scene replacement take place. A child added afterwards then enters a
    // running scene inside addChild, which is why tests can read the updater's state straight
    // after makeUpdater().
    engine.frame();
    MessageReciver::Reciver = m_scene;
    m_side = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_side);
    // The record of message boxes outlives a test, and the notice test counts boxes exactly.
    platform::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    // The client goes first, while the server, the link and the scene are still there. The static
    // receiver and Java side are then cleared before the base fixture is torn down.
    m_http.reset();
    MessageReciver::Reciver = nullptr;
    platform::JniHelper::setJavaSide(nullptr);
    AppSettings::ResourcePort = m_savedPort;
    AppSettings::ResourceHost = m_savedHost;
    AppTest::TearDown();
  }

  void shipVersion(int version) { writeFixtureFile(m_shipped.file("OrignVersion.xml"), versionFile(version)); }
  // A later route for the same path replaces the earlier one. The missing-file test relies on this
  // to turn a good answer into a 404 and back again.
  void route(const std::string& path, const std::string& body, int status = 200) {
    m_server.setRoute(kRoot + path, {status, body, true});
  }
  // The download folder comes first in the search paths, so a file here hides the shipped file of
  // the same relative name.
  std::string downloaded(const std::string& relative) const { return writable().path() + "download/" + relative; }
  // Asks the file system directly, past FileUtils and its search paths, and holds for files and
  // folders alike.
  bool exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
  }

  // An updater in the scene, with its status line and finish runs recorded.
  HeldUpgrade* makeUpdater() {
    // The client, link and callbacks are set before addChild, because entering the scene already
    // starts the updater's work with the link. The scene keeps the updater, so the returned
    // pointer is not to be used after removeFromParent().
    auto* updater = platform::createWithInit<HeldUpgrade>();
    updater->setHttpClient(m_http.get());
    updater->setLink(&m_link);
    updater->m_FinishCallback = [this] { ++m_finished; };
    updater->m_StatusCallback = [this](const std::string& text) { m_statuses.push_back(text); };
    m_scene->addChild(updater);
    return updater;
  }

  // Runs frames until `done` holds. The deadline only keeps a broken updater from hanging the
  // run; nothing depends on how long the transfers take.
  bool runUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.frame();
      // The short sleep gives the network threads time to run between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Two more frames run after the condition first holds, and it is then checked again. A second
    // finish would turn m_finished == 1 false here, so the condition must be one that stays true,
    // not one that holds for a moment.
    engine.frame();
    engine.frame();
    return done();
  }
  bool runUntilState(Upgrade* updater, Upgrade::State state) {
    return runUntil([updater, state] { return updater->getState() == state; });
  }
  // The default of -1 tells a key that was not stored from a stored 0.
  int storedInt(const std::string& key) { return platform::KeyValueStore::getInstance()->getIntegerForKey(key, -1); }

  // Members are destroyed in reverse order, so the server, declared first, outlasts the client and
  // the link.
  LoopbackHttpServer m_server;
  testing_support::TempDir m_shipped;
  std::unique_ptr<platform::HttpClient> m_http = std::make_unique<platform::HttpClient>();
  SocketThread m_link;
  ReceiverScene* m_scene = nullptr;
  std::shared_ptr<platform::RecordingJavaSide> m_side;
  int m_finished = 0;
  // Every text passed to the status callback, including the empty one that clears the line at the
  // end of a finished update.
  std::vector<std::string> m_statuses;

 private:
  int m_savedPort = 0;
  std::string m_savedHost;
};

TEST_F(UpdaterTest, LocalVersionComesFromTheNewerOfShippedAndDownloadedFiles) {
  struct Case {
    int shipped;
    int downloaded;  // 0: no Version.xml
    int expected;
    bool emptied;
  };
  // A download counts while its version is higher than the shipped one: 5 against 7 gives 7 and
  // keeps the folder. With 5 against 5, 9 against 7, or no Version.xml, the shipped version is
  // used and the folder is emptied, since old downloads would go on hiding the newer shipped
  // files.
  for (const Case& c : {Case{5, 5, 5, true}, Case{5, 7, 7, false}, Case{5, 0, 5, true}, Case{9, 7, 9, true}}) {
    shipVersion(c.shipped);
    writeFixtureFile(downloaded("Config/old.xml"), "old");
    if (c.downloaded > 0) writeFixtureFile(downloaded("Version.xml"), versionFile(c.downloaded));
    auto* updater = makeUpdater();
    EXPECT_EQ(updater->getLocalVersion(), c.expected) << c.shipped << "/" << c.downloaded;
    EXPECT_EQ(storedInt("version"), c.expected);
    EXPECT_EQ(exists(downloaded("Config/old.xml")), !c.emptied);
    updater->removeFromParent();
    // Without this the Version.xml of 7 from the second case would still be there for the third,
    // which needs none.
    platform::FileUtils::getInstance()->removeDirectory(writable().path() + "download");
  }
}

TEST_F(UpdaterTest, FoldersAreForTheUserOnlyAndTheUmaskStays) {
  // With a umask of 022 a folder made with mode 0777 would come out as 0755, so the 0700 expected
  // below has to be asked for by the updater. The umask can be read just by setting it, so the
  // second call both reads it and restores the old one.
  const mode_t before = ::umask(022);
  makeUpdater();
  const mode_t after = ::umask(before);
  EXPECT_EQ(after, 022u);
  for (const char* dir : {"download", "res"}) {
    struct stat info {};
    ASSERT_EQ(::stat((writable().path() + dir).c_str(), &info), 0) << dir;
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
  }
}

TEST_F(UpdaterTest, NothingToDownloadFinishesAtOnceWithoutARequest) {
  auto* updater = makeUpdater();
  updater->onVersionMessage(versionAnswer(5).get());
  // No frame has run since the answer, so the finish must come from within onVersionMessage
  // itself.
  EXPECT_EQ(m_finished, 1);
  EXPECT_EQ(updater->getState(), Upgrade::State::Finished);
  EXPECT_EQ(updater->getStatusText(), "");
  EXPECT_EQ(m_server.requestsServed(), 0u);
}

TEST_F(UpdaterTest, IndexesForOtherPlatformsFinishWithoutTouchingVersionFile) {
  route("6/Index.xml", index("10,11", {{"a.xml", "Config"}}));
  auto* updater = makeUpdater();
  updater->onVersionMessage(versionAnswer(6).get());
  ASSERT_TRUE(runUntil([&] { return m_finished == 1; }));
  EXPECT_EQ(m_statuses, (std::vector<std::string>{"正在获取版本配置", "更新完成", ""}));
  // With no file fetched, the new version goes into the key-value store alone and no Version.xml
  // is made.
  EXPECT_FALSE(exists(downloaded("Version.xml")));
  EXPECT_EQ(storedInt("version"), 6);
  EXPECT_EQ(m_server.requestsServed(), 1u);
}

// From shipped version 6 to 9 the updater needs indexes 7, 8 and 9. They list four entries but
// three different files, so the server should see six requests: three indexes and three files.
TEST_F(UpdaterTest, OutOfOrderIndexesFetchEachFileOnceFromItsHighestVersion) {
  // "a.xml" is listed by 7 and 9, and must come from 9 whatever order the indexes arrive in.
  route("7/Index.xml", index("10,42", {{"a.xml", "Config"}, {"b.xml", "Config"}}));
  route("8/Index.xml", index("", {{"名 1.xml", "Config"}}));
  route("9/Index.xml", index("0", {{"a.xml", "Config"}}));
  route("7/a.xml", "a of 7");
  route("9/a.xml", "a of 9");
  route("7/b.xml", "b of 7");
  // The server is asked for the percent-encoded path, so the route is given in that form: the
  // three UTF-8 bytes of the first character, then %20 for the space.
  route("8/%E5%90%8D%201.xml", "named");
  shipVersion(6);
  auto* updater = makeUpdater();
  updater->holdRequests = true;
  updater->onVersionMessage(versionAnswer(9).get());
  ASSERT_EQ(updater->held.size(), 3u);
  updater->holdRequests = false;
  // Each index is waited for before the next is sent, which fixes the order of arrival as 9, 7, 8.
  // The highest version comes first here, so an updater that let the last index win would take
  // "a.xml" from 7.
  for (const char* tail : {"9/Index.xml", "7/Index.xml", "8/Index.xml"}) {
    const size_t served = m_server.requestsServed();
    updater->sendHeld(tail);
    ASSERT_TRUE(runUntil([&] { return m_server.requestsServed() > served; })) << tail;
  }
  ASSERT_TRUE(runUntil([&] { return m_finished == 1; }));

  // The percentage is cut down, not rounded: one file of three gives 33 and two give 66.
  EXPECT_EQ(m_statuses, (std::vector<std::string>{"正在获取版本配置", "正在更新:0%", "正在更新:33%", "正在更新:66%",
                                                  "正在更新:100%", "更新完成", ""}));
  EXPECT_EQ(readFixtureFile(downloaded("Config/a.xml")), "a of 9");
  EXPECT_EQ(readFixtureFile(downloaded("Config/b.xml")), "b of 7");
  EXPECT_EQ(readFixtureFile(downloaded("Config/名 1.xml")), "named");
  auto paths = m_server.requestedPaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), kRoot + "7/a.xml"), 0);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), kRoot + "9/a.xml"), 1);
  EXPECT_EQ(paths.size(), 6u);

  auto version = platform::loadDictionaryFromFile(downloaded("Version.xml"));
  ASSERT_TRUE(version);
  EXPECT_EQ(version->valueForKey("version")->intValue(), 9);
  EXPECT_EQ(storedInt("version"), 9);
  auto complete = platform::loadDictionaryFromFile(downloaded("complete.xml"));
  ASSERT_TRUE(complete && complete->dictionaryForKey("completed"));
  EXPECT_EQ(complete->dictionaryForKey("completed")->allKeys(), (std::vector<std::string>{"a.xml", "b.xml", "名 1.xml"}));
  EXPECT_TRUE(exists(downloaded("tmp7.xml")) && exists(downloaded("tmp9.xml")));
  EXPECT_FALSE(exists(downloaded("Config/a.xml.part")));

  // The next start sees the downloaded version.
  updater->removeFromParent();
  // The downloaded 9 beats the shipped 6, so the folder is kept and its version is used.
  EXPECT_EQ(makeUpdater()->getLocalVersion(), 9);
}

TEST_F(UpdaterTest, FourFilesReportEveryQuarter) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"1.xml", "2.xml", "3.xml", "4.xml"}) {
    files.emplace_back(name, "Config");
    route(std::string("6/") + name, name);
  }
  route("6/Index.xml", index("42", files));
  testing_support::LogCapture logs;
  auto* updater = makeUpdater();
  updater->onVersionMessage(versionAnswer(6).get());
  ASSERT_TRUE(runUntil([&] { return m_finished == 1; }));
  EXPECT_EQ(m_statuses, (std::vector<std::string>{"正在获取版本配置", "正在更新:0%", "正在更新:25%", "正在更新:50%",
                                                  "正在更新:75%", "正在更新:100%", "更新完成", ""}));
  // The completed-files record is kept in memory and written once, not read and rewritten per file.
  const auto lines = logs.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("write to completed File") != std::string::npos; }),
            1);
  auto complete = platform::loadDictionaryFromFile(downloaded("complete.xml"));
  ASSERT_TRUE(complete && complete->dictionaryForKey("completed"));
  EXPECT_EQ(complete->dictionaryForKey("completed")->count(), 4u);
}

TEST_F(UpdaterTest, MissingFilesAndIndexesStopTheUpdateWithTheirText) {
  struct Case {
    std::string missing;
    std::string text;
  };
  for (const Case& c : {Case{"6/a.xml", "更新失败，下载数据失败"}, Case{"6/Index.xml", "获取版本配置失败"}}) {
    SCOPED_TRACE(c.missing);
    route("6/Index.xml", index("42", {{"a.xml", "Config"}}));
    route("6/a.xml", "a");
    // Replaces one of the two good routes set just above. The next case sets both again, so the
    // 404 does not carry over.
    route(c.missing, "gone", 404);
    m_statuses.clear();
    int errors = 0;
    auto* updater = makeUpdater();
    updater->m_ErrorCallback = [&] { ++errors; };
    updater->onVersionMessage(versionAnswer(6).get());
    ASSERT_TRUE(runUntilState(updater, Upgrade::State::Failed));
    EXPECT_EQ(updater->getStatusText(), c.text);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(m_finished, 0);
    EXPECT_FALSE(exists(downloaded("Version.xml")));
    // A stored 6 after a failure would claim an update that did not happen.
    EXPECT_NE(storedInt("version"), 6);
    // The error callback holds a reference to this pass's counter, so the updater leaves the scene
    // before the counter goes out of scope.
    updater->removeFromParent();
  }
}

TEST_F(UpdaterTest, NamesThatLeaveTheDownloadFolderAreRefusedAndNeverRequested) {
  // Covers a leading and an inner step to the parent folder, an absolute path, a backslash, an
  // empty name, a control character and a bare "..".
  for (const char* name : {"../evil.xml", "a/../../evil.xml", "/etc/evil.xml", "a\\evil.xml", "", "a\x01.xml", ".."}) {
    EXPECT_FALSE(Upgrade::isSafeName(name)) << name;
  }
  // Two dots matter just as a whole path segment, so "a..b.xml" is a plain name and passes.
  for (const char* name : {"a.xml", "Config", "sub/a.xml", "名 1.xml", "a..b.xml"}) EXPECT_TRUE(Upgrade::isSafeName(name)) << name;
  // The slash stays as the separator between segments, while space, plus and percent are encoded.
  EXPECT_EQ(Upgrade::percentEncode("sub/名 1+%.xml"), "sub/%E5%90%8D%201%2B%25.xml");

  // The first entry has a bad name and the second a bad folder, so both parts must be checked. The
  // third is good and shows that the remaining files are still fetched.
  route("6/Index.xml", index("42", {{"../../evil.xml", "Config"}, {"ok.xml", "../.."}, {"good.xml", "Config"}}));
  route("6/good.xml", "good");
  auto* updater = makeUpdater();
  updater->onVersionMessage(versionAnswer(6).get());
  // The refusal counts as a file that could not be saved; the later good file then reports the
  // earlier failure as the download error (once its answer reached the main thread).
  ASSERT_TRUE(runUntil([&] {
    return m_server.requestsServed() == 2 && updater->getState() == Upgrade::State::Failed &&
           updater->getStatusText() == "更新失败，下载数据失败";
  }));
  EXPECT_NE(std::find(m_statuses.begin(), m_statuses.end(), "更新失败，保存数据失败"), m_statuses.end());
  EXPECT_EQ(m_finished, 0);
  EXPECT_EQ(m_server.requestedPaths(), (std::vector<std::string>{kRoot + "6/Index.xml", kRoot + "6/good.xml"}));
  // Where the first entry would land: two steps up from download/Config is the writable folder
  // itself.
  EXPECT_FALSE(exists(writable().path() + "evil.xml"));
  EXPECT_FALSE(exists(m_shipped.file("evil.xml")));
  EXPECT_FALSE(exists(writable().path() + "ok.xml"));
}

// A name whose save path needs a folder where a file is (shipped, downloaded or another file of
// the update), or a file where a folder is, is refused before it is requested: a folder made in
// the download folder would hide the table of that name at every later launch.
TEST_F(UpdaterTest, NamesThatTurnAFileIntoAFolderOrAFolderIntoAFileAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> content;
    std::vector<std::string> folders;  // made in the download folder before the index comes
    std::vector<std::string> noFolder;  // must not become folders
  };
  writeFixtureFile(m_shipped.file("Config/ActorType.xml"), "shipped table");
  // In the first case the save path is Config/ActorType.xml/x, so ActorType.xml would have to
  // become a folder in the download folder, ahead of the shipped table in the search order. The
  // second reaches the same path through the folder field. The third clashes within one index, and
  // the fourth finds a folder where the file should go.
  const Case cases[] = {
      {"a folder in place of a shipped file", {{"ActorType.xml/x", "Config"}}, {"Config"}, {"Config/ActorType.xml"}},
      {"a folder given as the file's folder", {{"x", "Config/ActorType.xml"}}, {}, {"Config/ActorType.xml"}},
      {"a file and a file inside it", {{"a.xml", "Config"}, {"a.xml/b.xml", "Config"}}, {}, {"Config/a.xml"}},
      {"a file in place of a downloaded folder", {{"c.xml", "Config"}}, {"Config/c.xml"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    route("6/Index.xml", index("42", c.content));
    m_statuses.clear();
    const size_t served = m_server.requestsServed();
    auto* updater = makeUpdater();
    // Made after the updater, because starting without a newer downloaded version empties the
    // download folder and would take these folders with it.
    for (const std::string& folder : c.folders) std::filesystem::create_directories(downloaded(folder));
    updater->onVersionMessage(versionAnswer(6).get());
    ASSERT_TRUE(runUntilState(updater, Upgrade::State::Failed));
    EXPECT_EQ(updater->getStatusText(), "更新失败，保存数据失败");
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(m_server.requestsServed(), served + 1) << "only the index is fetched";
    for (const std::string& path : c.noFolder) EXPECT_FALSE(std::filesystem::is_directory(downloaded(path))) << path;
    EXPECT_FALSE(exists(downloaded("Version.xml")));
    // The table of that name still reads as the shipped one.
    EXPECT_EQ(platform::FileUtils::getInstance()->getStringFromFile("Config/ActorType.xml").value_or(""),
              "shipped table");
    updater->removeFromParent();
  }
  // The check itself, for names the index could give together.
  const std::vector<std::string> sorted = {"Config/a.xml", "Config/a.xml/b.xml", "Config/d.xml", "Other/e.xml"};
  EXPECT_TRUE(Upgrade::clashesWithOtherItems("Config/a.xml", sorted));
  EXPECT_TRUE(Upgrade::clashesWithOtherItems("Config/a.xml/b.xml", sorted));
  EXPECT_FALSE(Upgrade::clashesWithOtherItems("Config/d.xml", sorted));
  // "Config/a.xm" begins the text of two entries but is no parent folder of either; a clash needs
  // a slash right after the shared part.
  EXPECT_FALSE(Upgrade::clashesWithOtherItems("Config/a.xm", sorted));
  // Slashes at both ends are dropped and doubled ones joined, so different spellings of one path
  // compare as equal.
  EXPECT_EQ(Upgrade::normalSavePath("/Config//a.xml/"), "Config/a.xml");
}

TEST_F(UpdaterTest, ASecondVersionAnswerStartsNoSecondUpdate) {
  route("6/Index.xml", index("42", {{"a.xml", "Config"}}));
  route("6/a.xml", "a");
  // Version 7 is fully announced on the server, so a second update that did start would show up as
  // further requests.
  route("7/Index.xml", index("42", {{"b.xml", "Config"}}));
  m_link.connected = 1;  // a link that queues without a socket, so the handler goes in
  auto* updater = makeUpdater();
  ASSERT_EQ(updater->getState(), Upgrade::State::WaitingForVersion);
  // Sent through the scene's receiver, not to onVersionMessage directly, so the handler the
  // updater registered is what is tested. After the first answer the second must find nothing to
  // start.
  m_scene->recv(versionAnswer(6).get());
  m_scene->recv(versionAnswer(7).get());
  ASSERT_TRUE(runUntil([&] { return m_finished == 1; }));
  EXPECT_EQ(updater->getNewVersion(), 6);
  // The index and the one file of version 6.
  EXPECT_EQ(m_server.requestsServed(), 2u);
}

TEST_F(UpdaterTest, VersionAnswerDecidesOldClientPrePublicationAndNotice) {
  {
    auto* updater = makeUpdater();
    // The second argument is the client version the gateway expects: 9 is above the client's own
    // 8, so the update stops with a box.
    updater->onVersionMessage(versionAnswer(9, 9).get());
    EXPECT_TRUE(GlobalData::IsOldVersion);
    EXPECT_EQ(updater->getStatusText(), "客户端版本太旧，请先更新客户端");
    ASSERT_EQ(platform::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::recordedMessageBoxes()[0].text, "客户端版本太旧，请先更新客户端");
    EXPECT_EQ(storedInt("LastClientVersion"), 8);
    updater->removeFromParent();
  }
  struct Case {
    int16_t clientVersion;
    int8_t serverType;
    std::string notice;
    bool prePublish;
    std::string platforms;
    std::vector<std::string> boxes;
    bool goesOn;
  };
  // A notice splits at "+" into box text, a flag and the platform list. "Hello+1+342;542" shows
  // "Hello" and goes on, while a 0 in the middle shows it and stops. Without a "+" the whole text
  // is the platform list and no box opens. Pre-publication holds when the server's client version
  // is below 8 (first case) or its server type is 0 (second case).
  for (const Case& c : {Case{7, 1, "A", true, "A", {}, true},
                        Case{8, 0, "Hello+1+342;542", true, "342;542", {"Hello"}, true},
                        Case{8, 1, "Hello+0+342", false, "342", {"Hello"}, false},
                        Case{8, 1, "Hello+0", false, "", {"Hello"}, false},
                        Case{8, 1, "", false, "", {}, true}}) {
    SCOPED_TRACE(c.notice);
    // These flags and records outlast a pass: the true left by the second case would otherwise
    // spoil the third, which expects false.
    GlobalData::IsPrePublish = false;
    platform::clearRecordedMessageBoxes();
    m_finished = 0;
    auto* updater = makeUpdater();
    // Version 5 is already shipped, so going on shows as an immediate finish, with no routes or
    // frames needed.
    updater->onVersionMessage(versionAnswer(5, c.clientVersion, c.notice, c.serverType).get());
    EXPECT_EQ(GlobalData::IsPrePublish, c.prePublish);
    EXPECT_EQ(GlobalData::showCopyrightPlatforms, c.platforms);
    std::vector<std::string> boxes;
    for (const auto& box : platform::recordedMessageBoxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(m_finished, c.goesOn ? 1 : 0);
    updater->removeFromParent();
  }
  EXPECT_EQ(m_server.requestsServed(), 0u);
}

TEST_F(UpdaterTest, ComingOnScreenAsksTheChannelAndSendsTheVersionCheck) {
  m_link.connected = 1;  // a link that queues without a socket
  GlobalData::channelID = "3";
  auto* updater = makeUpdater();
  engine.frame();
  EXPECT_EQ(m_side->callsTo("getChannelId").size(), 1u);
  EXPECT_EQ(m_link.queuedIds(), (std::vector<int32_t>{ReqCheckVersionMessage::_ID}));
  EXPECT_EQ(updater->getState(), Upgrade::State::WaitingForVersion);

  // Without a channel id nothing is sent; without a link and no reconnection it stops.
  updater->removeFromParent();
  GlobalData::channelID.clear();
  makeUpdater();
  engine.frame();
  // The queue still holds the single check of the first updater, so the one without a channel id
  // added nothing.
  EXPECT_EQ(m_link.queuedIds().size(), 1u);
  // The link is down and has no peer set, so the reconnection has nothing to connect to and fails.
  m_link.connected = 0;
  testing_support::LogCapture logs;
  auto* stopped = makeUpdater();
  EXPECT_EQ(stopped->getState(), Upgrade::State::Connecting);
  EXPECT_TRUE(runUntilState(stopped, Upgrade::State::Stopped));
  EXPECT_TRUE(logs.contains("login server not connection.reconnection failed"));
}


// Coming on screen with the link down asks for the reconnection and returns while a connect that
// is never answered is under way; its outcome, failed or up, acts only on a frame.
TEST_F(UpdaterTest, ComingOnScreenWithTheLinkDownNeverWaitsForTheReconnection) {
  // Its connect stays pending, which keeps the attempt open until the test closes it.
  net_test::SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  GlobalData::channelID = "3";
  m_link.setPeer("127.0.0.1", silent.port, 2);
  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  auto* updater = makeUpdater();
  // A makeUpdater() that waited for the connect would take the full timeout, so returning sooner
  // shows that the attempt runs elsewhere.
  EXPECT_LT(Clock::now() - before, m_link.timing().connectTimeout);
  EXPECT_EQ(updater->getState(), Upgrade::State::Connecting);
  EXPECT_TRUE(m_side->callsTo("getChannelId").empty());
  int reconnectFailed = 0;
  // Setting this after makeUpdater() is early enough, because the outcome is acted on during a
  // frame and none has run yet.
  updater->m_ReconnectFailedCallback = [&reconnectFailed] { ++reconnectFailed; };
  // Gives the pending attempt real time to go wrong before the frame, which must still find it
  // under way.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine.frame();
  EXPECT_EQ(updater->getState(), Upgrade::State::Connecting);
  // A close ends the attempt; the updater stops on the frame that brings the failure.
  m_link.closeConnect();
  ASSERT_TRUE(runUntilState(updater, Upgrade::State::Stopped));
  // The extra frames in runUntil would expose a second call.
  EXPECT_EQ(reconnectFailed, 1);
  EXPECT_TRUE(m_side->callsTo("getChannelId").empty());
  updater->removeFromParent();

  // A gateway that answers: the version check goes out on the new connection.
  testing_support::LoopbackPeer gateway;
  // The same link is pointed at a peer that answers, so it must be able to connect again after the
  // closed attempt.
  m_link.setPeer(gateway.host(), gateway.port(), gateway.family());
  auto* up = makeUpdater();
  EXPECT_EQ(up->getState(), Upgrade::State::Connecting);
  ASSERT_TRUE(gateway.waitForConnections(1));
  ASSERT_TRUE(runUntilState(up, Upgrade::State::WaitingForVersion));
  // No call was made during the failed attempt, so this one belongs to the new connection.
  EXPECT_EQ(m_side->callsTo("getChannelId").size(), 1u);
  ASSERT_TRUE(runUntil([this] { return m_link.queuedIds() == std::vector<int32_t>{ReqCheckVersionMessage::_ID}; }));
}

}  // namespace
