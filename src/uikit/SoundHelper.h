#pragma once

#include <string>

// Background music and sound effects over the audio player, each obeying the player's switch
// (GlobalData::DisableMusic, GlobalData::DisableSound). Main thread only.
class SoundHelper {
 public:
  // Nothing when music is switched off.
  static void playBackgroundMusic(const char* file, bool loop);
  // Nothing when effects are switched off or the name is null or empty.
  static void playEffect(const char* file);
  static void pauseBackgroundMusic();
  // Resumes the music when the player reports it playing, else starts `file` looped (when given).
  // The music switch is the caller's business here.
  static void resumeBackgroundMusic(const char* file);

  static void playLoadingBackgroundMusic();
  static void playMainBackgroundMusic();
  static std::string getMainBackgroundMusicName();

  static void playBtnEffect();
  static void playInlayEffect();
  static void playSuccessEffect();
  static void playFailEffect();
  static void levelUpEffect();

  SoundHelper() = delete;
};
