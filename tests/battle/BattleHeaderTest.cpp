// The battle header and its actors on screen: formations, hit numbers, dodges, buff icons, deaths
// and guild counts, the countdowns, the end of a battle and the heartbeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/BattleActor.h"
#include "battle/model/BattleData.h"
#include "battle/BattleScene.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/sprites/Sprite.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using battle_view_test::action;
using battle_view_test::BattleViewTest;
using battle_view_test::buff;
using battle_view_test::fighter;
using battle_view_test::kOwnId;
using battle_view_test::target;

// Plays waves, single actions and rounds on the battle header and checks the actors, numbers,
// pictures and icons they leave on screen. The fixture prepares one wave, the player against
// fighter 9001. Tests that watch movement call onScreen, which enters the scene before the wave is
// set, then pass an action to setAttact and step the engine, since numbers and moves unfold over
// time. Layout tests set a wave without entering a scene. The later tests cover both countdowns,
// the end of a battle and the heartbeat, which is read from a captured link.
std::vector<std::unique_ptr<FightBuff>> buffs(std::initializer_list<std::array<int, 3>> list) {
  std::vector<std::unique_ptr<FightBuff>> out;
  for (const auto& b : list) out.push_back(buff(b[0], b[1], b[2]));
  return out;
}

class BattleHeaderTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    wave.leftFighters.push_back(fighter(kOwnId, "hubtester"));
    wave.rightFighters.push_back(fighter(9001, "山贼"));
  }
  BattleScene* onScreen() {
    BattleScene* scene = enter(BattleScene::create(0));
    // The header gets a pointer to the wave, so the wave is a member of the fixture and outlasts
    // the local scope.
    header->setBattleWave(&wave, false);
    return scene;
  }
  // Number-layer children of a type, e.g. the numbers or the pictures.
  template <typename T>
  std::vector<T*> layerChildren() const {
    std::vector<T*> out;
    for (platform::Node* child : header->getNumberLayer()->getChildren()) {
      if (auto* typed = dynamic_cast<T*>(child)) out.push_back(typed);
    }
    return out;
  }
  // Sprites are told apart by their frame names, in the order of the layer's children, so an empty
  // list means no picture is up.
  std::vector<std::string> pictures() const {
    std::vector<std::string> names;
    for (platform::Sprite* sprite : layerChildren<platform::Sprite>()) names.push_back(sprite->getFrameName());
    return names;
  }

  VsInfoLog wave;
};

// At most three fighters stand on a side. The player comes fourth in the message but takes slot 0;
// 8001 and 8002 follow in message order, and 8003 and 8004 are left out. On the enemy side the
// first three stand in their order.
TEST_F(BattleHeaderTest, FiveOwnFightersShowThreeWithThePlayerInSlotZero) {
  VsInfoLog five;
  for (int64_t id : {8001, 8002, 8003}) five.leftFighters.push_back(fighter(id, "同伴"));
  five.leftFighters.push_back(fighter(kOwnId, "hubtester"));
  five.leftFighters.push_back(fighter(8004, "同伴"));
  for (int64_t id : {9001, 9002, 9003, 9004}) five.rightFighters.push_back(fighter(id, "山贼"));
  header->setBattleWave(&five, false);

  EXPECT_EQ(header->getLeftActors(), (std::vector<int64_t>{kOwnId, 8001, 8002}));
  EXPECT_EQ(header->getRightActors(), (std::vector<int64_t>{9001, 9002, 9003}));
  EXPECT_EQ(header->getBattleActor(8003), nullptr);
  struct Slot {
    int64_t id;
    float x, y;
    int z;
    bool enemy;
  };
  // The sides mirror each other around a width of 420: slot 0 stands at 59 on the left and at 420
  // - 59 = 361 on the right. The lowest actor, at y 208, has the highest order and is drawn in
  // front.
  for (const Slot& slot : {Slot{kOwnId, 59, 398, 10, false}, Slot{8001, 0, 588, 0, false}, Slot{8002, 0, 208, 11, false},
                           Slot{9001, 361, 398, 10, true}, Slot{9002, 420, 588, 0, true}, Slot{9003, 420, 208, 11, true}}) {
    SCOPED_TRACE(slot.id);
    BattleActor* actor = header->getBattleActor(slot.id);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getPosition(), platform::Vec2(slot.x, slot.y));
    EXPECT_EQ(actor->getLocalZOrder(), slot.z);
    EXPECT_EQ(actor->getIsEnemy(), slot.enemy);
  }
  // The next wave replaces every actor.
  header->setBattleWave(&wave, false);
  EXPECT_EQ(header->getBattleActor(8001), nullptr);
  EXPECT_NE(header->getBattleActor(9001), nullptr);
}

// The slash in "/540" is part of the number's text. The number starts transparent at scale 0.7 and
// grows to 1. The enemy is thrown 40 to the right, away from the player, and comes back to where
// it stood.
TEST_F(BattleHeaderTest, CriticalHitShowsItsNumberInGoldGrowingAndRecoilsForty) {
  onScreen();
  BattleActor* enemy = header->getBattleActor(9001);
  ASSERT_NE(enemy, nullptr);
  const float startX = enemy->getPositionX();
  std::vector<std::unique_ptr<JoinWar>> targets;
  // Type 1 is a hit, the middle 1 makes it critical, and 540 is the damage shown.
  targets.push_back(target(9001, buffs({{1, 1, 540}})));
  auto fight = action(kOwnId, 1102, std::move(targets));
  header->setAttact(fight.get());

  EXPECT_TRUE(layerChildren<platform::LabelAtlas>().empty());  // queued until the actor's tick
  engine.advance(0.45);
  auto numbers = layerChildren<platform::LabelAtlas>();
  ASSERT_EQ(numbers.size(), 1u);
  platform::LabelAtlas* number = numbers.front();
  number->retain();  // watched after its float removes it
  EXPECT_EQ(number->getString(), "/540");
  EXPECT_EQ(number->getColor(), platform::Color3B(255, 185, 17));
  EXPECT_FLOAT_EQ(number->getScale(), 0.7f);
  EXPECT_EQ(number->getOpacity(), 0);

  float farthest = 0;
  float largest = 0;
  // Two seconds in frames of 1/60 s. The peak of the recoil may fall between two frames, hence the
  // tolerance of 0.5 below.
  for (int frame = 0; frame < 120; ++frame) {
    engine.advance(1.0 / 60);
    farthest = std::max(farthest, enemy->getPositionX() - startX);
    // Once the number has left the layer its scale no longer counts; the retain above keeps it
    // readable until then.
    if (number->getParent() != nullptr) largest = std::max(largest, number->getScale());
  }
  EXPECT_NEAR(farthest, 40.0f, 0.5f);
  EXPECT_FLOAT_EQ(largest, 1.0f);
  number->release();
  engine.advance(1.0);
  EXPECT_NEAR(enemy->getPositionX(), startX, 0.01f);
  EXPECT_TRUE(layerChildren<platform::LabelAtlas>().empty());
}

// The middle value 2 makes the hit a dodge. Its picture is on the layer as soon as the action is
// set, whereas numbers wait for the actor's tick.
TEST_F(BattleHeaderTest, DodgeShowsTheMissPictureAndSidesteps) {
  onScreen();
  BattleActor* enemy = header->getBattleActor(9001);
  const platform::Vec2 start = enemy->getPosition();
  std::vector<std::unique_ptr<JoinWar>> targets;
  targets.push_back(target(9001, buffs({{1, 2, 0}})));
  auto fight = action(kOwnId, 1102, std::move(targets));
  header->setAttact(fight.get());
  EXPECT_EQ(pictures(), std::vector<std::string>{"imgWhiteMiss.png"});
  float up = 0;
  float aside = 0;
  // The peaks of both directions are kept separately, so they need not fall on the same frame.
  for (int frame = 0; frame < 120; ++frame) {
    engine.advance(1.0 / 60);
    up = std::max(up, enemy->getPositionY() - start.y);
    aside = std::max(aside, enemy->getPositionX() - start.x);
  }
  EXPECT_NEAR(aside, 35.0f, 0.5f);
  EXPECT_NEAR(up, 30.0f, 0.5f);
  // A dodge of no damage shows no number.
  EXPECT_TRUE(layerChildren<platform::LabelAtlas>().empty());
}

// Three buffs give two icons, because the second buff of type 3 adds none. The icons are 29 apart,
// at 20 and 49, counted from the left edge for the player's side and from the right edge of the
// level frame for the enemy.
TEST_F(BattleHeaderTest, BuffIconsStandAtTwentyAndFortyNine) {
  header->setBattleWave(&wave, false);
  for (bool enemy : {false, true}) {
    SCOPED_TRACE(enemy);
    BattleActor* actor = header->getBattleActor(enemy ? 9001 : kOwnId);
    auto hit = target(actor->getActorID(), buffs({{3, 1, 1}, {4, 2, 2}, {3, 1, 3}}));
    actor->execAllBuff(nullptr, hit.get(), 0);
    const auto icons = actor->getBuffs();
    ASSERT_EQ(icons.size(), 2u);
    const float width = actor->getLevelFrame()->getContentSize().width;
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), enemy ? width - 20 : 20);
    EXPECT_FLOAT_EQ(icons[1]->getPositionX(), enemy ? width - 49 : 49);
    EXPECT_FLOAT_EQ(icons[0]->getPositionY(), 45);
    EXPECT_EQ(icons[0]->getFrameName(), "buff_3_1.png");
    EXPECT_EQ(icons[1]->getFrameName(), "buff_4_2.png");
    // The badge of the value sits behind the icon.
    ASSERT_EQ(icons[1]->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<platform::Sprite*>(icons[1]->getChildren()[0])->getFrameName(), "buff_value_2.png");
  }
}

// The round gives type 3 again with the same numbers, so that icon stays. Type 4 is given too, but
// its last number is 1 instead of 2, and the old icon goes. Matching the type alone is therefore
// not enough to keep a buff.
TEST_F(BattleHeaderTest, ARoundKeepsOnlyTheBuffsItsFirstActionStillGives) {
  header->setBattleWave(&wave, false);
  BattleActor* enemy = header->getBattleActor(9001);
  auto hit = target(9001, buffs({{3, 1, 1}, {4, 2, 2}}));
  enemy->execAllBuff(nullptr, hit.get(), 0);
  ASSERT_EQ(enemy->getBuffs().size(), 2u);

  Huihe round;
  // These buffs go into the action's second list, not among its targets, which stay empty here.
  std::vector<std::unique_ptr<JoinWar>> side;
  side.push_back(target(9001, buffs({{3, 1, 1}, {4, 2, 1}})));
  round.actions.push_back(action(kOwnId, 1102, {}, std::move(side)));
  header->setBattleRound(&round);
  ASSERT_EQ(enemy->getBuffs().size(), 1u);
  EXPECT_EQ(enemy->getBuffs()[0]->getBuff()->type, 3);

  // With no action to compare against, the remaining icon goes as well.
  header->removeUnusedBuffs(nullptr);
  EXPECT_TRUE(enemy->getBuffs().empty());
}

// The count of the enemy's guild falls from 4 to 3 although two hits land on the dying fighter,
// and the player's guild keeps its 5. Count and death are set as soon as the action is given; only
// the fading takes time.
TEST_F(BattleHeaderTest, AGuildCountGoesDownOncePerDeath) {
  onScreen();
  BattleData battle;
  battle.gangCount1 = 5;
  battle.gangCount2 = 4;
  header->setBattleInfo(&battle);
  std::vector<std::unique_ptr<JoinWar>> targets;
  // Two hits of one action, both on the fighter it kills.
  targets.push_back(target(9001, buffs({{1, 0, 300}, {2, 0, 200}}), 0, 0, 1));
  auto fight = action(kOwnId, 1102, std::move(targets));
  header->setAttact(fight.get());
  EXPECT_EQ(header->getGangCount(true), 3);
  EXPECT_EQ(header->getGangCount(false), 5);
  EXPECT_TRUE(header->getBattleActor(9001)->isDead());
  // The body, frame and bars fade out 1 s after the hits.
  engine.advance(2.5);
  EXPECT_EQ(header->getBattleActor(9001)->getLevelFrame()->getOpacity(), 0);
}

// Above 10 the text has no number and is fully transparent. At 10 the number is added and the
// label becomes opaque, and 0 hides it again.
TEST_F(BattleHeaderTest, SearchCountdownShowsTenAndBelow) {
  platform::Label* label = header->getSearchLabel();
  for (int n : {13, 12, 11}) {
    header->setCountdown(n);
    EXPECT_EQ(label->getString(), "正在搜索对手......");
    EXPECT_EQ(label->getOpacity(), 0);
  }
  header->setCountdown(10);
  EXPECT_EQ(label->getString(), "正在搜索对手......10");
  EXPECT_EQ(label->getOpacity(), 255);
  header->setCountdown(0);
  EXPECT_EQ(label->getOpacity(), 0);
}

// The number stays hidden until the first count arrives. A count of 4 already shows the picture
// for 3, so 3 is seen for two counts. At 0 the overlay is not expected to vanish at once but to be
// gone after 0.6 s.
TEST_F(BattleHeaderTest, SpecialCountdownShowsThreeThenTwoThenOne) {
  onScreen();
  header->readySpecailBattle();
  ASSERT_TRUE(header->isSpecial());
  platform::Node* overlay = header->getChildByTag(BattleSceneHeaderUI::SPECIAL_TAG);
  ASSERT_NE(overlay, nullptr);
  auto* number = static_cast<platform::Sprite*>(overlay->getChildByTag(BattleSceneHeaderUI::SPECIAL_NUMBER_TAG));
  EXPECT_FALSE(number->isVisible());
  for (const auto& [n, frame] : std::vector<std::pair<int, std::string>>{
           {4, "imgBattleNum3.png"}, {3, "imgBattleNum3.png"}, {2, "imgBattleNum2.png"}, {1, "imgBattleNum1.png"}}) {
    header->setCountdown(n);
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getFrameName(), frame);
  }
  header->setCountdown(0);
  engine.advance(0.6);
  EXPECT_EQ(header->getChildByTag(BattleSceneHeaderUI::SPECIAL_TAG), nullptr);
}

// The spinner is shared by requests, so announcing a special battle must not hide it while an
// unrelated request still waits for its answer.
TEST_F(BattleHeaderTest, ASpecialBattlesAnnouncementLeavesAnotherRequestsSpinnerUp) {
  onScreen();
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  PendingRequest other;
  ASSERT_TRUE(other.send(std::make_unique<ReqRefrensTimeMessage>(), AwaitedAnswer().answer(ResRefrensTimeMessage::_ID)));
  header->readySpecailBattle();
  EXPECT_TRUE(header->isSpecial());
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  EXPECT_TRUE(other.isPending());
  // No answer comes in this test, so the request is withdrawn by hand.
  other.cancel();
}

// Kinds 0 and 2 show the victory picture, while the cases of kind 3 and 5 show none. The header
// forgets the enemy at once in each case, but its node may stay on screen for a while; only the
// case of kind 2 asks for it to go immediately.
TEST_F(BattleHeaderTest, TheEndOfABattleClearsTheOpponents) {
  struct Case {
    int32_t kind;
    std::string mapName;
    bool atOnce;
    std::vector<std::string> picture;
  };
  const std::vector<Case> cases = {
      {0, "", false, {"imgVictory.png"}},
      {2, "", true, {"imgVictory.png"}},
      {3, "华山论剑", false, {}},  // a replayed log with its own title
      {5, "", false, {}},
  };
  onScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The end of the previous case took the enemy away, so the wave is set anew.
    header->setBattleWave(&wave, false);
    BattleData battle;
    battle.kind = c.kind;
    battle.mapName = c.mapName;
    header->setBattleInfo(&battle);
    header->setBattleEnd(true, c.kind == 2);
    EXPECT_EQ(pictures(), c.picture);
    EXPECT_EQ(header->getBattleActor(9001), nullptr);
    // getBattleActor no longer finds the enemy, so the header's children are searched for a node
    // that is still standing.
    const bool enemyStands = std::any_of(header->getChildren().begin(), header->getChildren().end(), [](platform::Node* n) {
      auto* actor = dynamic_cast<BattleActor*>(n);
      return actor != nullptr && actor->getActorID() == 9001;
    });
    EXPECT_EQ(enemyStands, !c.atOnce);
    EXPECT_NE(header->getBattleActor(kOwnId), nullptr);  // the player stays
    engine.advance(3.5);
    EXPECT_TRUE(pictures().empty());
  }
}

TEST_F(BattleHeaderTest, HeartbeatAtOnceThenEveryTenSecondsWhileLoggedIn) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Drops what was sent before the flags are raised, so the first list starts with the entry.
  newRequests(link);
  GlobalData::EnableHeart = true;
  PlayerManager::Logined = true;
  const std::vector<int32_t> beat = {ReqHeartMessage::_ID};
  // Only the beats: the lower panel's boss page asks for its rates as it comes on screen.
  auto beats = [&] {
    std::vector<int32_t> ids = newRequests(link);
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](int32_t id) { return id != ReqHeartMessage::_ID; }), ids.end());
    return ids;
  };

  enter(BattleScene::create(0));
  EXPECT_EQ(beats(), beat);
  engine.advance(9.9);
  EXPECT_EQ(beats(), std::vector<int32_t>{});
  engine.advance(0.2);
  EXPECT_EQ(beats(), beat);

  // Moving to another scene and back starts no second beat.
  switchScene();
  engine.advance(5.0);
  enter(BattleScene::create(0));
  EXPECT_EQ(beats(), std::vector<int32_t>{});
  engine.advance(5.0);
  EXPECT_EQ(beats(), beat);  // the third, on time

  PlayerManager::Logined = false;
  engine.advance(10.0);
  EXPECT_EQ(beats(), std::vector<int32_t>{});
  GlobalData::EnableHeart = false;
  PlayerManager::Logined = true;
  engine.advance(10.0);
  EXPECT_EQ(beats(), std::vector<int32_t>{});

  // After the server selection the next appearance beats at once.
  GlobalData::EnableHeart = true;
  // This flag makes the next appearance beat at once instead of waiting for the running ten
  // seconds.
  header->m_IsRestartHeart = true;
  switchScene();
  EXPECT_EQ(beats(), beat);
  // Logined is static and would carry over into later tests.
  PlayerManager::Logined = false;
}

}  // namespace
