/*
 * Builds a popup with two tab buttons over two pages, and a header that measures the player's
 * recharge total against the next VIP level. init creates the header nodes, the tabs and both
 * pages once, then lets refresh fill the header from progressOf and refreshBottom show the page
 * chosen in m_Tab. A tab press arrives in onBtnTouch, which changes m_Tab and calls refreshBottom
 * alone, so the header figures stay as they were. Both refresh methods work on nodes that init has
 * made, so they have to come after it.
 */
#include "shop/ChargeAndVipUI.h"

#include <cstdio>

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "shop/ChargeUI.h"
#include "shop/ShopWidgets.h"
#include "shop/VipDetailsUI.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color3B kChosenLabel(255, 238, 137);
const Color3B kOtherLabel(220, 120, 37);

}  // namespace

ChargeAndVipUI* ChargeAndVipUI::create(int tab) { return createWithInit<ChargeAndVipUI>(tab); }

// Looks up the row after `vip`; when there is none the level is the highest, the bar is full and
// the price stays 0. With a total of 250 and a next price of 1000 the result is 25 percent and the
// text "250/1000".
ChargeAndVipUI::Progress ChargeAndVipUI::progressOf(Dictionary* table, int vip, int32_t totalRecharge) {
  Progress progress;
  Dictionary* next = configRow(table, vip + 1);
  if (next == nullptr) {
    progress.topReached = true;
    progress.percent = 100.0f;
  } else {
    // A row without a price counts as price 0. The product is taken in 64 bits because total * 100
    // leaves the 32-bit range above 21,474,836. The division drops the fraction, so 333 of 2000
    // gives 16, and a total past the price gives more than 100.
    const String* price = next->valueForKey("price");
    progress.price = price != nullptr ? price->intValue() : 0;
    // A price of 0 would divide by zero: such a level counts as reached.
    progress.percent = progress.price > 0
                           ? static_cast<float>(static_cast<int64_t>(totalRecharge) * 100 / progress.price)
                           : 100.0f;
  }
  progress.barText = std::to_string(totalRecharge) + "/" + std::to_string(progress.price);
  return progress;
}

Node* ChargeAndVipUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard1.png", Rect(40, 45, 1, 1), getSize());
}

Node* ChargeAndVipUI::getTitle() { return Sprite::createWithSpriteFrameName("chongzhititle.png"); }

bool ChargeAndVipUI::init(int tab) {
  // Anything but 2 becomes the recharge tab, so m_Tab holds 1 or 2 and refreshBottom needs no
  // third case.
  m_Tab = tab == 2 ? 2 : 1;
  if (!PopUI::init()) return false;
  ShopWidgets::showCloseButton(getCloseButton(), 20, 20);

  if (Node* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect(21, 24, 1, 1), Size(590, 750), Vec2(0.5f, 0), Vec2(340, 30), nullptr)) {
    addChild(frame, true);
  }
  if (Node* strip = NodeTool::addScale9Sprite("jmUpBg02.png", Rect(15, 7, 2, 5), Size(590, 110), Vec2(0.5f, 0), Vec2(340, 727), nullptr)) {
    addChild(strip, true);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // Returns null when the button can't be made; the members keep that null and refreshBottom skips
  // it.
  auto tabButton = [this, &handler](const char* title, int tag, const Vec2& anchor, const Vec2& position) {
    ControlButton* button = createControlButton("jmUpBtn01.png", nullptr, "jmUpBtn02.png", this, handler, Size(300, 62),
                                                false, tag, 1.0f, 1.0f);
    if (button == nullptr) return button;
    button->setTitleForState(title, Control::State::NORMAL);
    button->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    button->setTitleTTFSizeForState(34, Control::State::NORMAL);
    if (Label* label = button->getTitleLabel()) {
      label->enableOutline(Color4B(110, 0, 16, 255), 2);
      label->setTag(5);
    }
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    addChild(button, true);
    return button;
  };
  // The VIP tab hangs by its right edge at x 341 and the recharge tab by its left edge at 339, so
  // they meet at the centre of the 680 wide popup with an overlap of 2.
  m_VipTab = tabButton("VIP特权", VIP_TAB_TAG, Vec2(1, 0), Vec2(341, 833));
  m_RechargeTab = tabButton("充  值", RECHARGE_TAB_TAG, Vec2(0, 0), Vec2(339, 833));

  // The plates start as bare backs; refresh finds them by tag and puts the level picture on them.
  if (Sprite* left = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(120, 800), nullptr)) {
    left->setTag(LEFT_PLATE_TAG);
    addChild(left, true);
  }
  if (Sprite* right = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(560, 800), nullptr)) {
    right->setTag(RIGHT_PLATE_TAG);
    addChild(right, true);
  }
  if (Node* frame = NodeTool::addScale9Sprite("expDollatNei.png", Rect(28, 13, 1, 1), Size(293, 30), Vec2(0.5f, 0.5f), Vec2(340, 800), nullptr)) {
    addChild(frame, true);
  }
  m_Bar = NodeTool::createFillBar("expDollatBarLine.png");
  if (m_Bar != nullptr) {
    m_Bar->setTag(BAR_TAG);
    m_Bar->setPosition(Vec2(340, 800));
    addChild(m_Bar, true);
    // The label is a child of the bar, so half the bar's size centres it in the bar's own space.
    const Size size = m_Bar->getContentSize();
    m_BarLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(255, 255, 255, 255), 18, Vec2(0.5f, 0.5f),
                                    Vec2(size.width / 2.0f, size.height / 2.0f), m_Bar);
  }
  // The amount and level here only fill the row until refresh writes the real ones or, at the top
  // level, hides all three parts.
  const struct {
    const char* text;
    int tag;
  } bottom[] = {{"还差", SHORT_TAG}, {"10元宝", AMOUNT_TAG}, {"即可成为VIP1", NEXT_LEVEL_TAG}};
  // The labels are anchored at their lower left corner, so x is where each part starts and adding
  // its width puts the next one right behind. A label that can't be made takes no room.
  float x = 75.0f;
  for (const auto& part : bottom) {
    Label* label = NodeTool::addLabel(NodeTool::kTitleFont, part.text, Color4B(255, 255, 255, 255), 24, Vec2(0, 0), Vec2(x, 745), nullptr);
    if (label == nullptr) continue;
    label->setTag(part.tag);
    addChild(label, true);
    x += label->getContentSize().width;
  }

  // Both pages are made up front and stay children; changing tabs switches which one is active and
  // rebuilds neither.
  m_VipPage = VipDetailsUI::create();
  if (m_VipPage != nullptr) {
    m_VipPage->setPosition(Vec2(45, 30));
    addChild(m_VipPage, true);
  }
  m_ChargePage = ChargeUI::create();
  if (m_ChargePage != nullptr) {
    m_ChargePage->setPosition(Vec2(45, 45));
    addChild(m_ChargePage, true);
  }
  refresh();
  refreshBottom();
  return true;
}

// Without a player the header is drawn for level 0 and a total of 0.
void ChargeAndVipUI::refresh() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int v = player != nullptr ? player->vipLevel : 0;
  const int32_t total = player != nullptr ? player->vipExp : 0;
  const Progress progress = progressOf(GlobalData::getInstance()->m_VipConfig, v, total);
  auto plate = [this](int tag, const std::string& picture) {
    Node* node = getChildByTag(tag);
    if (node == nullptr) return;
    // Removing the old picture first keeps a repeated refresh from piling sprites on the plate.
    node->removeAllChildren();
    const Size size = node->getContentSize();
    NodeTool::addSprite(picture, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), node);
  };
  plate(LEFT_PLATE_TAG, "fontvip" + std::to_string(v) + ".png");
  // At level 3 the left plate gets fontvip3.png and the right one fontvip4.png.
  plate(RIGHT_PLATE_TAG, progress.topReached ? "fontvipfull.png" : "fontvip" + std::to_string(v + 1) + ".png");
  if (m_Bar != nullptr) m_Bar->setPercentage(progress.percent);
  if (m_BarLabel != nullptr) m_BarLabel->setString(progress.barText);

  auto* shortLabel = getChildByTag<Label*>(SHORT_TAG);
  auto* amount = getChildByTag<Label*>(AMOUNT_TAG);
  auto* next = getChildByTag<Label*>(NEXT_LEVEL_TAG);
  for (Label* label : {shortLabel, amount, next}) {
    if (label != nullptr) label->setVisible(!progress.topReached);
  }
  // The layout below needs all three labels, as each one is placed from the end of the one before.
  if (progress.topReached || shortLabel == nullptr || amount == nullptr || next == nullptr) return;
  // A price of 1000 and a total of 250 leave "750元宝". The text has to be set before the width is
  // read for the next label, or that label would be placed by the old width.
  amount->setString(std::to_string(static_cast<int64_t>(progress.price) - total) + "元宝");
  amount->setPositionX(shortLabel->getPositionX() + shortLabel->getContentSize().width);
  next->setString("即可成为VIP" + std::to_string(v + 1));
  next->setPositionX(amount->getPositionX() + amount->getContentSize().width);
}

void ChargeAndVipUI::refreshBottom() {
  const bool vipTab = m_Tab == 2;
  auto look = [](ControlButton* button, bool chosen) {
    if (button == nullptr) return;
    // The chosen tab is disabled, so it takes no press until the other tab is chosen.
    button->setEnabled(!chosen);
    if (Label* label = button->getTitleLabel()) label->setColor(chosen ? kChosenLabel : kOtherLabel);
  };
  look(m_VipTab, vipTab);
  look(m_RechargeTab, !vipTab);
  if (m_VipPage != nullptr) m_VipPage->setActivited(vipTab);
  if (m_ChargePage != nullptr) m_ChargePage->setActivited(!vipTab);
}

void ChargeAndVipUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  if (tag != VIP_TAB_TAG && tag != RECHARGE_TAB_TAG) return;
  SoundHelper::playBtnEffect();
  m_Tab = tag == VIP_TAB_TAG ? 2 : 1;
  refreshBottom();
}
