#include "ClientHost.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "HeadlessPlayer.h"
#include "HostJavaSide.h"
#include "PlayScript.h"
#include "TourChecker.h"
#include "app/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/NodeDump.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"
#include "platform/files/FileUtils.h"
#include "platform/render/SnapshotRecorder.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

#ifndef WUXIA_DEFAULT_ASSETS_DIR
#define WUXIA_DEFAULT_ASSETS_DIR "assets"
#endif

namespace {

// A frame that misses the next display refresh, and one a player would see stutter (two).
constexpr double kLateFrameSeconds = 1.0 / 60.0;
constexpr double kSlowFrameSeconds = 1.0 / 30.0;

// The main loop's own time per frame: the players' touches and keys and the director's frame (the
// sleep to the next frame and the host's snapshots left out).
struct FrameRecord {
  int count = 0;
  int late = 0;
  int slow = 0;
  double longest = 0.0;
  double longestAt = 0.0;
  std::string longestOn = "(no scene)";
  size_t longestStep = 0;  // the play step under way then; 0 before the script starts

  void add(double seconds, double at, const platform::Scene* scene, size_t step) {
    ++count;
    if (seconds > kLateFrameSeconds) ++late;
    if (seconds > kSlowFrameSeconds) ++slow;
    if (seconds <= longest) return;
    longest = seconds;
    longestAt = at;
    longestOn = scene != nullptr ? scene->getTypeName() : "(a transition)";
    longestStep = step;
  }

  std::string describe() const {
    char text[256];
    std::snprintf(text, sizeof text, "frames: %d, longest %.1f ms at %.2f s on %s%s, %d over %.1f ms, %d over %.0f ms",
                  count, longest * 1000.0, longestAt, longestOn.c_str(),
                  longestStep > 0 ? (" (play step " + std::to_string(longestStep) + ")").c_str() : "", late,
                  kLateFrameSeconds * 1000.0, slow, kSlowFrameSeconds * 1000.0);
    return text;
  }
};

struct ResidentMemory {
  long currentKiB = -1;
  long peakKiB = -1;
};

// This process's resident set now and at its peak, from /proc; -1 where it cannot be read.
ResidentMemory residentMemory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) memory.currentKiB = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.rfind("VmHWM:", 0) == 0) memory.peakKiB = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return memory;
}

std::string describeMemory(const char* where) {
  const ResidentMemory memory = residentMemory();
  if (memory.currentKiB < 0) return std::string();
  char text[128];
  std::snprintf(text, sizeof text, "memory: resident %.1f MiB, peak %.1f MiB%s", memory.currentKiB / 1024.0,
                memory.peakKiB / 1024.0, where);
  return text;
}

// What the link logs when a socket fails; the rest of the line is the reason.
const char* const kSocketErrorPrefix = "socket错误: ";

// Log lines go on to standard error (the log file); the link's failures are also kept for the
// main thread to print as they happen. Any thread logs.
class LinkFailureWatch {
 public:
  void note(const std::string& line) {
    if (line.rfind(kSocketErrorPrefix, 0) != 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(line.substr(std::char_traits<char>::length(kSocketErrorPrefix)));
  }
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> taken;
    taken.swap(m_pending);
    return taken;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_pending;
};

std::string wholeSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f s", seconds);
  return text;
}

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kFrameWidth = 720.0f;
constexpr float kFrameHeight = 1280.0f;

// The running scene once it has finished entering: it runs and no transition is left.
platform::Scene* arrivedScene(platform::Director* director) {
  platform::Scene* scene = director->getRunningScene();
  if (scene == nullptr || dynamic_cast<platform::TransitionScene*>(scene) != nullptr) return nullptr;
  return scene;
}

// "A -> B -> C", wrapped before 100 columns with the later lines indented.
std::string joinScenes(const std::vector<std::string>& scenes) {
  constexpr size_t kWidth = 100;
  if (scenes.empty()) return "(none)";
  std::string text;
  size_t column = std::char_traits<char>::length("scenes: ");
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string item = scenes[i] + (i + 1 < scenes.size() ? " ->" : "");
    if (i > 0 && column + 1 + item.size() > kWidth) {
      text += "\n   ";
      column = 3;
    }
    if (i > 0) {
      text += ' ';
      ++column;
    }
    text += item;
    column += item.size();
  }
  return text;
}

}  // namespace

void ClientHost::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(m_out, format, args);
  va_end(args);
  std::fflush(m_out);
}

void ClientHost::printNewAnalytics() {
  const std::vector<platform::umeng::MobClickCpp::Record> records = platform::umeng::MobClickCpp::records();
  for (; m_analyticsPrinted < records.size(); ++m_analyticsPrinted) {
    const auto& record = records[m_analyticsPrinted];
    std::string line = "analytics: " + record.call + "(";
    for (size_t i = 0; i < record.args.size(); ++i) line += (i > 0 ? ", " : "") + record.args[i];
    for (const auto& attribute : record.attributes) line += ", " + attribute.first + "=" + attribute.second;
    printf("%s)\n", line.c_str());
  }
}

bool ClientHost::setUpFiles(std::string& error) {
  namespace fs = std::filesystem;
  std::string assets = m_options.assetsDir.empty() ? WUXIA_DEFAULT_ASSETS_DIR : m_options.assetsDir;
  std::error_code failure;
  if (!fs::is_directory(assets, failure)) {
    error = "no assets folder at " + assets;
    return false;
  }
  assets = fs::absolute(assets, failure).string();
  std::string writable = m_options.writableDir;
  if (writable.empty()) {
    const fs::path base = fs::temp_directory_path(failure);
    std::string pattern = (base.empty() ? fs::path("/tmp") : base).string() + "/wuxia-client-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary writable folder";
      return false;
    }
    m_tempWritable = pattern;
    writable = pattern;
  } else {
    fs::create_directories(writable, failure);
    if (!fs::is_directory(writable, failure)) {
      error = "cannot use the writable folder " + writable;
      return false;
    }
    writable = fs::absolute(writable, failure).string();
  }
  // Without its tables the client would run on empty ones; an update may have put one in the
  // writable folder.
  std::string missing;
  size_t missingCount = 0;
  for (const char* table : GlobalData::tableFiles()) {
    if (fs::is_regular_file(fs::path(assets) / table, failure) || fs::is_regular_file(fs::path(writable) / table, failure)) {
      continue;
    }
    missing += (missing.empty() ? "" : ", ") + std::string(table);
    ++missingCount;
  }
  if (missingCount > 0) {
    error = "the assets folder " + assets + " lacks " + std::to_string(missingCount) + " of the " +
            std::to_string(GlobalData::tableFiles().size()) + " tables: " + missing;
    return false;
  }
  if (!m_options.snapshotDir.empty() && !canWriteInto(m_options.snapshotDir, error)) {
    error = "cannot write snapshots to " + m_options.snapshotDir + ": " + error;
    return false;
  }
  platform::FileUtils* files = platform::FileUtils::getInstance();
  files->setDefaultResourceRootPath(assets);
  files->setWritablePath(writable);
  return true;
}

bool ClientHost::canWriteInto(const std::string& folder, std::string& reason) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    reason = failure.message();
    return false;
  }
  std::string probe = (std::filesystem::path(folder) / ".wuxia-client-XXXXXX").string();
  const int descriptor = mkstemp(probe.data());
  if (descriptor < 0) {
    reason = std::strerror(errno);
    return false;
  }
  close(descriptor);
  std::filesystem::remove(probe, failure);
  return true;
}

int ClientHost::run() {
  std::string error;
  PlayScript script;
  const bool playing = !m_options.playFile.empty();
  if (playing && !loadPlayScript(m_options.playFile, script, error)) {
    std::fprintf(stderr, "wuxia-client: %s\n", error.c_str());
    return kSetupFailed;
  }
  std::vector<std::string> known;
  if (!m_options.knownBreaches.empty() && !TourChecker::readKnown(m_options.knownBreaches, known)) {
    std::fprintf(stderr, "wuxia-client: cannot read %s\n", m_options.knownBreaches.c_str());
    return kSetupFailed;
  }
  if (!setUpFiles(error)) {
    std::fprintf(stderr, "wuxia-client: %s\n", error.c_str());
    return kSetupFailed;
  }
  if (!m_options.headless) printf("wuxia-client: this build has no window; running headless\n");

  LinkFailureWatch linkFailures;
  platform::setLogSink([&linkFailures](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    linkFailures.note(line);
  });

  AppSettings::GatewayHost = m_options.gatewayHost;
  AppSettings::GatewayPort = m_options.gatewayPort;
  AppSettings::ResourceHost = m_options.resourceHost;
  AppSettings::ResourcePort = m_options.resourcePort;

  auto javaSide = std::make_shared<HostJavaSide>(
      HostJavaSide::Login{m_options.channel, m_options.openId, m_options.authCode}, m_out);
  platform::JniHelper::setJavaSide(javaSide);
  // Without the game's art every missing frame becomes a placeholder, so each screen lays out.
  platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);

  platform::Director* director = platform::Director::getInstance();
  director->setFrameSize(platform::Size(kFrameWidth, kFrameHeight));
  // The activity tells the library its channel as it starts, before the first frame.
  javaSide->announceChannel();

  // A script names its own snapshots; without one, every arrival gets one.
  std::unique_ptr<platform::SnapshotRecorder> recorder;
  std::unique_ptr<platform::SnapshotRenderer> renderer;
  if (!m_options.snapshotDir.empty() && !playing) {
    recorder = std::make_unique<platform::SnapshotRecorder>(m_options.snapshotDir);
  }
  // Pictures are the host's own work, not the game's: their time is kept out of the frame record.
  double snapshotSeconds = 0.0;
  ScriptedPlayer::Snapshot snapshot;
  if (!m_options.snapshotDir.empty() && playing) {
    renderer = std::make_unique<platform::SnapshotRenderer>();
    const std::string folder = m_options.snapshotDir;
    snapshot = [this, &renderer, &snapshotSeconds, folder](const std::string& name) {
      const auto start = std::chrono::steady_clock::now();
      std::error_code failure;
      std::filesystem::create_directories(folder, failure);
      const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
      const bool written = !failure && renderer->renderRunningSceneToFile(path);
      if (written) m_snapshotsWritten.push_back(path);
      // The picture's cairo and pango blocks are freed by now; the pages they leave free inside
      // the heap go back to the system instead of staying resident until the heap's top frees.
      malloc_trim(0);
      snapshotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      return written;
    };
  }
  HeadlessPlayer player;
  // The play steps and the checker's lines go to the log too, among the lines they explain.
  ScriptedPlayer scripted(std::move(script), snapshot, [this](const std::string& line) { report(line); });
  scripted.setAnswers(m_options.answers);
  std::unique_ptr<TourChecker> checker;
  if (playing && m_options.check) {
    checker = std::make_unique<TourChecker>(m_options.serverLog, m_options.answers == "refuse",
                                            [this](const std::string& line) { report(line); }, known);
    scripted.setChecker(checker.get());
  }

  auto app = std::make_unique<AppDelegate>();
  app->initGLContextAttrs();
  platform::RealClock clock;
  const bool launched = app->applicationDidFinishLaunching();

  std::vector<std::string> waitingFor = m_options.untilScenes;
  // A script decides when the run ends.
  const bool stopAtScenes = !waitingFor.empty() && !playing;
  const platform::Scene* lastArrived = nullptr;
  double arrivedAt = 0.0;
  bool reached = false;
  bool timedOut = false;
  bool playFailed = false;
  bool hubMemoryPrinted = false;
  // The message boxes put up since the scene on screen arrived are still open: nobody closes them.
  size_t boxesBeforeScene = 0;
  bool linkEverUp = false;
  bool serverUnreachable = false;
  std::string linkFailure;
  auto nextFrame = std::chrono::steady_clock::now();
  FrameRecord frames;

  while (launched) {
    if (recorder) recorder->afterFrame();
    const auto workStart = std::chrono::steady_clock::now();
    snapshotSeconds = 0.0;
    const double now = clock.now();
    platform::Scene* scene = arrivedScene(director);
    if (scene != nullptr && scene != lastArrived) {
      lastArrived = scene;
      arrivedAt = now;
      boxesBeforeScene = platform::recordedMessageBoxes().size();
      const std::string name = scene->getTypeName();
      m_scenes.push_back(name);
      printf("scene: %s at %.2f s\n", name.c_str(), now);
      if (playing && !hubMemoryPrinted && name == "MainScene") {
        hubMemoryPrinted = true;
        const std::string memory = describeMemory(" at the hub");
        if (!memory.empty()) report(memory);
      }
      if (!waitingFor.empty() && waitingFor.front() == name) waitingFor.erase(waitingFor.begin());
      if (stopAtScenes && waitingFor.empty()) {
        reached = true;
        break;
      }
    }
    // The login player walks the way in; once the script has begun, it alone plays.
    if (m_options.player && !scripted.started()) {
      const std::string pressed = player.onFrame(scene, now - arrivedAt);
      if (!pressed.empty()) {
        printf("player: %s on %s at %.2f s\n", pressed.c_str(), scene->getTypeName().c_str(), now);
      }
    }
    if (playing) {
      if (checker && scripted.started()) checker->onFrame(scene, now, scripted.currentStepName());
      scripted.onFrame(scene, now - arrivedAt, now);
      if (scripted.finished()) {
        reached = true;
        break;
      }
      if (scripted.failed()) {
        playFailed = true;
        break;
      }
    }
    printNewAnalytics();
    for (const std::string& reason : linkFailures.take()) {
      linkFailure = reason;
      printf("link: %s at %.2f s\n", reason.c_str(), now);
    }
    linkEverUp = linkEverUp || SocketThread::getInstance()->connected.load() != 0;
    if (printNewMessageBoxes(now) && !linkEverUp) {
      // The client has told the player it cannot reach the server; nothing more will come.
      serverUnreachable = true;
      break;
    }
    if (now >= m_options.maxSeconds) {
      timedOut = stopAtScenes || playing;
      break;
    }
    const auto workEnd = std::chrono::steady_clock::now();
    nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    const auto wallNow = std::chrono::steady_clock::now();
    // After a long frame the loop catches up instead of racing through the missed frames.
    if (nextFrame < wallNow) nextFrame = wallNow;
    std::this_thread::sleep_until(nextFrame);
    const auto frameStart = std::chrono::steady_clock::now();
    director->mainLoop(static_cast<float>(clock.tick()));
    const double frameSeconds = std::chrono::duration<double>(workEnd - workStart).count() - snapshotSeconds +
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    frames.add(frameSeconds, now, director->getRunningScene(), scripted.currentStep());
    if (director->isEnded()) {
      if (checker && scripted.started()) checker->onApplicationEnded(clock.now());
      printf("wuxia-client: the application ended\n");
      break;
    }
  }

  // The summary comes last, after what the application prints as it goes down.
  std::vector<std::string> summary;
  summary.push_back("scenes: " + joinScenes(m_scenes));
  summary.push_back(frames.describe());
  summary.push_back(describeMemory(""));
  if (summary.back().empty()) summary.pop_back();
  if (serverUnreachable) {
    summary.push_back("wuxia-client: the server at " + m_options.gatewayHost + ":" + std::to_string(m_options.gatewayPort) +
                      " was not reached" + (linkFailure.empty() ? std::string() : " (" + linkFailure + ")"));
  } else if (timedOut && playing) {
    summary.push_back("wuxia-client: timed out after " + wholeSeconds(m_options.maxSeconds) + " " +
                      (scripted.started() ? "at play step " + std::to_string(scripted.currentStep())
                                          : "waiting for " + scripted.script().start + " to start the play script"));
  } else if (timedOut) {
    summary.push_back("wuxia-client: timed out after " + wholeSeconds(m_options.maxSeconds) + " waiting for " +
                      waitingFor.front());
  }
  const std::vector<platform::MessageBoxRecord>& boxes = platform::recordedMessageBoxes();
  const std::vector<platform::MessageBoxRecord> openBoxes(boxes.begin() + static_cast<std::ptrdiff_t>(std::min(boxesBeforeScene, boxes.size())),
                                                          boxes.end());
  // The screen a step failed on, to see why.
  if ((playFailed || timedOut || serverUnreachable) && snapshot && scripted.started()) {
    renderer->setMessageBoxes(openBoxes);
    snapshot("failed-step-" + std::to_string(scripted.currentStep()));
  }
  if (m_options.dump) {
    platform::Scene* running = director->getRunningScene();
    std::string dump = "dump of " + std::string(running != nullptr ? running->getTypeName() : "(no scene)") + ":";
    if (running != nullptr) dump += "\n" + platform::dumpNodeTree(running);
    if (!dump.empty() && dump.back() == '\n') dump.pop_back();
    summary.push_back(dump);
  }
  if (recorder) {
    recorder->finish(openBoxes);
    summary.push_back("snapshots: " + std::to_string(recorder->files().size()) + " in " + recorder->folder());
    recorder.reset();
    platform::releaseSnapshotFonts();
  }
  if (renderer) {
    summary.push_back("snapshots: " + std::to_string(m_snapshotsWritten.size()) + " in " + m_options.snapshotDir);
    renderer.reset();
    platform::releaseSnapshotFonts();
  }

  // The engine takes its scenes down before the application object goes; every thread that posts
  // to the director's scheduler (the application's and the texture worker) stops first.
  app->stopThreads();
  platform::TextureCache::destroyInstance();
  platform::Director::destroyInstance();
  app.reset();
  printNewAnalytics();
  platform::SpriteFrameCache::destroyInstance();
  platform::KeyValueStore::destroyInstance();
  platform::JniHelper::setJavaSide(nullptr);
  platform::setLogSink(nullptr);
  if (!m_tempWritable.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_tempWritable, ignored);
  }
  // The frame record and the memory line go to the log as well, for the runs read from it.
  for (const std::string& line : summary) {
    const bool logged = line.rfind("frames: ", 0) == 0 || line.rfind("memory: ", 0) == 0;
    if (logged) {
      report(line);
    } else {
      printf("%s\n", line.c_str());
    }
  }
  if (!launched) {
    std::fprintf(stderr, "wuxia-client: the application did not launch\n");
    return kSetupFailed;
  }
  if (serverUnreachable) return kServerUnreachable;
  if (playFailed) return kPlayFailed;
  if (checker) {
    printf("check: %zu steps, %zu skipped, %d refusals, %zu rules broken, %zu known\n",
           scripted.script().steps.size(), scripted.skipped(), checker->refusals(), checker->broken().size(),
           checker->knownSeen());
    if (!checker->broken().empty() && reached) return kCheckFailed;
  }
  if (playing) return reached ? kOk : kTimedOut;
  return reached || !stopAtScenes ? kOk : kTimedOut;
}

void ClientHost::report(const std::string& line) {
  printf("%s\n", line.c_str());
  platform::log("%s", line.c_str());
}

bool ClientHost::printNewMessageBoxes(double now) {
  const std::vector<platform::MessageBoxRecord>& boxes = platform::recordedMessageBoxes();
  const bool shown = m_boxesPrinted < boxes.size();
  for (; m_boxesPrinted < boxes.size(); ++m_boxesPrinted) {
    const platform::MessageBoxRecord& box = boxes[m_boxesPrinted];
    printf("message box: %s%s at %.2f s\n", box.title.empty() ? "" : ("\"" + box.title + "\" ").c_str(),
           box.text.c_str(), now);
  }
  return shown;
}
