/*
 * Checks which calls SoundHelper passes on to the audio player, using the player's recorded call
 * list. The global sound and music switches decide whether anything is passed on at all, and
 * resuming depends on whether music is already playing. The recorded calls are compared as a
 * whole, so an extra call fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "platform/device/AudioPlayer.h"
#include "support/UiHarness.h"
#include "uikit/SoundHelper.h"

using platform::AudioPlayer;
using testing_support::UiTest;

namespace {

using Calls = std::vector<AudioPlayer::Call>;

class SoundHelperTest : public UiTest {
 protected:
  static Calls calls() { return AudioPlayer::getInstance()->calls(); }
};

TEST_F(SoundHelperTest, EachEffectPlaysItsFileOnce) {
  struct Case {
    void (*play)();
    const char* file;
  };
  const Case cases[] = {{SoundHelper::playBtnEffect, "music/buttonMusic.mp3"},
                        {SoundHelper::playInlayEffect, "music/gemInlayMusic.mp3"},
                        {SoundHelper::playSuccessEffect, "music/successMusic.mp3"},
                        {SoundHelper::playFailEffect, "music/failMusic.mp3"},
                        {SoundHelper::levelUpEffect, "music/upgradeMusic.mp3"}};
  for (const Case& c : cases) {
    // Without this, the calls of earlier cases would still be in the list and the exact comparison
    // would fail.
    AudioPlayer::getInstance()->clearCalls();
    c.play();
    // The last value is the loop flag: effects play once, while the background music further down
    // is recorded with true.
    EXPECT_EQ(calls(), (Calls{{"playEffect", c.file, false}})) << c.file;
  }
}

TEST_F(SoundHelperTest, TheSwitchesSilenceEffectsAndMusic) {
  GlobalData::DisableSound = true;
  SoundHelper::playBtnEffect();
  // Sound is on again here, so the empty and null names must be ignored on their own account and
  // not because of the switch.
  GlobalData::DisableSound = false;
  SoundHelper::playEffect("");
  SoundHelper::playEffect(nullptr);
  EXPECT_TRUE(calls().empty());

  GlobalData::DisableMusic = true;
  SoundHelper::playMainBackgroundMusic();
  SoundHelper::playLoadingBackgroundMusic();
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(AudioPlayer::getInstance()->isBackgroundMusicPlaying());

  // Resuming is the caller's decision: with nothing playing the named music starts looped.
  GlobalData::DisableMusic = false;
  // The temporary string lives until the end of this statement, so the pointer stays valid during
  // the call.
  SoundHelper::resumeBackgroundMusic(SoundHelper::getMainBackgroundMusicName().c_str());
  EXPECT_EQ(calls(), (Calls{{"playBackgroundMusic", "music/backgroundMusic.mp3", true}}));
  EXPECT_TRUE(AudioPlayer::getInstance()->isBackgroundMusicLooping());
}

TEST_F(SoundHelperTest, PauseAndResumeKeepThePlayingMusic) {
  SoundHelper::playLoadingBackgroundMusic();
  EXPECT_EQ(AudioPlayer::getInstance()->getBackgroundMusicFile(), "music/loadingMusic.mp3");
  SoundHelper::pauseBackgroundMusic();
  EXPECT_FALSE(AudioPlayer::getInstance()->isBackgroundMusicPlaying());
  SoundHelper::resumeBackgroundMusic(nullptr);  // not playing, no file: nothing
  EXPECT_FALSE(AudioPlayer::getInstance()->isBackgroundMusicPlaying());
  SoundHelper::playMainBackgroundMusic();
  AudioPlayer::getInstance()->clearCalls();
  // Music is already playing, so the file name is ignored: a plain resume is recorded and
  // other.mp3 is not started.
  SoundHelper::resumeBackgroundMusic("music/other.mp3");
  EXPECT_EQ(calls(), (Calls{{"resumeBackgroundMusic", "", false}}));
}

}  // namespace
