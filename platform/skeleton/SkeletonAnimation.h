#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Node.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

// A skeleton on screen, playing named animations on numbered tracks. Nothing is drawn; the node
// keeps the animation state a real runtime would and fires its listeners as time advances (it
// updates every frame while on screen).
//
// On a track: the complete listener fires each time the current animation reaches its end (every
// loop, with the number of loops done); the end listener fires when an animation leaves the track:
// replaced by setAnimation, followed by its queued next animation, or, when not looping and
// nothing is queued, at its own end (the track then empties).
class SkeletonAnimation : public Node {
 public:
  using EndListener = std::function<void(int trackIndex, const std::string& animation)>;
  using CompleteListener = std::function<void(int trackIndex, const std::string& animation, int loopCount)>;

  // A node on `data`, which it does not own; null when `data` is null.
  static SkeletonAnimation* createWithData(const SkeletonData* data);

  // Starts `name` now, ending what the track played. False (logged) for an unknown name.
  bool setAnimation(int trackIndex, const std::string& name, bool loop);
  // Queues `name` after the track's last animation; it starts `delay` seconds after that one
  // started, or, for a delay of 0 or less, that much after it ends. Starts now on an empty track.
  bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.0f);
  void clearTrack(int trackIndex);
  void clearTracks();
  // The animation playing on the track, or empty.
  std::string getCurrentAnimationName(int trackIndex) const;

  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  void setEndListener(EndListener listener) { m_endListener = std::move(listener); }
  void setCompleteListener(CompleteListener listener) { m_completeListener = std::move(listener); }

  const SkeletonData* getSkeletonData() const { return m_data; }

  void update(float dt) override;
  // The skeleton's bounds in the parent's space.
  Rect getBoundingBox() const override;
  std::string getTypeName() const override { return "SkeletonAnimation"; }
  void describe(NodeDescription& out) const override;

  bool initWithData(const SkeletonData* data);

 private:
  struct Entry {
    std::string name;
    bool loop = false;
    // Seconds in double: frame steps summed in float drift past a key time by a frame.
    double duration = 0.0;
    double delay = 0.0;  // queued entries: seconds after the previous one started
    double time = 0.0;
    int completed = 0;
  };
  struct Track {
    bool playing = false;
    Entry current;
    std::deque<Entry> queue;
  };

  void endEntry(int trackIndex);
  void startNext(int trackIndex, Track& track);

  const SkeletonData* m_data = nullptr;
  float m_timeScale = 1.0f;
  std::map<int, Track> m_tracks;
  EndListener m_endListener;
  CompleteListener m_completeListener;
};

}  // namespace platform
