/*
 * Shows one meridian's level, bonus and fill, and lets the player inject true qi into it. init
 * builds the fixed layout under m_Root and gives each changing label a tag; refresh then reads the
 * current data and writes it to those labels. The inject button only sends a request and changes
 * nothing locally. The answers, heard by handlers that live from onEnter to onExit, call refresh
 * again. The costs on screen are worked out here by injectionCost.
 */
#include "character/ExpAllotUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "net/SocketThread.h"
#include "core/GlobalData.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/MeridianMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kBrown(79, 27, 14, 255);
const Color4B kRed(183, 0, 0, 255);
// refresh finds the labels by these tags through getLabel, so each must be unique among m_Root's
// children, the bar's 38 included.
constexpr int kCurrentLevel = 26;
constexpr int kCurrentBonus = 27;
constexpr int kNextLevel = 28;
constexpr int kNextBonus = 29;
constexpr int kHeld = 30;
constexpr int kFill = 31;
constexpr int kQiCost = 35;
constexpr int kSilverCost = 37;
constexpr int kSilverCostLabel = 1037;  // the caption "消耗:" shares 37 with the amount

const char* const kNamePictures[] = {"renmaiTxt.png", "congmaiTxt.png", "daimaiTxt.png", "dumaiTxt.png"};
const char* const kBonusTexts[] = {"力量：+%d", "体质：+%d", "耐力：+%d", "智力：+%d"};

// Without a player this is 0, which makes the inject button answer with the notice about too
// little silver.
int64_t playerSilver() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}

}  // namespace

// The qi is what the level still lacks, capped by what the player holds, and each point costs 10
// silver. With air 100, filled 40 and held 30 it is 30 qi and 300 silver. If the player has only
// 255 silver, the amount is rounded down to a whole ten, 250. An overfilled level or a negative
// holding counts as zero.
ExpAllotUI::Cost ExpAllotUI::injectionCost(int64_t air, int64_t filled, int64_t held, int64_t silver) {
  const int64_t remaining = air - filled >= 1 ? air - filled : 0;
  Cost cost;
  cost.qi = std::min(remaining, std::max<int64_t>(held, 0));
  cost.silver = silver < 10 * cost.qi ? std::max<int64_t>(silver, 0) / 10 * 10 : 10 * cost.qi;
  return cost;
}

// Spells the rank the Chinese way, as pictures: 7 is "7", 10 is "10", 20 is "2, 10" and 23 is "2,
// 10, 3", each followed by "jie.png". The zero of a round ten is left out.
std::vector<std::string> ExpAllotUI::rankPictures(int rank) {
  std::vector<std::string> names;
  auto digit = [](int d) { return "jie" + std::to_string(d) + ".png"; };
  if (rank <= 9) {
    names.push_back(digit(rank));
  } else if (rank == 10) {
    names.push_back("jie10.png");
  } else {
    names.push_back(digit(rank / 10));
    names.push_back("jie10.png");
    if (rank % 10 != 0) names.push_back(digit(rank % 10));
  }
  names.push_back("jie.png");
  return names;
}

// The check avoids dividing by zero for a level without a row. Filled 50 of 200 gives 25.
float ExpAllotUI::fillPercent(int64_t filled, int64_t air) {
  if (air <= 0) return 0.0f;
  return static_cast<float>(filled) * 100.0f / static_cast<float>(air);
}

ExpAllotUI* ExpAllotUI::create(int type) { return createWithInit<ExpAllotUI>(type); }

Node* ExpAllotUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* ExpAllotUI::getTitle() { return Sprite::createWithSpriteFrameName("expDollatTxt.png"); }

// Null before init has made m_Root, so callers test the result.
Label* ExpAllotUI::getLabel(int tag) const {
  return m_Root != nullptr ? m_Root->getChildByTag<Label*>(tag) : nullptr;
}

bool ExpAllotUI::init(int type) {
  m_Type = type;
  if (!PopUI::init()) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Root = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (m_Root == nullptr) return false;
  addChild(m_Root, true);
  // The close button is added before the meridian is looked up, so the popup can still be closed
  // when there is no data and init stops early with true.
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(80, 80), true,
                                                 CLOSE_TAG, 1.0f, 1.0f)) {
    close->setPosition(Vec2(641, 957));
    m_Root->addChild(close);
  }
  const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(m_Type));
  if (bean == nullptr) return true;

  NodeTool::addSprite("mine_9png.png", Vec2(0.5f, 0.5f), Vec2(330, 740), m_Root);
  NodeTool::addSprite("maiNameBg.png", Vec2(0.5f, 0.5f), Vec2(215, 833), m_Root);
  m_NamePicture = NodeTool::addSprite("renmaiTxt.png", Vec2(0.5f, 0.5f), Vec2(143, 837), m_Root);
  // Rank pictures stand 32 apart from x 220 on; rank 23 fills 220, 252, 284 and 316.
  float x = 220;
  for (const std::string& name : rankPictures(bean->grade)) {
    NodeTool::addSprite(name, Vec2(0.5f, 0.5f), Vec2(x, 837), m_Root);
    x += 32;
  }
  NodeTool::addScale9Sprite("expDollatBoard02.png", Rect(26, 82, 1, 1), Size(492, 162), Vec2(0.5f, 0.5f), Vec2(330, 722), m_Root);
  // Tag 0 marks a fixed caption that refresh never needs to find.
  auto label = [this](int tag, const std::string& text, int size, const Color4B& color, const Vec2& at, const Vec2& anchor) {
    Label* made = NodeTool::addLabel(NodeTool::kTitleFont, text, color, size, anchor, at, m_Root);
    if (made != nullptr && tag != 0) made->setTag(tag);
    return made;
  };
  const Vec2 left(0, 0.5f);
  const Vec2 mid(0.5f, 0.5f);
  label(kCurrentLevel, "", 28, kBrown, Vec2(94, 763), left);
  label(kCurrentBonus, "", 28, kBrown, Vec2(356, 763), left);
  label(kNextLevel, "", 28, kRed, Vec2(94, 681), left);
  label(kNextBonus, "", 28, kRed, Vec2(356, 681), left);
  NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(548, 540), mid, Vec2(330, 320), m_Root);
  if (Label* title = label(0, "分  配", 32, Color4B(255, 233, 208, 255), Vec2(330, 545), mid)) {
    title->enableOutline(Color4B(0, 0, 0, 255), 2);
  }
  NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(500, 340), mid, Vec2(330, 345), m_Root);
  label(kHeld, "", 26, kBrown, Vec2(108, 457), left);
  label(0, "经验值", 26, kBrown, Vec2(108, 387), left);
  NodeTool::addScale9Sprite("expDollatNei.png", Rect(30, 14, 1, 1), Size(300, 28), mid, Vec2(394, 387), m_Root);
  m_Bar = NodeTool::createFillBar("expDollatBarLine.png");
  if (m_Bar != nullptr) {
    m_Bar->setAnchorPoint(left);
    // The trough is 300 wide and centred on 394, so its left edge is at 244. The bar is anchored
    // on its left and starts one pixel inside.
    m_Bar->setPosition(Vec2(245, 387));
    m_Bar->setTag(38);
    m_Root->addChild(m_Bar);
  }
  // The order of 2 keeps the figures drawn above the bar they share a place with.
  if (Label* fill = label(kFill, "", 22, Color4B(255, 255, 255, 255), Vec2(394, 387), mid)) fill->setLocalZOrder(2);
  label(kQiCost, "消耗真气：0", 26, kBrown, Vec2(108, 317), left);
  label(kSilverCostLabel, "消耗:", 26, Color4B(45, 136, 60, 255), Vec2(108, 237), left);
  NodeTool::addSprite("imgMainSceneSilverIngot.png", mid, Vec2(275, 237), m_Root);
  label(kSilverCost, "×0", 26, kBrown, Vec2(305, 237), left);
  if (ControlButton* inject = createBlueCaptionButton("注  入", 24, Size(188, 56), INJECT_TAG, this, handler)) {
    inject->setPosition(Vec2(330, 110));
    m_Root->addChild(inject);
  }
  refresh();
  return true;
}

// Rewrites everything that an injection can move: levels, bonuses, costs, holding and fill. It can
// be called at any time after init, and does nothing when the meridian has no record or the layout
// was not built.
void ExpAllotUI::refresh() {
  const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(m_Type));
  if (bean == nullptr || m_Root == nullptr) return;
  // Types 1 to 4 map to entries 0 to 3 of the picture and bonus tables. The clamp keeps any other
  // type inside them.
  const int index = std::clamp(m_Type, 1, 4) - 1;
  const int level = bean->level;
  // A level without a row needs nothing.
  const int64_t air = configInt64(SkillManager::getMeridianLevelBaseData(level), "air");
  const int64_t filled = bean->exp;
  const int64_t held = PlayerManager::getAttribute(103);
  char text[128];
  auto set = [this](int tag, const char* value) {
    if (Label* l = getLabel(tag)) l->setString(value);
  };
  GlobalData::mySprintf(text, "当前等级  %d", level);
  set(kCurrentLevel, text);
  GlobalData::mySprintf(text, "下一等级  %d", level + 1);
  set(kNextLevel, text);
  if (m_NamePicture != nullptr) {
    m_NamePicture->setSpriteFrame(std::string(kNamePictures[index]));
  }
  // Each level is worth 5 points: level 3 shows +15 now and +20 for the next.
  GlobalData::mySprintf(text, kBonusTexts[index], 5 * level);
  set(kCurrentBonus, text);
  GlobalData::mySprintf(text, kBonusTexts[index], 5 * level + 5);
  set(kNextBonus, text);
  const Cost cost = injectionCost(air, filled, held, playerSilver());
  GlobalData::mySprintf(text, "x%d", static_cast<long long>(cost.silver));
  set(kSilverCost, text);
  GlobalData::mySprintf(text, "消耗真气：%d", static_cast<long long>(cost.qi));
  set(kQiCost, text);
  GlobalData::mySprintf(text, "拥有真气：%d", static_cast<long long>(held));
  set(kHeld, text);
  GlobalData::mySprintf(text, "%d/%d", static_cast<long long>(filled), static_cast<long long>(air));
  set(kFill, text);
  if (m_Bar != nullptr) {
    // Two refreshes can follow each other within the 0.3 seconds of the animation; stopping the
    // old one keeps two from pulling the bar at once.
    m_Bar->stopAllActions();
    if (filled != 0) {
      m_Bar->runAction(ProgressTo::create(0.3f, fillPercent(filled, air)));
    } else {
      // An empty level is set at once, so after a level-up the bar does not run backwards.
      m_Bar->setPercentage(0.0f);
    }
  }
}

void ExpAllotUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  if (node->getTag() == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (node->getTag() != INJECT_TAG) return;
  // One point of qi costs 10 silver, so 9 or less cannot pay for any.
  if (playerSilver() <= 9) {
    MessageTip::Show("银两不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (PlayerManager::getAttribute(103) == 0) {
    MessageTip::Show("当前真气值为0", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // Only the meridian is sent, not the amounts on screen, so those are a forecast and the server
  // settles what is spent.
  auto request = std::make_unique<ReqInjectZhenQiMessage>();
  request->meridian = static_cast<int8_t>(m_Type);
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

// Listens for two messages that both lead to refresh, so their order does not matter: whichever
// comes last redraws with the newest data.
void ExpAllotUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        const int32_t code = static_cast<ResSucceedMessage*>(message)->tag;
        // Success messages with other codes belong to other actions and are ignored.
        if (code != 59 && code != 65) return;
        m_ClosedByAction = true;
        refresh();
      },
      uniqueKey("InjectZhenQiSuccessed")));
  registerMsgHandle(MessageHandle(
      ResAttbuteMessage::_ID,
      [this](Message* message) {
        // Attribute 103 is the held true qi; other attributes do not appear here and need no
        // redraw.
        if (static_cast<ResAttbuteMessage*>(message)->attrId == 103) refresh();
      },
      uniqueKey("ResAttbuteMessage")));
}

// The handlers capture `this`, so they must be gone before the popup is. onEnter registers them
// again each time, and this removal keeps the two in balance.
void ExpAllotUI::onExit() {
  removeOwnHandles();
  PopUI::onExit();
}
