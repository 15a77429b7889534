#include <gtest/gtest.h>

#include "platform/device/AudioPlayer.h"
#include "platform/device/MobClickCpp.h"

namespace {

using platform::AudioPlayer;

TEST(AudioPlayerTest, MusicStateFollowsPlayPauseResumeStop) {
  AudioPlayer* audio = AudioPlayer::getInstance();
  audio->reset();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("music/loadingMusic.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->isBackgroundMusicLooping());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getBackgroundMusicFile(), "music/loadingMusic.mp3");
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();  // a stopped player stays stopped
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getBackgroundMusicFile(), "");

  audio->clearCalls();
  unsigned first = audio->playEffect("music/buttonMusic.mp3");
  EXPECT_NE(first, audio->playEffect("music/failMusic.mp3"));
  EXPECT_EQ(audio->calls(), (std::vector<AudioPlayer::Call>{{"playEffect", "music/buttonMusic.mp3", false},
                                                          {"playEffect", "music/failMusic.mp3", false}}));
  audio->reset();
}

TEST(MobClickCppTest, RecordsEveryReportWithItsArguments) {
  using Record = umeng::MobClickCpp::Record;
  umeng::MobClickCpp::clearRecords();
  umeng::MobClickCpp::setLogEnabled(false);
  umeng::MobClickCpp::beginLogPageView("战斗页");
  umeng::MobClickCpp::pay(6, 42, 60);
  umeng::MobClickCpp::buy("快速战斗", 1, 20);
  umeng::MobClickCpp::use("剑法", 1, 0);
  umeng::MobClickCpp::event("3服_当前boss", {{"name", "魔头"}});
  umeng::MobClickCpp::setUserLevel(30);
  umeng::MobClickCpp::endLogPageView("战斗页");
  EXPECT_FALSE(umeng::MobClickCpp::isLogEnabled());
  EXPECT_EQ(umeng::MobClickCpp::records(),
            (std::vector<Record>{{"setLogEnabled", {"false"}, {}},
                                 {"beginLogPageView", {"战斗页"}, {}},
                                 {"pay", {"6", "42", "60"}, {}},
                                 {"buy", {"快速战斗", "1", "20"}, {}},
                                 {"use", {"剑法", "1", "0"}, {}},
                                 {"event", {"3服_当前boss"}, {{"name", "魔头"}}},
                                 {"setUserLevel", {"30"}, {}},
                                 {"endLogPageView", {"战斗页"}, {}}}));
  umeng::MobClickCpp::setLogEnabled(true);
  umeng::MobClickCpp::clearRecords();
}

}  // namespace
