/*
 * Passes music and effect requests to the single audio player. The named helpers each supply a
 * fixed file and go through playBackgroundMusic() or playEffect(), where the switches are tested.
 * Pausing and resuming go straight to the player without that test.
 */
#include "uikit/SoundHelper.h"

#include "core/GlobalData.h"
#include "platform/device/AudioPlayer.h"

using platform::AudioPlayer;

namespace {
const char* const kLoadingMusic = "music/loadingMusic.mp3";
const char* const kMainMusic = "music/backgroundMusic.mp3";
const char* const kButtonEffect = "music/buttonMusic.mp3";
const char* const kInlayEffect = "music/gemInlayMusic.mp3";
const char* const kSuccessEffect = "music/successMusic.mp3";
const char* const kFailEffect = "music/failMusic.mp3";
const char* const kLevelUpEffect = "music/upgradeMusic.mp3";
}  // namespace

void SoundHelper::playBackgroundMusic(const char* file, bool loop) {
  // The switch is read only when a track is started; music already playing has to be paused
  // separately.
  if (GlobalData::DisableMusic || file == nullptr) return;
  AudioPlayer::getInstance()->playBackgroundMusic(file, loop);
}

void SoundHelper::playEffect(const char* file) {
  // The null test must stay ahead of the read of file[0].
  if (GlobalData::DisableSound || file == nullptr || file[0] == '\0') return;
  AudioPlayer::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundHelper::pauseBackgroundMusic() { AudioPlayer::getInstance()->pauseBackgroundMusic(); }

void SoundHelper::resumeBackgroundMusic(const char* file) {
  AudioPlayer* player = AudioPlayer::getInstance();
  // While the player reports music playing, `file` is ignored, so a different track is not swapped
  // in. With nothing playing and no name given, it stays silent.
  if (player->isBackgroundMusicPlaying()) {
    player->resumeBackgroundMusic();
  } else if (file != nullptr && file[0] != '\0') {
    player->playBackgroundMusic(file, true);
  }
}

void SoundHelper::playLoadingBackgroundMusic() { playBackgroundMusic(kLoadingMusic, true); }
void SoundHelper::playMainBackgroundMusic() { playBackgroundMusic(kMainMusic, true); }
std::string SoundHelper::getMainBackgroundMusicName() { return kMainMusic; }

void SoundHelper::playBtnEffect() { playEffect(kButtonEffect); }
void SoundHelper::playInlayEffect() { playEffect(kInlayEffect); }
void SoundHelper::playSuccessEffect() { playEffect(kSuccessEffect); }
void SoundHelper::playFailEffect() { playEffect(kFailEffect); }
void SoundHelper::levelUpEffect() { playEffect(kLevelUpEffect); }
