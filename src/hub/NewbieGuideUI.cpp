/*
 * Draws one step's hint over a scene and passes the press on to the button the hint stands for.
 * init looks the step up in a fixed table through layoutFor, builds the children and adds the
 * overlay to its parent itself, so callers must not add it again. The press comes from the circle
 * or, for step 4, from a timer started in onEnter. Both paths run pressTarget first and remove the
 * overlay after it. The sheet is loaded in init and its texture leaves the cache in onExit.
 */
#include "hub/NewbieGuideUI.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/labels/RichText.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/CustomButton.h"
#include "uikit/PopUI.h"
#include "uikit/UIMaskLayer.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images8.plist";
// Also the cache key that onExit removes, so loading and removal must name the same file.
const char* const kTexture = "Images/Images8.pvr.ccz";
const char* const kFont = "DroidSansFallback";
const char* const kAutoPressKey = "NewbieGuideUI.autoPress";

// The constants of one step, copied field by field into a Layout. The highlight places both the
// button copy and the circle, and is 0, 0 in rows that have neither.
struct Row {
  int step;
  float boxX, boxY;
  float width, height;
  float arrowX, arrowY;
  bool flipped;
  float highlightX, highlightY;
  unsigned elements;
  const char* copy;
  const char* text;
};

// Short names that keep the table readable. Step 20's M | T | A | O is 1 + 2 + 4 + 16 = 23: a
// circle without a button copy under it.
constexpr unsigned M = NewbieGuideUI::MASK, T = NewbieGuideUI::TEXT, A = NewbieGuideUI::ARROW,
                   C = NewbieGuideUI::COPY, O = NewbieGuideUI::CIRCLE;

// Y values below are plain; the rows whose place depends on the screen height are set in
// layoutFor.
const Row kRows[] = {
    {1, 26, 216, 621, 176, 156, 116, false, 185, 55, M | T | A | C | O, "btnGoodsFight.png",
     "从进入游戏开始您就已经在自动战斗，即使退出游戏甚至关闭手机也不会停止（不消耗流量），只要再回到游戏就能收获装备，经验和银两。"},
    {2, 65, 239, 621, 176, 498, 128, false, 534, 55, M | T | A | C | O, "btnGoodsAliance.png",
     "武功之间有效果加成，合理的搭配将会让您在战斗中所向披靡！"},
    {4, 233, 1051, 479, 153, 587, 1026, false, 0, 0, T | A, "", ""},
    {5, 249, 340, 425, 112, 630, 245, false, 669, 206, M | T | A | C | O, "",
     "点击发起对boss的挑战，若挑战成功将获得丰厚的奖励，并开启下一副本。"},
    {10, 78, 210, 438, 116, 156, 116, false, 185, 55, M | T | A | C | O, "btnGoodsFight.png", "是时候拿出真本事了！"},
    {11, 264, 420, 436, 112, 464, 324, false, 0, 0, T | A, "", "您可以通过使用快速战斗立刻获得大量经验！"},
    {12, 18, 196, 428, 102, 144, 101, false, 185, 55, M | T | A | C | O, "btnGoodsFight.png", "是时候挑战一下真正的高手了！"},
    {13, 10, 407, 463, 102, 0, 307, false, 0, 0, T | A, "", "大侠，您可以切换到精英模式，挑战精英Boss，必掉暗金神器哦！"},
    {14, 196, 0, 484, 102, 539, 0, true, 0, 0, T | A, "",
     "琅嬛福地，寻幽探密，传说中的宝贝，尽在于此，十连抽必有绝世武功秘籍哦！"},
    {15, 196, 0, 484, 102, 539, 0, true, 0, 0, T | A, "",
     "好运转转转，惊喜中大奖，大侠，赶紧去“好运转转转”试试运气吧！"},
    {16, 30, 192, 642, 137, 179, 104, false, 0, 0, T | A, "",
     "琅嬛福地，寻仙探秘，大侠既然入得此宝地，必不得空手而归，秘籍宝石丹药，任君取得。记住，每天都能免费取一次哦，十连必送绝武哦哦哦！"},
    {17, 47, 154, 550, 152, 187, 67, false, 0, 0, T | A, "",
     "好运转转转，惊喜不间断，剁手点点点，人生不留憾，大侠您点转轮时不仅能得到实物奖励，还能获得积分奖励，积分排名靠前的更可获得属性加成哦！"},
    {18, 10, 198, 434, 102, 26, 103, false, 62, 55, M | T | A | C | O, "btnGoodsHomePage.png", "你可以组队了，一个好汉三个帮！"},
    {19, 16, 283, 612, 132, 252, 188, false, 0, 0, T | A, "",
     "你可以组队或雇佣其他人，但是他们必须在上阵后才能和你一起战斗，战斗人数越多收益越高！"},
    {20, 208, 198, 428, 126, 379, 103, false, 417, 55, M | T | A | O, "",
     "少侠，是不是得到很多装备了？怎么没有称心如意的？来，我教您一个简单的办法，迅速得到更高级的装备。"},
    {21, 282, 0, 428, 106, 574, 0, true, 0, 0, T | A, "", "点这里，去熔炼场，化腐朽为神器，您可以熔炼出更高品阶的装备哦！"},
    {22, 10, 198, 434, 102, 26, 103, false, 62, 55, M | T | A | C | O, "btnGoodsHomePage.png",
     "光明顶门户洞开，中原武林围攻魔教，少侠，赶紧出发吧!"},
    {23, 26, 0, 484, 150, 161, 0, true, 0, 0, T | A, "",
     "魔教内群魔互斗，光明顶门户洞开，正是我中原武林进攻魔教的一大契机，各位少侠，赶紧收拾行囊，攻上光明顶去。切记，有好多宝物等着你哦！"},
};

// The step-4 text: red and white runs.
void addSmeltText(Node* box, const Size& size) {
  RichText* rich = RichText::create();
  if (rich == nullptr) return;
  const Color3B red(255, 34, 34);
  const Color3B white(255, 255, 255);
  const std::pair<Color3B, const char*> runs[] = {
      {red, "熔炼"},
      {white, "可把不需要的装备熔炼成更高品质的装备或获得熔炼值，有了熔炼值，就可以通过"},
      {red, "装备打造"},
      {white, "打造更高品质的装备。"}};
  int tag = 0;
  for (const auto& run : runs) rich->pushBackElement(RichElementText::create(tag++, run.first, 255, run.second, kFont, 22));
  // Without this the text sets its own size, and the width given next would not wrap it. Step 4's
  // box of 479 x 153 leaves an area of 435 x 69.
  rich->ignoreContentAdaptWithSize(false);
  rich->setContentSize(Size(size.width - 44, size.height - 84));
  rich->setPosition(Vec2(size.width / 2, size.height / 2));
  box->addChild(rich);
}

}  // namespace

// Leaves `out` untouched when the step has no row, so the result must be checked before `out` is
// used.
bool NewbieGuideUI::layoutFor(int step, float height, Layout& out) {
  const Row* row = std::find_if(std::begin(kRows), std::end(kRows), [step](const Row& r) { return r.step == step; });
  if (row == std::end(kRows)) return false;
  out.step = step;
  out.box = Vec2(row->boxX, row->boxY);
  out.boxSize = Size(row->width, row->height);
  out.arrow = Vec2(row->arrowX, row->arrowY);
  out.flipped = row->flipped;
  out.highlight = Vec2(row->highlightX, row->highlightY);
  out.elements = row->elements;
  out.copySprite = row->copy;
  out.text = row->text;
  // The rows placed by the screen height: under the top strip (14, 15), under the title and tab
  // bars of the backpack (21), and on the hub's map (23).
  const float y21 = (height - 290.0f) / 990.0f * 960.0f + 110.0f;
  // Scales with the height: 780 on a screen 1280 high, which puts the box at 610 and the arrow at
  // 780.
  const float y23 = height / 1280.0f * 780.0f;
  switch (step) {
    case 14: case 15:
      // A fixed distance from the top edge: at height 1280 the box is at 827 and the arrow at 933.
      // The table holds 0 for the y values overwritten in this switch.
      out.box.y = height - 453.0f;
      out.arrow.y = height - 347.0f;
      break;
    case 21:
      // At height 1280 y21 is 990 / 990 * 960 + 110 = 1070, so the box is at 793 and the arrow at
      // 920.
      out.box.y = y21 - 277.0f;
      out.arrow.y = y21 - 150.0f;
      break;
    case 23:
      out.box.y = y23 - 170.0f;
      out.arrow.y = y23;
      break;
    default:
      break;
  }
  return true;
}

NewbieGuideUI* NewbieGuideUI::create(Node* parent, int step, Node* target) {
  return createWithInit<NewbieGuideUI>(parent, step, target);
}

bool NewbieGuideUI::init(Node* parent, int step, Node* target) {
  if (parent == nullptr || !Layer::init()) return false;
  m_Step = step;
  m_Target = target;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  Layout layout;
  if (layoutFor(step, static_cast<float>(GlobalData::ScreenHeight), layout)) build(layout);
  // With no popup on the parent this gives 100 + 100 = 200; with popups tagged 200 and 300 it
  // gives 400. Other guides are not PopUI, so they do not raise the number.
  int top = PopUI::Z_BASE;
  for (Node* child : parent->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) top = std::max(top, child->getTag());
  }
  setName(NAME);
  // On a parent that is already running, addChild calls onEnter at once, so the step, the target
  // and the children have to be in place before it.
  parent->addChild(this, top + PopUI::Z_STEP, top + PopUI::Z_STEP);
  return true;
}

// The order of the blocks is the drawing order among children of equal z-order: the copy goes over
// the text box and arrow, and the circle over the copy.
void NewbieGuideUI::build(const Layout& layout) {
  if (layout.elements & MASK) {
    if (UIMaskLayer* mask = UIMaskLayer::create(this, true, 150, -10)) {
      mask->show(0.2f);
      m_Mask = mask;
    }
  }
  if (layout.elements & TEXT) buildTextBox(layout);
  if (layout.elements & ARROW) {
    if (Sprite* arrow = Sprite::createWithSpriteFrameName("arrow.png")) {
      // The negative scale mirrors the picture about its anchor. With the anchor at the upper
      // left, the mirrored arrow still extends up and to the right from layout.arrow, just as the
      // plain one does from its lower left.
      arrow->setAnchorPoint(layout.flipped ? Vec2(0, 1) : Vec2(0, 0));
      if (layout.flipped) arrow->setScaleY(-1.0f);
      arrow->setPosition(layout.arrow);
      // The two moves cancel out, so the arrow returns to its place every 0.6 s and does not
      // drift.
      arrow->runAction(RepeatForever::create(
          Sequence::create(MoveBy::create(0.3f, Vec2(0, 10)), MoveBy::create(0.3f, Vec2(0, -10)))));
      addChild(arrow);
    }
  }
  if (layout.elements & COPY) {
    Node* copy = nullptr;
    // Step 5 is the one row with COPY but no picture name; its copy is put together from a frame
    // and a caption instead.
    if (!layout.copySprite.empty()) {
      copy = Sprite::createWithSpriteFrameName(layout.copySprite);
    } else if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("btnBackgroundBlue.png")) {
      Label* caption = Label::createWithSystemFont("挑 战", kFont, 23);
      ControlButton* button = ControlButton::create(caption, frame);
      if (button != nullptr) {
        button->setAdjustBackgroundImage(false);
        button->setPreferredSize(Size(97, 50));
        button->setEnabled(false);  // a picture of the button, not the button
      }
      copy = button;
    }
    if (copy != nullptr) {
      copy->setAnchorPoint(Vec2(0.5f, 0.5f));
      copy->setPosition(layout.highlight);
      addChild(copy);
    }
  }
  if (layout.elements & CIRCLE) {
    // The circle takes the press, since the copy beneath it is a plain sprite or a disabled
    // button. Its callback may hold a bare `this` because the circle is a child of the overlay.
    m_Circle = createControlButton("circle.png", nullptr, nullptr, this, [this](Ref*, Control::EventType) { onBtnTouch(); },
                                   Size(111, 87), false, 0, 1.0f, 1.0f);
    if (m_Circle != nullptr) {
      m_Circle->setPosition(layout.highlight);
      m_Circle->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f))));
      addChild(m_Circle);
    }
  }
}

// Positions inside are relative to the box, whose own position is its lower left corner. Step 1's
// box spans x 26 to 647 and y 216 to 392.
void NewbieGuideUI::buildTextBox(const Layout& layout) {
  const Size& size = layout.boxSize;
  LayerColor* box = LayerColor::create(Color4B(0, 0, 0, 178), size.width, size.height);
  box->setPosition(layout.box);
  addChild(box);
  m_TextBox = box;
  // The frame: a strip on each side, two ornaments at the upper corners.
  const struct {
    Vec2 at;
    Size size;
  } strips[] = {{Vec2(size.width / 2, size.height), Size(size.width, 4)},
                {Vec2(size.width / 2, 0), Size(size.width, 4)},
                {Vec2(0, size.height / 2), Size(4, size.height)},
                {Vec2(size.width, size.height / 2), Size(4, size.height)}};
  // Each strip is centred on its edge, so half of its 4 points lies outside the box.
  for (const auto& strip : strips) {
    if (Scale9Sprite* border = Scale9Sprite::createWithSpriteFrameName("border.png")) {
      border->setContentSize(strip.size);
      border->setPosition(strip.at);
      box->addChild(border);
    }
  }
  for (int side = 0; side < 2; ++side) {
    Scale9Sprite* corner = Scale9Sprite::createWithSpriteFrameName("corner.png", Rect(62, 28, 1, 1));
    if (corner == nullptr) continue;
    corner->setContentSize(Size(64, size.height + 17));
    // Hung from its top edge, an ornament reaches from 8 points above the box to 9 below it, which
    // is the extra 17 in its height. The right one is mirrored about its middle and so stays in
    // place.
    corner->setPosition(Vec2(side == 0 ? -13.0f : size.width + 12.0f, size.height + 8.0f));
    corner->setAnchorPoint(Vec2(0.5f, 1.0f));
    if (side == 1) corner->setScaleX(-1.0f);
    box->addChild(corner);
  }
  if (layout.step == 4) {
    addSmeltText(box, size);
  } else {
    // The margins leave step 1's box of 621 x 176 a text area of 577 x 152, in which the text
    // wraps.
    Label* text = Label::createWithSystemFont(layout.text, kFont, 22, Size(size.width - 44, size.height - 24),
                                              TextHAlignment::CENTER, TextVAlignment::CENTER);
    text->setPosition(Vec2(size.width / 2, size.height / 2));
    box->addChild(text);
  }
}

// A null target, or one that is not a CustomButton, is skipped quietly; the callers still remove
// the overlay.
void NewbieGuideUI::pressTarget(bool writeStep) {
  auto* button = dynamic_cast<CustomButton*>(m_Target);
  if (button == nullptr) return;
  // Has to come before the click, so that the callback can already read the step from its button.
  if (writeStep) button->m_GuideStep = m_Step;
  log("OnClick");
  // The click may replace the scene; the copy keeps the callback alive while it runs.
  std::function<void()> click = button->m_Callback;
  // An empty std::function would throw when called. Neither the button nor m_Target may be used
  // after this call, as both may be gone.
  if (click) click();
}

void NewbieGuideUI::onBtnTouch() {
  // The click can take the overlay down with its scene; this reference keeps `this` valid for the
  // removal that follows.
  RefPtr<NewbieGuideUI> hold(this);
  pressTarget(true);
  removeFromParent();
}

void NewbieGuideUI::onEnter() {
  Layer::onEnter();
  // Step 4's row has no circle, so the timer is its only press. The target is read when the timer
  // fires, so one set by setOriginalButton in the meantime counts, and its guide step is left as
  // it was.
  if (m_Step != 4) return;
  scheduleOnce(
      [this](float) {
        RefPtr<NewbieGuideUI> hold(this);
        pressTarget(false);
        removeFromParent();
      },
      AUTO_PRESS_SECONDS, kAutoPressKey);
}

void NewbieGuideUI::onExit() {
  // Only the cache lets go here; sprites that still show the texture keep it alive through their
  // own references.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  Layer::onExit();
}
