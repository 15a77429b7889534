/*
 * Draws the page from members that refreshData copies out of PlayerManager and PropsManager and
 * that refresh turns into label text. A plus button moves one point from m_Free to m_Staged
 * without telling the server; confirming sends the staged points in one request, and cancelling or
 * eating fruit drops them. Neither request changes the shown values by itself: a success answer
 * runs refreshData, which re-reads the stores. init builds the labels first and calls refreshData
 * last, so there is something to write into.
 */
#include "character/HeartMethodUI.h"

#include <algorithm>

#include "character/KongfuTab.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// One attribute box: the player attribute to read, the id to send, and what to draw. points and
// aptitude are format strings that take one number each. The two ids do not run in parallel: 耐力 is
// read from 75 but sent as 8, 体质 is read from 76 but sent as 6.
struct Attribute {
  const char* name;
  int16_t held;        // player attribute of the points held
  int16_t allocation;  // id in the allocation request
  const char* points;
  const char* aptitude;
  const char* picture;
  const char* title;
  Color4B titleColor;
};
// In the order of the boxes 100 to 400.
const Attribute kAttributes[] = {
    {"力量", 73, 5, "力量：%d", "根骨+%d", "heartLili.png", "搏击格斗", Color4B(255, 164, 93, 255)},
    {"耐力", 75, 8, "耐力：%d", "福缘+%d", "heartNaili.png", "拆招卸力", Color4B(198, 129, 233, 255)},
    {"智力", 74, 7, "智力：%d", "悟性+%d", "heartZili.png", "海纳吐息", Color4B(150, 160, 234, 255)},
    {"体质", 76, 6, "体质：%d", "胆识+%d", "heartTizi.png", "强身健体", Color4B(165, 229, 170, 255)},
};
// The request lists 力量, 智力, 体质, 耐力: boxes 0, 2, 3, 1.
const int kRequestOrder[] = {0, 2, 3, 1};
// Must agree with the second rule printed on the page, which promises one aptitude point per 50
// points.
constexpr int kPointsPerAptitude = 50;
const Color4B kBrown(129, 49, 1, 255);

// Saturates instead of wrapping when the stored value does not fit 32 bits: 3,000,000,000 becomes
// 2,147,483,647.
int32_t attribute(int16_t id) {
  return static_cast<int32_t>(std::clamp<int64_t>(PlayerManager::getAttribute(id), INT32_MIN, INT32_MAX));
}

ControlButton* titledButton(const char* caption, const Size& size, int tag, Ref* target, Control::Handler handler) {
  return createBlueCaptionButton(caption, 25, size, tag, target, std::move(handler));
}

}  // namespace

HeartMethodUI* HeartMethodUI::create() { return createWithInit<HeartMethodUI>(); }

bool HeartMethodUI::init() {
  if (!TabLayer::init()) return false;
  // Has to come before the width is read, because it sets the content size. Vertical positions
  // below are multiplied by s so that they follow the window height.
  const float s = layoutKongfuTab(this);
  const float width = getContentSize().width;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  Scale9Sprite* frame =
      NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(696, 984 * s), Vec2(0.5f, 1), Vec2(width / 2, 964 * s), this);
  // Everything else hangs on the frame, so without it the page fails to build. A missing box or
  // label further down is tolerated and leaves a null pointer that refresh checks for.
  if (frame == nullptr) return false;
  frame->setTag(5);
  NodeTool::addSprite("heartTxt.png", Vec2(0.5f, 0.5f), Vec2(348, 938 * s), frame);
  const Vec2 centres[] = {Vec2(348 - 170, 825 * s), Vec2(348 + 170, 825 * s), Vec2(348 - 170, 670 * s), Vec2(348 + 170, 670 * s)};
  for (int i = 0; i < 4; ++i) {
    const Attribute& a = kAttributes[i];
    Scale9Sprite* box = NodeTool::addScale9Sprite("imgBg24.png", Rect(23, 23, 20, 7), Size(331, 135), Vec2(0.5f, 0.5f), centres[i], frame);
    if (box == nullptr) continue;
    // Boxes shrink on a short window but do not grow on a tall one: s of 0.9 gives 0.9, s of 1.2
    // gives 1.
    box->setScale(std::min(s, 1.0f));
    // onBtnTouch works the box index back out of this tag, so it has to stay a multiple of the
    // step, starting at 100.
    box->setTag(BOX_TAG_STEP * (i + 1));
    m_Boxes[i] = box;
    NodeTool::addSprite(a.picture, Vec2(0.5f, 0.5f), Vec2(69, 135 / 2.0f), box);
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, a.title, a.titleColor, 36, Vec2(0, 0.5f), Vec2(137, 108), box)) {
      title->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
    char text[64];
    GlobalData::mySprintf(text, a.points, 0);
    m_Points[i] = NodeTool::addLabel(NodeTool::kSystemFont, text, kBrown, 24, Vec2(0, 0.5f), Vec2(137, 65), box);
    if (m_Points[i] != nullptr) m_Points[i]->setTag(10);
    GlobalData::mySprintf(text, a.aptitude, 0);
    m_Aptitudes[i] = NodeTool::addLabel(NodeTool::kSystemFont, text, kBrown, 26, Vec2(0, 0.5f), Vec2(137, 27), box);
    if (m_Aptitudes[i] != nullptr) m_Aptitudes[i]->setTag(20);
    // The four plus buttons share one tag. What tells them apart is their parent, so each must
    // stay a direct child of its box.
    if (ControlButton* plus = createControlButton("imgHeartMethodPlus.png", nullptr, nullptr, this, handler, Size(60, 60), true,
                                                  PLUS_TAG, 1.0f, 1.0f)) {
      plus->setPosition(Vec2(291, 42));
      box->addChild(plus);
    }
  }
  m_FreeLabel = NodeTool::addLabel(NodeTool::kTitleFont, "当前未分配点数：0", Color4B(236, 236, 217, 255), 26, Vec2(0, 0.5f),
                                   Vec2(27, 560 * s), frame);
  if (m_FreeLabel != nullptr) m_FreeLabel->setTag(50);
  if (ControlButton* ok = titledButton("确 定", Size(166, 55), CONFIRM_TAG, this, handler)) {
    ok->setPosition(Vec2(594, 560 * s));
    frame->addChild(ok);
  }
  if (ControlButton* cancel = titledButton("取 消", Size(166, 55), CANCEL_TAG, this, handler)) {
    cancel->setPosition(Vec2(399, 560 * s));
    frame->addChild(cancel);
  }
  NodeTool::addScale9Sprite("imgMineBg2.png", Rect(90, 70, 30, 12), Size(680, 530 * s), Vec2(0.5f, 0), Vec2(348, 0), frame);
  NodeTool::addLabel(NodeTool::kTitleFont, "说明", Color4B(180, 0, 0, 255), 30, Vec2(0.5f, 0.5f), Vec2(348, 472 * s), frame);
  const Color4B black(0, 0, 0, 255);
  NodeTool::addLabel(NodeTool::kTitleFont, "1.角色10级以后，每次升级可获得5点属性，自行分配。", black, 25, Vec2(0, 1), Vec2(44, 445 * s), frame);
  NodeTool::addLabel(NodeTool::kTitleFont, "2.每增加50点心法，即增加1点对应武学资质。", black, 25, Vec2(0, 1), Vec2(44, 405 * s), frame);
  if (Label* third = NodeTool::addLabel(NodeTool::kTitleFont,
                                        "3.如果觉得属性点还不够用，可以通过使用麒麟果增加属性，但麒麟果药性太猛，一次不能使用太多。",
                                        black, 25, Vec2(0, 1), Vec2(44, 365 * s), frame)) {
    third->setDimensions(615, 80);
  }
  if (Sprite* fruitBox = NodeTool::addSprite("imgEquipBg5.png", Vec2(0.5f, 0.5f), Vec2(167, 200 * s), frame)) {
    const Size box = fruitBox->getContentSize();
    NodeTool::addSprite(configText(PropsManager::getBaseData(KIRIN_FRUIT), "icon") + ".png", Vec2(0.5f, 0.5f),
                        Vec2(box.width / 2, box.height / 2), fruitBox);
  }
  m_CountLabel = NodeTool::addLabel(NodeTool::kTitleFont, "拥有数量：0", kBrown, 22, Vec2(0, 0.5f), Vec2(310, 200 * s + 45), frame);
  m_EatenLabel = NodeTool::addLabel(NodeTool::kTitleFont, "角色已经食用麒麟果数量：0", kBrown, 22, Vec2(0, 0.5f), Vec2(310, 200 * s), frame);
  m_CapLabel = NodeTool::addLabel(NodeTool::kTitleFont, "角色食用麒麟果上限：100", kBrown, 22, Vec2(0, 0.5f), Vec2(310, 200 * s - 45), frame);
  if (ControlButton* one = titledButton("食用1个", Size(173, 59), EAT_ONE_TAG, this, handler)) {
    one->setPosition(Vec2(348 - 185, 75 * s));
    frame->addChild(one);
  }
  if (ControlButton* ten = titledButton("食用10个", Size(173, 59), EAT_TEN_TAG, this, handler)) {
    ten->setPosition(Vec2(348 + 185, 75 * s));
    frame->addChild(ten);
  }
  // Replaces the zeros written above with the player's real values.
  refreshData();
  return true;
}

// Staged points survive this call and are taken off the fresh free total again: with attribute 69
// at 10 and 3 and 1 points staged, m_Free becomes 6. A caller that wants to give them back must
// clear m_Staged first. Without a fruit record both id and count become 0, which eat refuses.
void HeartMethodUI::refreshData() {
  ItemInfo* fruit = PropsManager::getItemInfoByType(KIRIN_FRUIT);
  m_FruitId = fruit != nullptr ? fruit->id : 0;
  m_FruitCount = fruit != nullptr ? fruit->count : 0;
  for (int i = 0; i < 4; ++i) m_Held[i] = attribute(kAttributes[i].held);
  m_Free = attribute(69);
  // Staged points came out of the free ones.
  for (int32_t staged : m_Staged) m_Free -= staged;
  m_FruitEaten = attribute(70);
  m_FruitCap = attribute(71);
  refresh();
}

// Draws from the members alone and reads no store, so a press on plus can show its result before
// anything is sent.
void HeartMethodUI::refresh() {
  char text[96];
  for (int i = 0; i < 4; ++i) {
    const int64_t total = static_cast<int64_t>(m_Held[i]) + m_Staged[i];
    if (m_Points[i] != nullptr) {
      GlobalData::mySprintf(text, kAttributes[i].points, total);
      m_Points[i]->setString(text);
    }
    if (m_Aptitudes[i] != nullptr) {
      // Whole division drops the remainder, and staged points count as if already committed: 120
      // held and 30 staged give 150 and an aptitude of 3, while 149 would still give 2.
      GlobalData::mySprintf(text, kAttributes[i].aptitude, total / kPointsPerAptitude);
      m_Aptitudes[i]->setString(text);
    }
  }
  auto set = [&text](Label* label, const char* format, int32_t value) {
    if (label == nullptr) return;
    GlobalData::mySprintf(text, format, value);
    label->setString(text);
  };
  set(m_FreeLabel, "当前未分配点数：%d", m_Free);
  set(m_CountLabel, "拥有数量：%d", m_FruitCount);
  set(m_EatenLabel, "角色已经食用麒麟果数量：%d", m_FruitEaten);
  set(m_CapLabel, "角色食用麒麟果上限：%d", m_FruitCap);
}

// Checks locally, then asks the server to use the fruit. The counts on screen stay as they are
// until the success answer re-reads them.
void HeartMethodUI::eat(int count) {
  // Cleared before refreshData, so that m_Free gets the unconfirmed points back. They are given up
  // even when one of the checks below then refuses the fruit.
  m_Staged.fill(0);
  refreshData();
  if (m_FruitCount < count || m_FruitId == 0) {
    MessageTip::ShowNotice("道具数量不足!");
    return;
  }
  // The whole portion must fit under the cap: with a cap of 100 and 95 eaten, ten are refused and
  // one is accepted. Widening to 64 bits keeps the subtraction from overflowing.
  if (static_cast<int64_t>(m_FruitCap) - m_FruitEaten < count) {
    MessageTip::ShowNotice("超出使用上限");
    return;
  }
  auto request = std::make_unique<ReqUseGoodsMessage>();
  request->itemId = m_FruitId;
  // The portion is carried by option alone, 1 for a single fruit and 0 for ten; count is 0 in both
  // cases.
  request->count = 0;
  request->option = count == 1 ? 1 : 0;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void HeartMethodUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case PLUS_TAG: {
      Node* box = node->getParent();
      // Box tag 300 gives 300 / 100 - 1 = 2, the third attribute. A button without a parent gives
      // -1 and is ignored, as is any index outside the four boxes.
      const int index = box != nullptr ? box->getTag() / BOX_TAG_STEP - 1 : -1;
      if (index < 0 || index > 3) return;
      if (m_Free < 1) {
        MessageTip::ShowNotice("剩余属性点不足");
        return;
      }
      // These two move together, so that staged and free points keep the same sum.
      ++m_Staged[index];
      --m_Free;
      refresh();
      return;
    }
    case CONFIRM_TAG: {
      // With nothing staged no request goes out.
      if (std::all_of(m_Staged.begin(), m_Staged.end(), [](int32_t v) { return v == 0; })) return;
      auto request = std::make_unique<ReqAllocationAttMessage>();
      // All four attributes are listed, zeros included. Staging 2 in box 0 and 1 in box 2 sends
      // 5:2, 7:1, 6:0, 8:0.
      for (int index : kRequestOrder) {
        auto point = std::make_unique<PlayerAttbute>();
        point->attrId = kAttributes[index].allocation;
        point->value = m_Staged[index];
        request->points.push_back(std::move(point));
      }
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      // The values are already copied into the request. m_Free and the labels are left alone, so
      // the spent points are not offered again while the answer is awaited. Clearing here also
      // keeps the refreshData that follows the answer from subtracting them a second time.
      m_Staged.fill(0);
      return;
    }
    case CANCEL_TAG:
      m_Staged.fill(0);
      refreshData();
      return;
    case EAT_ONE_TAG: eat(1); return;
    case EAT_TEN_TAG: eat(10); return;
    default: return;
  }
}

void HeartMethodUI::onEnter() {
  TabLayer::onEnter();
  // Reacts to a success answer whatever its tag. Points staged at that moment are kept, because
  // refreshData does not clear them.
  m_Handlers.add(ResSucceedMessage::_ID, [this](Message*) {
    if (isActivited()) refreshData();
  });
}

void HeartMethodUI::onExit() {
  // The handler captures this page, so it must not outlast the page's time on screen.
  m_Handlers.removeAll();
  TabLayer::onExit();
}
