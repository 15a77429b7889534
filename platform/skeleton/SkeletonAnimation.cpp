/*
 * Keeps time for named animations on numbered tracks: no pose is computed, only times, completions
 * and listener calls. setAnimation and addAnimation fill a track's current entry and its queue,
 * and update moves a playing track from event to event within one frame. Listeners run in the
 * middle of these steps and may change m_tracks, so names are copied before a call and tracks are
 * looked up again after it.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <new>

#include "platform/base/Log.h"

namespace platform {

SkeletonAnimation* SkeletonAnimation::createWithData(const SkeletonData* data) {
  auto* node = new (std::nothrow) SkeletonAnimation();
  if (node && node->initWithData(data)) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

bool SkeletonAnimation::initWithData(const SkeletonData* data) {
  if (!data || !Node::init()) return false;
  m_data = data;
  const Rect& bounds = data->getBounds();
  setContentSize(bounds.size);
  scheduleUpdate();
  return true;
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  if (!m_data->hasAnimation(name)) {
    log("skeleton %s has no animation %s", m_data->getPath().c_str(), name.c_str());
    return false;
  }
  Track& track = m_tracks[trackIndex];
  if (track.playing) endEntry(trackIndex);
  Track& same = m_tracks[trackIndex];  // a listener may have changed the map
  // Cleared after the end listener has run, so entries it queued on this track go too, and `name`
  // replaces whatever it started.
  same.queue.clear();
  same.current = Entry{name, loop, m_data->getDuration(name), 0.0f, 0.0f, 0};
  same.playing = true;
  return true;
}

bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
  if (!m_data->hasAnimation(name)) {
    log("skeleton %s has no animation %s", m_data->getPath().c_str(), name.c_str());
    return false;
  }
  Track& track = m_tracks[trackIndex];
  if (!track.playing && track.queue.empty()) {
    track.current = Entry{name, loop, m_data->getDuration(name), 0.0f, 0.0f, 0};
    track.playing = true;
    return true;
  }
  const Entry& last = track.queue.empty() ? track.current : track.queue.back();
  // Turns an end-relative delay into one counted from the previous start: after a 2 s animation, 0
  // becomes 2 and -0.5 becomes 1.5, half a second before its end.
  if (delay <= 0.0f) delay += last.duration;
  track.queue.push_back(Entry{name, loop, m_data->getDuration(name), delay, 0.0f, 0});
  return true;
}

void SkeletonAnimation::clearTrack(int trackIndex) {
  auto it = m_tracks.find(trackIndex);
  if (it == m_tracks.end()) return;
  bool wasPlaying = it->second.playing;
  std::string name = it->second.current.name;
  // Erased before the listener runs, so an animation the listener starts on this track survives.
  // Queued entries go without any event.
  m_tracks.erase(it);
  if (wasPlaying && m_endListener) m_endListener(trackIndex, name);
}

void SkeletonAnimation::clearTracks() {
  // clearTrack erases from m_tracks, which would invalidate an iterator walking the map, so the
  // indices are collected first.
  std::vector<int> indices;
  for (const auto& entry : m_tracks) indices.push_back(entry.first);
  for (int index : indices) clearTrack(index);
}

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
  auto it = m_tracks.find(trackIndex);
  return it != m_tracks.end() && it->second.playing ? it->second.current.name : std::string();
}

void SkeletonAnimation::endEntry(int trackIndex) {
  Track& track = m_tracks[trackIndex];
  // Cleared before the listener runs; otherwise a listener calling setAnimation on this track
  // would end the same entry again and recurse.
  track.playing = false;
  std::string name = track.current.name;
  if (m_endListener) m_endListener(trackIndex, name);
}

void SkeletonAnimation::startNext(int trackIndex, Track& track) {
  // Copied and popped before endEntry, because its listener may erase the track and leave `track`
  // dangling.
  Entry next = track.queue.front();
  track.queue.pop_front();
  endEntry(trackIndex);
  Track& same = m_tracks[trackIndex];
  same.current = next;
  same.playing = true;
}

void SkeletonAnimation::update(float dt) {
  Node::update(dt);
  double step = static_cast<double>(dt) * m_timeScale;
  if (step <= 0.0) return;
  // Listeners may start or clear animations; walk by index and look each track up again.
  std::vector<int> indices;
  for (const auto& entry : m_tracks) indices.push_back(entry.first);
  for (int index : indices) {
    double remaining = step;
    // A bounded number of events per frame keeps a huge dt from spinning.
    for (int guard = 0; guard < 1000 && remaining > 0.0; ++guard) {
      auto it = m_tracks.find(index);
      if (it == m_tracks.end() || !it->second.playing) break;
      Track& track = it->second;
      Entry& current = track.current;
      // Entry time runs on from the start and does not wrap at a loop: a 2 s loop with 2 rounds
      // done completes next at 6.
      double nextCompletion = current.duration * (current.completed + 1);
      double nextStart = track.queue.empty() ? -1.0 : track.queue.front().delay;
      // A finished animation that does not loop holds its last pose until the next one starts.
      bool held = !current.loop && current.completed > 0;
      double toComplete = held ? remaining + 1.0 : nextCompletion - current.time;
      double toStart = nextStart >= 0.0 ? nextStart - current.time : remaining + 1.0;
      // At the same moment the completion comes first, then the follow-up takes over; the time
      // past its start carries into it.
      if (toStart < toComplete && toStart <= remaining) {
        // A follow-up queued after its start time has passed gives a negative toStart; the clamp
        // starts it now without adding time to the step.
        remaining -= std::max(toStart, 0.0);
        startNext(index, track);
        continue;
      }
      if (toComplete > remaining) {
        current.time += remaining;
        break;
      }
      // With a 1 s animation at 0.75, a follow-up at 1 and a step of 0.5, completion uses 0.25,
      // and the follow-up takes over and reaches 0.25 in the same frame.
      remaining -= std::max(toComplete, 0.0);
      current.time = nextCompletion;
      ++current.completed;
      int loops = current.completed;
      std::string name = current.name;
      bool finished = !current.loop && track.queue.empty();
      if (m_completeListener) m_completeListener(index, name, loops);
      if (finished) {
        // An entry the listener started has completed at 0 while loops is at least 1, so it fails
        // this test and keeps playing; a follow-up it queued also keeps the track from emptying.
        auto again = m_tracks.find(index);
        // Unless a listener already put something else on the track, it empties.
        if (again != m_tracks.end() && again->second.playing && again->second.current.completed == loops &&
            again->second.current.time == nextCompletion && again->second.queue.empty()) {
          again->second.playing = false;
          if (m_endListener) m_endListener(index, name);
        }
        break;
      }
    }
  }
}

Rect SkeletonAnimation::getBoundingBox() const {
  // The bounds' origin matters: a centred skeleton 100 wide spans -50 to 50 locally, not 0 to 100.
  return getNodeToParentTransform().applyToRect(Rect(m_data->getBounds().origin, m_data->getBounds().size));
}

void SkeletonAnimation::describe(NodeDescription& out) const {
  Node::describe(out);
  for (const auto& [index, track] : m_tracks) {
    if (track.playing) out.add("track" + std::to_string(index), track.current.name + (track.current.loop ? " loop" : ""));
  }
}

}  // namespace platform
