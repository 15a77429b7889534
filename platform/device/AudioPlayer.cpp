/*
 * Records audio requests in a call log and tracks the background music as stopped, playing or
 * paused. Every request is logged, even one that leaves the state unchanged. One mutex guards the
 * log, the music state and the effect counter, so methods must not call each other while holding
 * it.
 */
#include "platform/device/AudioPlayer.h"

namespace platform {

AudioPlayer* AudioPlayer::getInstance() {
  static AudioPlayer instance;
  return &instance;
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"playBackgroundMusic", file, loop});
  m_music = Music::Playing;
  m_musicFile = file;
  m_musicLoop = loop;
}

void AudioPlayer::pauseBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"pauseBackgroundMusic", {}, false});
  // Pausing has no effect on stopped music, so a later resume cannot start it.
  if (m_music == Music::Playing) m_music = Music::Paused;
}

void AudioPlayer::resumeBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"resumeBackgroundMusic", {}, false});
  if (m_music == Music::Paused) m_music = Music::Playing;
}

void AudioPlayer::stopBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"stopBackgroundMusic", {}, false});
  // The file name and loop flag stay stored; the getters hide them while the state is stopped.
  m_music = Music::Stopped;
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_music == Music::Playing;
}

std::string AudioPlayer::getBackgroundMusicFile() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_music == Music::Stopped ? std::string() : m_musicFile;
}

bool AudioPlayer::isBackgroundMusicLooping() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_music != Music::Stopped && m_musicLoop;
}

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float, float, float) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"playEffect", file, loop});
  // Ids count up from the stored counter. The id and the three float arguments are not logged.
  return m_nextEffectId++;
}

void AudioPlayer::stopEffect(unsigned) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"stopEffect", {}, false});
}

void AudioPlayer::stopAllEffects() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back({"stopAllEffects", {}, false});
}

std::vector<AudioPlayer::Call> AudioPlayer::calls() const {
  // Returns a copy made under the lock, so the caller can walk it while other threads append.
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

void AudioPlayer::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

void AudioPlayer::reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_music = Music::Stopped;
  m_musicFile.clear();
  m_musicLoop = false;
  // Numbering restarts at 1, so ids handed out before a reset can be repeated after it.
  m_nextEffectId = 1;
  m_calls.clear();
}

}  // namespace platform
