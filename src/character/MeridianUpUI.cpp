/*
 * Runs the rank-up popup: it shows one meridian's current, next and top rank with the price of the
 * next step, and sends the request to take it. init() builds fixed nodes under m_Root, and
 * refresh() fills them for m_Type from the meridian's record, the rank rows and the bag. A tap on
 * a meridian picture goes through onTouchEnded() and select() to refresh(); the buttons go to
 * onBtnTouch(), which checks the price before sending. Nothing is deducted or redrawn at that
 * point: the success message handled in onEnter() triggers the redraw.
 */
#include "character/MeridianUpUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/MeridianMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Tags of labels directly under m_Root, through which getLabel() finds them again; a value used
// twice there would make refresh() write into the wrong label.
constexpr int kCurrentRank = 101;
constexpr int kCurrentBonus = 102;
constexpr int kNextRank = 103;
constexpr int kNextBonus = 104;
constexpr int kSuccess = 105;
constexpr int kFailure = 106;
constexpr int kExplain = 108;
constexpr int kHeld = 109;
constexpr int kSilver = 110;
constexpr int kTopRank = 111;
constexpr int kTopBonus = 112;
constexpr int kSubstitute = 52;
constexpr int kTick = 5;
constexpr int kPicture = 1;

const char* const kNames[] = {"任脉", "冲脉", "带脉", "督脉"};

const char* attributeName(int type) {
  switch (type) {
    case 1: return "力量";
    case 2: return "体质";
    case 3: return "耐力";
    default: return "智力";
  }
}

std::string bonusText(int type, Dictionary* row) {
  char text[96];
  GlobalData::mySprintf(text, "加成%d%%", configInt(row, "per"));
  return std::string("品质") + attributeName(type) + text;
}

int64_t held(Dictionary* row) {
  ItemInfo* stack = PropsManager::getItemInfoByType(configInt(row, "item"));
  return stack != nullptr ? stack->count : 0;
}

}  // namespace

// Price of the missing units only: at 5 gold each, 20 needed and 12 held give 5 x 8 = 40. With 25
// held the product is -25, and the clamp makes it 0.
int64_t MeridianUpUI::goldFor(int64_t costPerUnit, int64_t needed, int64_t heldCount) {
  return std::max<int64_t>(0, costPerUnit * (needed - heldCount));
}

MeridianUpUI* MeridianUpUI::create() { return createWithInit<MeridianUpUI>(); }

Node* MeridianUpUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* MeridianUpUI::getTitle() { return Sprite::createWithSpriteFrameName("jmUpTxt.png"); }

Label* MeridianUpUI::getLabel(int tag) const { return m_Root != nullptr ? m_Root->getChildByTag<Label*>(tag) : nullptr; }

Node* MeridianUpUI::getSlot(int type) const { return m_Root != nullptr ? m_Root->getChildByTag(SLOT_TAG * type) : nullptr; }

bool MeridianUpUI::init() {
  // The frames must be registered before sprites are made from them, hence ahead of the base
  // init(). onExit() drops the texture loaded here.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images39.plist", "Images/Images39.pvr.ccz");
  if (!PopUI::init()) return false;
  m_Root = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (m_Root == nullptr) return false;
  addChild(m_Root, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Vec2 mid(0.5f, 0.5f);
  const Vec2 left(0, 0.5f);
  const Vec2 topLeft(0, 1);
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(80, 80), true,
                                                 CLOSE_TAG, 1.0f, 1.0f)) {
    close->setPosition(Vec2(641, 846));
    m_Root->addChild(close);
  }
  NodeTool::addScale9Sprite("imgBg31.png", Rect(19, 23, 1, 1), Size(560, 543), mid, Vec2(330, 437), m_Root);
  NodeTool::addScale9Sprite("jmUpBg02.png", Rect(15, 7, 2, 5), Size(560, 166), Vec2(0.5f, 1), Vec2(330, 689), m_Root);
  const float slotX[] = {114, 258, 402, 546};
  for (int i = 0; i < 4; ++i) {
    // Slots are empty anchors that stay in place; refresh() replaces only their children. The tag
    // SLOT_TAG * type is what getSlot() looks up.
    if (Node* slot = NodeTool::addNode(Size(0, 0), Vec2(0.5f, 0), Vec2(slotX[i], 689), m_Root)) slot->setTag(SLOT_TAG * (i + 1));
  }
  const Vec2 lines[] = {Vec2(332, 643), Vec2(328, 643), Vec2(332, 588), Vec2(328, 588)};
  for (int i = 0; i < 4; ++i) {
    Sprite* line = NodeTool::addSprite("jmUpLine.png", i % 2 == 0 ? Vec2(0, 0.5f) : Vec2(1, 0.5f), lines[i], m_Root);
    if (line != nullptr && i % 2 == 1) line->setScaleX(-1.0f);
  }
  auto label = [this](int tag, const std::string& text, int size, const Color4B& color, const Vec2& anchor, const Vec2& at) {
    Label* made = NodeTool::addLabel(NodeTool::kTitleFont, text, color, size, anchor, at, m_Root);
    if (made != nullptr && tag != 0) made->setTag(tag);
    return made;
  };
  const Color4B pale(255, 206, 187, 255);
  const Color4B yellow(255, 230, 94, 255);
  const Color4B red(247, 69, 69, 255);
  const Color4B grey(168, 168, 170, 255);
  const Color4B white(255, 255, 255, 255);
  label(0, "当前信息", 24, pale, left, Vec2(80, 663));
  // The texts given to tagged labels are samples that the refresh() at the end of init() replaces.
  // Only the top rank pair can keep its sample, when TOP_RANK has no row.
  label(kCurrentRank, "一阶", 24, pale, mid, Vec2(270, 663));
  label(kCurrentBonus, "品质力量加成20%", 24, pale, left, Vec2(410, 663));
  label(0, "下级信息", 24, yellow, left, Vec2(80, 613));
  label(kNextRank, "二阶", 24, yellow, mid, Vec2(270, 613));
  label(kNextBonus, "品质力量加成40%", 24, yellow, left, Vec2(410, 613));
  label(0, "顶级信息", 24, red, left, Vec2(80, 563));
  label(kTopRank, "顶阶", 24, red, mid, Vec2(270, 563));
  label(kTopBonus, "品质力量加成150%", 24, red, left, Vec2(410, 563));
  label(0, "进阶消耗：", 28, Color4B(37, 255, 1, 255), left, Vec2(80, 495));
  m_Material = NodeTool::addSprite("imgGoodBg5.png", mid, Vec2(164, 387), m_Root);
  if (m_Material != nullptr) m_Material->setTag(107);
  if (Label* explain = label(kExplain, "服以良药,破其桎梏", 28, pale, topLeft, Vec2(274, 465))) explain->setDimensions(330, 0);
  label(0, "所需数量：", 24, pale, left, Vec2(274, 377));
  label(kHeld, "10/20", 24, white, left, Vec2(403, 377));
  NodeTool::addSprite("imgMainSceneSilverIngot.png", mid, Vec2(327, 329), m_Root);
  label(kSilver, "×10000", 28, white, left, Vec2(403, 329));
  label(kSuccess, "进阶成功率非常高", 22, grey, topLeft, Vec2(73, 292));
  if (Label* failure = label(kFailure, "进阶失败，无大碍，好生调息片刻即可", 22, grey, topLeft, Vec2(73, 266))) {
    failure->setDimensions(200, 60);
  }
  if (ControlButton* check = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(52, 52), false,
                                                 CHECK_TAG, 1.0f, 1.0f)) {
    check->setPosition(Vec2(327, 266));
    m_Root->addChild(check);
    m_CheckBox = check;
  }
  if (Label* substitute = label(kSubstitute, "材料不足用0元宝替代", 22, pale, topLeft, Vec2(403, 292))) {
    substitute->setDimensions(160, 60);
  }
  if (ControlButton* up = createBlueCaptionButton("进  阶", 32, Size(188, 70), RANK_UP_TAG, this, handler)) {
    up->setPosition(Vec2(330, 100));
    m_Root->addChild(up);
  }
  refresh();
  return true;
}

void MeridianUpUI::refresh() {
  if (m_Root == nullptr) return;
  const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(m_Type));
  // Without a record the meridian counts as rank 0; a missing row reads as zeros.
  const int rank = bean != nullptr ? bean->grade : 0;
  Dictionary* current = SkillManager::getMeridianRankBaseData(rank);
  // No row for rank + 1 means the meridian stands at its highest rank; the next rank's texts and
  // the success and failure lines are then emptied.
  Dictionary* next = SkillManager::getMeridianRankBaseData(rank + 1);
  Dictionary* top = SkillManager::getMeridianRankBaseData(TOP_RANK);
  for (int i = 1; i <= 4; ++i) {
    Node* slot = getSlot(i);
    if (slot == nullptr) continue;
    // The name and picture are made anew on each call, so the old ones have to go first or they
    // would pile up.
    slot->removeAllChildren();
    const bool chosen = i == m_Type;
    if (Label* name = NodeTool::addLabel(NodeTool::kTitleFont, kNames[i - 1],
                                         chosen ? Color4B(254, 227, 1, 255) : Color4B(217, 190, 176, 255), 36, Vec2(0.5f, 0.5f),
                                         Vec2(0, 30), slot)) {
      name->enableOutline(Color4B(107, 0, 0, 255), 2);
      // The picture is added after the name with the default order 0, so the name needs 1 to be
      // drawn on top.
      name->setLocalZOrder(1);
    }
    if (Sprite* picture = NodeTool::addSprite(chosen ? "jmUpBtn02.png" : "jmUpBtn01.png", Vec2(0.5f, 0), Vec2(0, 0), slot)) {
      picture->setTag(kPicture);
    }
  }
  auto set = [this](int tag, const std::string& text) {
    if (Label* l = getLabel(tag)) l->setString(text);
  };
  set(kCurrentRank, SkillManager::getMeridianRankName(rank));
  set(kCurrentBonus, bonusText(m_Type, current));
  if (next != nullptr) {
    set(kNextRank, SkillManager::getMeridianRankName(rank + 1));
    set(kNextBonus, bonusText(m_Type, next));
    set(kSuccess, configText(current, "txt_success"));
    set(kFailure, configText(current, "txt_failure"));
  } else {
    for (int tag : {kNextRank, kNextBonus, kSuccess, kFailure}) set(tag, "");
  }
  if (top != nullptr) {
    set(kTopRank, SkillManager::getMeridianRankName(TOP_RANK));
    set(kTopBonus, bonusText(m_Type, top));
  }
  // The material and price stand in the row of the rank being left, not of the rank being reached;
  // onBtnTouch() reads the same row.
  const int64_t count = held(current);
  if (m_Material != nullptr) {
    m_Material->removeAllChildren();
    const Size box = m_Material->getContentSize();
    NodeTool::addSprite(configText(current, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(box.width / 2, box.height / 2), m_Material);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(count), Color4B(255, 255, 255, 255), 18, Vec2(0.5f, 0),
                       Vec2(96, 8), m_Material);
    NodeTool::addLabel(NodeTool::kTitleFont, configText(PropsManager::getBaseData(configInt(current, "item")), "name"),
                       Color4B(255, 255, 255, 255), 18, Vec2(0.5f, 0.5f), Vec2(box.width / 2, -12), m_Material);
  }
  redrawSubstitute();
  set(kExplain, configText(current, "txt_explain"));
  set(kHeld, std::to_string(count) + "/" + std::to_string(configInt(current, "number")));
  set(kSilver, "x" + std::to_string(configInt(current, "money_number")));
}

// Writes the gold that would cover the missing material, whether or not the box is checked. With
// 20 needed, 15 held and a cost of 10 the text names 50; with enough material it names 0.
void MeridianUpUI::redrawSubstitute() {
  const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(m_Type));
  Dictionary* current = SkillManager::getMeridianRankBaseData(bean != nullptr ? bean->grade : 0);
  char text[96];
  GlobalData::mySprintf(text, "材料不足用%d元宝替代",
                        static_cast<long long>(goldFor(configInt(current, "cost"), configInt(current, "number"), held(current))));
  if (Label* l = getLabel(kSubstitute)) l->setString(text);
}

void MeridianUpUI::select(int type) {
  if (type < 1 || type > 4) return;
  m_Type = type;
  refresh();
}

// A rank-up passes its checks in turn: record, next rank, silver, material, gold. The first
// failure ends it with a notice, except a missing record, which ends it silently.
void MeridianUpUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = node->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag == CHECK_TAG) {
    m_UseGold = !m_UseGold;
    redrawSubstitute();
    if (m_CheckBox != nullptr) {
      Node* tick = m_CheckBox->getChildByTag(kTick);
      // The tick is a child that exists just while m_UseGold is set; testing for it first avoids
      // adding a second one.
      if (m_UseGold && tick == nullptr) {
        const Size box = m_CheckBox->getContentSize();
        if (Sprite* hook = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(box.width / 2, box.height / 2), m_CheckBox)) {
          hook->setTag(kTick);
        }
      } else if (!m_UseGold && tick != nullptr) {
        tick->removeFromParent();
      }
    }
    return;
  }
  if (tag != RANK_UP_TAG) return;
  const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(m_Type));
  if (bean == nullptr) return;
  Dictionary* current = SkillManager::getMeridianRankBaseData(bean->grade);
  if (SkillManager::getMeridianRankBaseData(bean->grade + 1) == nullptr) {
    MessageTip::ShowNotice("该经脉已经升满了！");
    return;
  }
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  const int64_t gold = player != nullptr ? player->values[1] : 0;
  if (silver < configInt(current, "money_number")) {
    MessageTip::ShowNotice("银两不足");
    return;
  }
  const int64_t needed = configInt(current, "number");
  const int64_t count = held(current);
  // Gold matters only when material is short, and it pays just for the gap: 12 of 20 held at a
  // cost of 5 asks for 40 gold, so 39 is refused and 40 passes.
  if (count < needed) {
    if (!m_UseGold) {
      MessageTip::ShowNotice("道具数量不足");
      return;
    }
    if (gold < goldFor(configInt(current, "cost"), needed, count)) {
      MessageTip::ShowNotice("元宝不足");
      return;
    }
  }
  auto request = std::make_unique<ReqUpPinJieMessage>();
  request->meridian = static_cast<int8_t>(m_Type);
  // The flag follows the check box even when the material suffices and no gold was checked above.
  request->useGold = m_UseGold ? 1 : 0;
  // Ownership of the request moves out of this method; the popup stays open and unchanged until an
  // answer arrives.
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void MeridianUpUI::onTouchEnded(const Vec2& location) {
  // m_TouchMove is the sum of the moves, so it measures the distance between start and end, not
  // the path: a finger that wanders and comes back still counts as a tap.
  if (m_TouchMove.length() >= TAP_TRAVEL || !isVisible() || m_Root == nullptr) return;
  if (!getBoundBox().containsPoint(convertToNodeSpace(location))) return;
  for (int type = 1; type <= 4; ++type) {
    Node* slot = getSlot(type);
    Node* picture = slot != nullptr ? slot->getChildByTag(kPicture) : nullptr;
    if (picture != nullptr && picture->getBoundingBox().containsPoint(slot->convertToNodeSpace(location))) {
      select(type);
      // select() has just replaced the pictures through refresh(), so the pointer held here is
      // stale and the loop must not go on with it.
      return;
    }
  }
}

void MeridianUpUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        // Success messages carry a tag, and one with any tag other than 60 is ignored here.
        if (static_cast<ResSucceedMessage*>(message)->tag != 60) return;
        m_ClosedByAction = true;
        refresh();
      },
      uniqueKey("ReqUpPinJie")));
  m_Listener = EventListenerTouchOneByOne::create();
  // Touches go on to other listeners, so the buttons in the same area keep working.
  m_Listener->setSwallowTouches(false);
  // Returning false drops the touch, and no move or end follows for it. The travel starts from
  // zero with every touch, otherwise an earlier drag would spoil the next tap.
  m_Listener->onTouchBegan = [this](Touch* touch, Event*) {
    m_TouchMove = Vec2(0, 0);
    return getBoundBox().containsPoint(convertToNodeSpace(touch->getLocation()));
  };
  m_Listener->onTouchMoved = [this](Touch* touch, Event*) { m_TouchMove = m_TouchMove + touch->getDelta(); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch->getLocation()); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, this);
}

void MeridianUpUI::onExit() {
  // The callbacks capture this, so the listener and the message handles must be gone before the
  // popup is destroyed. Clearing the pointer keeps a second exit from removing the listener twice.
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  removeOwnHandles();
  TextureCache::getInstance()->removeTextureForKey("Images/Images39.pvr.ccz");
  PopUI::onExit();
}
