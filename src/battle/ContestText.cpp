/*
 * Builds interface nodes under a parent the caller passes and names the children that will change,
 * so later calls find them by name instead of through stored pointers. candidateRow makes a hidden
 * row once; fillCandidate rewrites its head, texts and challenge button whenever the list changes,
 * so the child names in the two must match. A press on a row comes back through the caller's
 * handler, and challengedIndex turns the button's tag into a place in the list. Window size and
 * signed-in player are read anew by each call that needs them.
 */
#include "battle/ContestText.h"

#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/model/BattleUIType.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/Message.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

namespace contest {

// The extern declaration in the header gives this const external linkage; without it a
// namespace-scope const would be local to this file and the pages could not link to it.
const platform::Color3B kTipColor(230, 205, 153);



// The number is appended without padding: type 3 gives "18003.png", type 12 gives "180012.png".
std::string headFrame(int actorType) { return "1800" + std::to_string(actorType) + ".png"; }

platform::Node* popupBoard(const char* frame, float width, float height) {
  return NodeTool::createPopupBoard(frame, platform::Size(width, height));
}

void playBattle() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

using platform::Vec2;

platform::Label* label(platform::Node* parent, const std::string& text, int size, const platform::Color4B& color,
                       const Vec2& anchor, const Vec2& at, const char* name) {
  platform::Label* made = NodeTool::addLabel(NodeTool::kSystemFont, text, color, size, anchor, at, parent);
  if (made != nullptr && name != nullptr) made->setName(name);
  return made;
}

// A missing child and a child that is not a label both come out of the cast as null and are passed
// over.
void setText(platform::Node* parent, const char* name, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* found = dynamic_cast<platform::Label*>(parent->getChildByName(name))) found->setString(text);
}

void setHead(platform::ControlButton* button, int actorType, float scale) {
  if (button == nullptr) return;
  // The old picture goes first, otherwise each refill of a row would stack another one on the
  // button. If no new sprite can be made, the button stays without a picture.
  if (platform::Node* old = button->getChildByName("tou")) old->removeFromParent();
  const platform::Size size = button->getContentSize();
  if (platform::Sprite* face = NodeTool::addSprite(headFrame(actorType), Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), button)) {
    face->setName("tou");
    face->setScale(scale);
  }
}

namespace {
const platform::Color4B kBrown(100, 39, 10, 255);
}  // namespace

// `fixedHeight` is the part of the page that does not stretch, and `scale` is the factor for the
// rest. The bars cancel out, so a window 1280 high gives exactly 1. With bars of 200 and a fixed
// part of 170, a window of 1120 gives a height of 810 and a scale of 640 / 800 = 0.8.
void sizePage(platform::Node* page, float fixedHeight, float& height, float& scale) {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float bars = static_cast<float>(SceneTitleBar::Height + TabUIBar::Height);
  height = static_cast<float>(GlobalData::ScreenHeight) - bars - 110.0f;
  scale = (height - fixedHeight) / (1170.0f - bars - fixedHeight);
  page->setContentSize(platform::Size(w, height));
  NodeTool::addLayerColor(platform::Color4B(50, 18, 7, 255), w, height, Vec2(0, 0), page);
}

platform::Node* myInfoBoard(platform::Node* page, float pageHeight) {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // Alpha 0 keeps the board's own colour invisible; it serves as a parent placed 164 below the
  // page's top edge.
  platform::Node* board = NodeTool::addLayerColor(platform::Color4B(253, 217, 185, 0), w, 164, Vec2(0, pageHeight - 164), page);
  if (board == nullptr) return nullptr;
  NodeTool::addFourFlower("equipBgBox.png", platform::Rect::ZERO, 164, 0, 0, static_cast<int>(w), board, platform::Color3B::WHITE);
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  if (platform::Sprite* box = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(80, 90), board)) {
    const platform::Size size = box->getContentSize();
    // Without a signed-in player the head falls back to type 0. The picture hangs under the box,
    // not the board, so a search for "Head" among the board's direct children does not find it.
    if (platform::Sprite* head = NodeTool::addSprite(headFrame(me != nullptr ? me->values[5] : 0), Vec2(0.5f, 0.5f),
                                                     Vec2(size.width / 2, size.height / 2), box)) {
      head->setName("Head");
    }
  }
  return board;
}

RankReward rewardByRank(int rank, const RankReward* bands, size_t count) {
  if (rank <= 0) return RankReward{};
  // The first match wins, so the bands must run in ascending `upTo`. With bands up to 1, 3 and
  // kEveryRank, rank 2 fails the first test and takes the second band, while rank 4 falls through
  // to the last.
  for (size_t i = 0; i < count; ++i) {
    if (rank <= bands[i].upTo) return bands[i];
  }
  return RankReward{};
}

// Vertical places and the row height follow `s`, while font sizes, button sizes and horizontal
// places stay fixed. Head and challenge share one handler, so their tags must differ for the
// handler to tell them apart.
platform::Node* candidateRow(platform::Node* panel, int index, float s, int headTag, int challengeTag, const char* honourWord,
                             platform::Ref* target, const platform::Control::Handler& handler) {
  using platform::ControlButton;
  using platform::Size;
  platform::Node* row = NodeTool::addNode(Size(610, 150 * s), Vec2(0, 0), Vec2(0, 0), panel);
  if (row == nullptr) return nullptr;
  row->setName("Candidate" + std::to_string(index));
  NodeTool::addScale9Sprite("imgBg34.png", platform::Rect::ZERO, Size(610, 150 * s), Vec2(0, 0), Vec2(0, 0), row);
  const float mid = 75 * s;
  if (ControlButton* head = NodeTool::addBtn(nullptr, "imgTeamHeadBox.png", Size(92.8f, 92), Vec2(0.5f, 0.5f), Vec2(70, mid), row)) {
    head->setName("Head");
    head->setTag(headTag);
    head->addTargetWithActionForControlEvents(target, handler, platform::Control::EventType::TOUCH_UP_INSIDE);
  }
  label(row, "", 24, kBrown, Vec2(0, 0.5f), Vec2(130, mid + 40 * s), "Name");
  label(row, "排名：", 20, kBrown, Vec2(0, 0.5f), Vec2(130, mid + 8 * s));
  label(row, "0", 20, kBrown, Vec2(0, 0.5f), Vec2(190, mid + 8 * s), "Rank");
  label(row, "战力：", 20, kBrown, Vec2(0, 0.5f), Vec2(290, mid + 8 * s));
  label(row, "0", 20, kBrown, Vec2(0, 0.5f), Vec2(350, mid + 8 * s), "Fight");
  label(row, "奖励：", 20, kBrown, Vec2(0, 0.5f), Vec2(130, mid - 28 * s));
  if (platform::Sprite* silver = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(190, mid - 28 * s), row)) {
    silver->setScale(0.8f);
  }
  label(row, "×0", 20, kBrown, Vec2(0, 0.5f), Vec2(225, mid - 28 * s), "Reward");
  label(row, honourWord, 20, kBrown, Vec2(0, 0.5f), Vec2(340, mid - 28 * s));
  label(row, "0", 20, kBrown, Vec2(0, 0.5f), Vec2(385, mid - 28 * s), "Honor");
  platform::Label* caption = platform::Label::createWithSystemFont("挑 战", "DroidSansFallback", 24);
  if (ControlButton* challenge = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(122, 52), Vec2(0.5f, 0.5f), Vec2(530, mid), row)) {
    challenge->setName("Challenge");
    challenge->setTag(challengeTag);
    challenge->addTargetWithActionForControlEvents(target, handler, platform::Control::EventType::TOUCH_UP_INSIDE);
  }
  // Rows are 150 * s high and placed 150 * s apart, so they touch without overlapping: at scale 1
  // indexes 0, 1 and 2 sit at 307, 157 and 7. An index of 3 would fall below the panel's origin.
  row->setPosition(Vec2(10, (307 - 150 * index) * s));
  // Keeps the placeholder zeros off the screen until the row holds a real opponent.
  row->setVisible(false);
  return row;
}

void fillCandidate(platform::Node* row, int actorType, float headScale, const std::string& name, int rank, int fightPower,
                   const std::string& silver, const std::string& honour, bool own) {
  if (row == nullptr) return;
  setHead(dynamic_cast<platform::ControlButton*>(row->getChildByName("Head")), actorType, headScale);
  setText(row, "Name", name);
  setText(row, "Rank", std::to_string(rank));
  setText(row, "Fight", std::to_string(fightPower));
  setText(row, "Reward", "×" + silver);
  setText(row, "Honor", "×" + honour);
  // Both flags are written on each fill, because the same row may show the player himself now and
  // an opponent after the next list.
  if (auto* challenge = dynamic_cast<platform::ControlButton*>(row->getChildByName("Challenge"))) {
    challenge->setEnabled(!own);
    challenge->setVisible(!own);
  }
}

bool isOwnPlayer(int64_t playerId) {
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  return me != nullptr && playerId == me->playerId;
}

int challengedIndex(platform::Ref* sender, int tagStep, size_t count) {
  // Asked before the sender is looked at, so during a battle the tip appears whatever was pressed.
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
    return -1;
  }
  auto* button = dynamic_cast<platform::Node*>(sender);
  if (button == nullptr) return -1;
  // With a step of 100, tag 300 gives index 2. A tag below the step gives -1, which the cast turns
  // into a huge unsigned value, so the one comparison with `count` rejects both ends. `tagStep`
  // must not be 0.
  const size_t index = static_cast<size_t>(button->getTag() / tagStep - 1);
  return index < count ? static_cast<int>(index) : -1;
}

void ladderButtons(platform::Node* page, float y, int logTag, int shuffleTag, int buyTag, platform::Ref* target,
                   const platform::Control::Handler& handler) {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const struct {
    const char* caption;
    int tag;
    float x;
    const char* frame;
  } buttons[] = {{"挑战日志", logTag, w / 2 - 220, "btnBackgroundBlue.png"},
                 {"换一批", shuffleTag, w / 2 - 60, "btnBackgroundBlue.png"},
                 {"购买次数", buyTag, w / 2 + 220, "btnBackgroundRed.png"}};
  // The three buttons share the handler and are told apart by tag alone. In a window 720 wide they
  // centre on 140, 300 and 580, which sets the buy button apart on the right.
  for (const auto& b : buttons) {
    platform::Label* caption = platform::Label::createWithSystemFont(b.caption, "DroidSansFallback", 24);
    if (platform::ControlButton* button = NodeTool::addBtn(caption, b.frame, platform::Size(130, 52), Vec2(0.5f, 0.5f), Vec2(b.x, y), page)) {
      button->setTag(b.tag);
      button->addTargetWithActionForControlEvents(target, handler, platform::Control::EventType::TOUCH_UP_INSIDE);
    }
  }
}

}  // namespace contest
