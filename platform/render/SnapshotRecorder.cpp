/*
 * Decides when a scene deserves a picture and what its file is called. afterFrame() compares the
 * running scene with the last one it saw and ignores transitions; finish() takes whatever runs,
 * transitions included. Both go through write(), which numbers the files with one shared counter
 * and lists those that succeeded.
 */
#include "platform/render/SnapshotRecorder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"

namespace platform {

std::string snapshotSceneLabel(const Scene* scene) {
  if (scene == nullptr) return "none";
  std::string label = scene->getTypeName();
  if (label == "Scene" && !scene->getName().empty()) label = scene->getName();
  std::string safe;
  // Works byte by byte, so a multi-byte character can turn into several underscores. The unsigned
  // type matters, as isalnum is undefined for negative values other than EOF.
  for (unsigned char c : label) {
    safe += (std::isalnum(c) != 0 || c == '-' || c == '_') ? static_cast<char>(c) : '_';
  }
  return safe.empty() ? "Scene" : safe;
}

SnapshotRecorder::SnapshotRecorder(std::string folder, const SnapshotRenderer::Options& options)
    : m_folder(std::move(folder)), m_renderer(options) {
  if (!m_folder.empty() && m_folder.back() != '/') m_folder += '/';
}

bool SnapshotRecorder::afterFrame() {
  Director* director = Director::peekInstance();
  if (director == nullptr) return false;
  const Scene* scene = director->getRunningScene();
  // A transition still runs: its incoming scene has not finished entering yet.
  if (scene == nullptr || dynamic_cast<const TransitionScene*>(scene) != nullptr) return false;
  if (scene == m_lastScene) return false;
  // Remembered before writing, so a failed write is not tried again on every following frame.
  m_lastScene = scene;
  return write(scene, "");
}

bool SnapshotRecorder::finish(const std::vector<MessageBoxRecord>& openBoxes) {
  Director* director = Director::peekInstance();
  const Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
  if (scene == nullptr) return false;
  m_renderer.setMessageBoxes(openBoxes);
  const bool written = write(scene, "-stop");
  // The boxes belong to this one picture; clearing them keeps them out of later renders.
  m_renderer.setMessageBoxes({});
  return written;
}

bool SnapshotRecorder::write(const Scene* scene, const std::string& suffix) {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  if (error) {
    log("SnapshotRecorder: cannot create %s: %s", m_folder.c_str(), error.message().c_str());
    return false;
  }
  const TransitionScene* transition = dynamic_cast<const TransitionScene*>(scene);
  // Stopped in mid-transition, the file is named after the incoming scene, while the picture still
  // shows the transition itself.
  const Scene* named = transition != nullptr && transition->getInScene() != nullptr ? transition->getInScene() : scene;
  char number[16];
  // The number is used up even if rendering fails, which leaves a gap. Three digits are a minimum:
  // 7 gives "007-", 1000 gives "1000-".
  std::snprintf(number, sizeof number, "%03u-", ++m_count);
  const std::string path = m_folder + number + snapshotSceneLabel(named) + suffix + ".png";
  if (!m_renderer.renderToFile(scene, path)) return false;
  m_files.push_back(path);
  return true;
}

}  // namespace platform
