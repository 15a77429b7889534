#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The audio player. No sound is made on this machine: it keeps the state a real player would
// report and records every call, so that tests and the host can see what would have been heard.
//
// Background music is "playing" from play until pause or stop, and again after resume; a paused
// or stopped player reports not playing, as the phone's player does.
class AudioPlayer {
 public:
  struct Call {
    std::string name;  // "playBackgroundMusic", "pauseBackgroundMusic", "playEffect", ...
    std::string file;  // empty where the call takes none
    bool loop = false;
    bool operator==(const Call& other) const {
      return name == other.name && file == other.file && loop == other.loop;
    }
  };

  static AudioPlayer* getInstance();

  void playBackgroundMusic(const std::string& file, bool loop);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  std::string getBackgroundMusicFile() const;
  bool isBackgroundMusicLooping() const;

  // Returns an id for stopEffect; effects play once unless looped.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();

  std::vector<Call> calls() const;
  void clearCalls();
  // Back to a silent player with no history (tests).
  void reset();

 private:
  enum class Music { Stopped, Playing, Paused };

  mutable std::mutex m_mutex;
  Music m_music = Music::Stopped;
  std::string m_musicFile;
  bool m_musicLoop = false;
  unsigned m_nextEffectId = 1;
  std::vector<Call> m_calls;
};

}  // namespace platform
