#include "ClientHost.h"

#include <stdlib.h>

#include <cstdarg>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "HeadlessPlayer.h"
#include "HostJavaSide.h"
#include "PlayScript.h"
#include "TourChecker.h"
#include "app/AppDelegate.h"
#include "core/AppSettings.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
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

// A frame a player would see stutter: two display refreshes.
constexpr double kSlowFrameSeconds = 1.0 / 30.0;

// The main loop's own time per frame (the sleep to the next frame left out).
struct FrameRecord {
  int count = 0;
  int slow = 0;
  double longest = 0.0;
  double longestAt = 0.0;
  std::string longestOn = "(no scene)";

  void add(double seconds, double at, const platform::Scene* scene) {
    ++count;
    if (seconds > kSlowFrameSeconds) ++slow;
    if (seconds <= longest) return;
    longest = seconds;
    longestAt = at;
    longestOn = scene != nullptr ? scene->getTypeName() : "(a transition)";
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

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kFrameWidth = 720.0f;
constexpr float kFrameHeight = 1280.0f;

// The running scene once it has finished entering: it runs and no transition is left.
platform::Scene* arrivedScene(platform::Director* director) {
  platform::Scene* scene = director->getRunningScene();
  if (scene == nullptr || dynamic_cast<platform::TransitionScene*>(scene) != nullptr) return nullptr;
  return scene;
}

std::string joinScenes(const std::vector<std::string>& scenes) {
  std::string text;
  for (const std::string& scene : scenes) text += (text.empty() ? "" : " -> ") + scene;
  return text.empty() ? "(none)" : text;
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
  platform::FileUtils* files = platform::FileUtils::getInstance();
  files->setDefaultResourceRootPath(assets);
  files->setWritablePath(writable);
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
  ScriptedPlayer::Snapshot snapshot;
  if (!m_options.snapshotDir.empty() && playing) {
    renderer = std::make_unique<platform::SnapshotRenderer>();
    const std::string folder = m_options.snapshotDir;
    snapshot = [this, &renderer, folder](const std::string& name) {
      std::error_code failure;
      std::filesystem::create_directories(folder, failure);
      const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
      if (failure || !renderer->renderRunningSceneToFile(path)) return false;
      m_snapshotsWritten.push_back(path);
      return true;
    };
  }
  HeadlessPlayer player;
  ScriptedPlayer scripted(std::move(script), snapshot, [this](const std::string& line) { printf("%s\n", line.c_str()); });
  scripted.setAnswers(m_options.answers);
  std::unique_ptr<TourChecker> checker;
  if (playing && m_options.check) {
    checker = std::make_unique<TourChecker>(m_options.serverLog, m_options.answers == "refuse",
                                            [this](const std::string& line) { printf("%s\n", line.c_str()); }, known);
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
  auto nextFrame = std::chrono::steady_clock::now();
  FrameRecord frames;

  while (launched) {
    if (recorder) recorder->afterFrame();
    const double now = clock.now();
    platform::Scene* scene = arrivedScene(director);
    if (scene != nullptr && scene != lastArrived) {
      lastArrived = scene;
      arrivedAt = now;
      const std::string name = scene->getTypeName();
      m_scenes.push_back(name);
      printf("scene: %s at %.2f s\n", name.c_str(), now);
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
    if (now >= m_options.maxSeconds) {
      timedOut = stopAtScenes || playing;
      break;
    }
    nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    const auto wallNow = std::chrono::steady_clock::now();
    // After a long frame the loop catches up instead of racing through the missed frames.
    if (nextFrame < wallNow) nextFrame = wallNow;
    std::this_thread::sleep_until(nextFrame);
    const auto frameStart = std::chrono::steady_clock::now();
    director->mainLoop(static_cast<float>(clock.tick()));
    frames.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(), now,
               director->getRunningScene());
    if (director->isEnded()) {
      if (checker && scripted.started()) checker->onApplicationEnded(clock.now());
      printf("wuxia-client: the application ended\n");
      break;
    }
  }

  printf("scenes: %s\n", joinScenes(m_scenes).c_str());
  printf("frames: %d, longest %.1f ms at %.2f s on %s, %d over %.0f ms\n", frames.count, frames.longest * 1000.0,
         frames.longestAt, frames.longestOn.c_str(), frames.slow, kSlowFrameSeconds * 1000.0);
  const ResidentMemory memory = residentMemory();
  if (memory.currentKiB >= 0) {
    printf("memory: resident %.1f MiB, peak %.1f MiB\n", memory.currentKiB / 1024.0, memory.peakKiB / 1024.0);
  }
  if (timedOut && playing) {
    printf("wuxia-client: timed out after %.0f s %s\n", m_options.maxSeconds,
           scripted.started() ? ("at play step " + std::to_string(scripted.currentStep())).c_str()
                              : ("waiting for " + scripted.script().start + " to start the play script").c_str());
  } else if (timedOut) {
    printf("wuxia-client: timed out after %.0f s waiting for %s\n", m_options.maxSeconds, waitingFor.front().c_str());
  }
  // The screen a step failed on, to see why.
  if ((playFailed || timedOut) && snapshot && scripted.started()) {
    snapshot("failed-step-" + std::to_string(scripted.currentStep()));
  }
  if (m_options.dump) {
    platform::Scene* running = director->getRunningScene();
    printf("dump of %s:\n%s", running != nullptr ? running->getTypeName().c_str() : "(no scene)",
           running != nullptr ? platform::dumpNodeTree(running).c_str() : "");
  }
  if (recorder) {
    recorder->finish();
    printf("snapshots: %zu in %s\n", recorder->files().size(), recorder->folder().c_str());
    recorder.reset();
    platform::releaseSnapshotFonts();
  }
  if (renderer) {
    printf("snapshots: %zu in %s\n", m_snapshotsWritten.size(), m_options.snapshotDir.c_str());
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
  if (!m_tempWritable.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_tempWritable, ignored);
  }
  if (!launched) {
    std::fprintf(stderr, "wuxia-client: the application did not launch\n");
    return kSetupFailed;
  }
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
