#pragma once

#include <string>
#include <vector>

#include "platform/render/SnapshotRenderer.h"

namespace platform {

class Scene;

// Writes a PNG of every scene as it finishes entering, and one more when the run stops, into a
// folder: "001-LoginScene.png", "002-HubScene.png", ..., "007-HubScene-stop.png". The desktop
// host's --snapshot DIR option drives it: call afterFrame() after runWithScene and after every
// Director::mainLoop, and finish() once when stopping (before the director is destroyed).
//
// A scene has finished entering when it is the running scene and no transition is left, so
// polling once a frame sees each arrival in the frame it happens (a scene popped back to counts
// again). Main thread only.
class SnapshotRecorder {
 public:
  explicit SnapshotRecorder(std::string folder,
                            const SnapshotRenderer::Options& options = SnapshotRenderer::Options());

  // Writes a snapshot when a scene finished entering since the last call; true when one was
  // written.
  bool afterFrame();
  // Writes the running scene as it is now (the "-stop" file), with the message boxes still open
  // over it; false when nothing runs or the write fails.
  bool finish(const std::vector<MessageBoxRecord>& openBoxes = {});

  const std::string& folder() const { return m_folder; }
  // Every file written so far, in order.
  const std::vector<std::string>& files() const { return m_files; }

 private:
  bool write(const Scene* scene, const std::string& suffix);

  std::string m_folder;
  SnapshotRenderer m_renderer;
  const Scene* m_lastScene = nullptr;
  unsigned m_count = 0;
  std::vector<std::string> m_files;
};

// The file-name part a scene is known by: its type, or its name when it is a plain Scene with one;
// only letters, digits, '-' and '_'.
std::string snapshotSceneLabel(const Scene* scene);

}  // namespace platform
