/*
 * Lays out eight hidden goods places once in init, then fills and shows them from the exchange
 * store in refresh. A slot number is the position in the store's current list, and the button
 * tags, the child names and the goods lookup all rely on it. Presses arrive at onBtnTouch, which
 * decodes the tag and goes on to the refresh prompt, onExchange or onDescription. An exchange
 * checks the balance, sends the request, takes the goods out of the store and redraws, in that
 * order.
 */
#include "battle/ExchangeLayer.h"

#include "battle/ContestText.h"
#include "battle/model/ExchangeManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ShopMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/ImageTextMessageUI.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const Color4B kBrown(100, 39, 10, 255);
const Color4B kHonourPrice(205, 99, 57, 255);
const Color4B kReputationPrice(119, 45, 202, 255);
// These two are codes of SellGoods::priceType, not indexes into PlayerInfo::values: honour is type
// 3 and also lies in values[3], but reputation is type 4 and lies in values[2].
constexpr int8_t kHonour = 3;
constexpr int8_t kReputation = 4;

Label* label(Node* parent, const std::string& text, int size, const Vec2& anchor, const Vec2& at, const char* name = nullptr) {
  Label* made = NodeTool::addLabel(NodeTool::kSystemFont, text, kBrown, size, anchor, at, parent);
  if (made != nullptr && name != nullptr) made->setName(name);
  return made;
}

// Accepts a null parent, so callers need a single check on the result, which is also null for a
// child that is not a label.
Label* labelNamed(Node* parent, const char* name) { return parent != nullptr ? dynamic_cast<Label*>(parent->getChildByName(name)) : nullptr; }

}  // namespace

ExchangeLayer* ExchangeLayer::create() { return createWithInit<ExchangeLayer>(); }

// The inverse of slotTag. Slot 5 has exchange tag 201 and icon tag 251; 201 splits into row 2 and
// column 1, and 2 * 4 + 1 - 4 is 5 again. The column check keeps the two kinds apart: 251 read as
// an exchange tag has column 51 and gives -1, and so does 201 read as an icon tag, which becomes
// 151. REFRESH_TAG fails either way.
int ExchangeLayer::slotOfTag(int tag, bool icon) {
  const int plain = icon ? tag - ICON_TAG_OFFSET : tag;
  const int row = plain / 100;
  const int column = plain % 100;
  if (row < 1 || row > 2 || column < 0 || column > 3) return -1;
  return row * 4 + column - 4;
}

bool ExchangeLayer::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float bars = static_cast<float>(SceneTitleBar::Height + TabUIBar::Height);
  // Height and scale must be set before addPlayerInfo and the children below, which are placed by
  // them.
  m_Height = static_cast<float>(GlobalData::ScreenHeight) - bars - 110.0f;
  // 170 is the strip at the top that keeps its height for the player's info; the rest stretches,
  // with scale 1 at a window height of 1280.
  m_Scale = (m_Height - 170.0f) / (1170.0f - bars - 170.0f);
  setContentSize(Size(w, m_Height));
  const float s = m_Scale;
  NodeTool::addScale9Sprite("friendBg01.png", Rect::ZERO, Size(w, m_Height - 170), Vec2(0, 0), Vec2(0, 0), this);
  // Repeats the border sprite every 78 units until the width is covered: a window 720 wide takes
  // ten, the last starting at 702.
  for (float x = 0; x < w; x += 78) NodeTool::addSprite("equipBgFlowerDown.png", Vec2(0, 0), Vec2(x, m_Height - 170), this);
  addPlayerInfo();
  NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect::ZERO, Size(704, 650 * s), Vec2(0.5f, 0), Vec2(w / 2, 135 * s), this);
  Node* content = Node::create();
  if (content != nullptr) content->setContentSize(Size(704, 610));
  // The content keeps its full 610 height while the view shrinks with the scale. At 0.8 the view
  // is 488 high and the remaining 122 are reached by scrolling.
  m_Scroll = ScrollView::create(Size(704, 610 * s), content);
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2(8, 156 * s));
    m_Scroll->setContainerSize(Size(704, 610));
    addChild(m_Scroll);
    // Starts the view at the top of the content, where the first row of goods lies; y grows
    // upwards, so offset 0 would show the bottom.
    m_Scroll->setContentOffset(m_Scroll->minContainerOffset());
    for (int slot = 0; slot < SLOTS; ++slot) {
      if (Node* place = createOneGoodPlace(slot)) {
        // Centres of the four columns, as a place is anchored at its bottom middle. Slot 5 is
        // column 1 of the lower row and lands at (265, 20).
        const float xs[] = {91, 265, 440, 614};
        place->setPosition(Vec2(xs[slot % 4], slot < 4 ? 330.0f : 20.0f));
        // getSlot finds the place again by this name, so both must build it the same way.
        place->setName("imgEquipBg" + std::to_string(slot));
        // init fills nothing, so the place stays hidden until refresh finds goods for it.
        place->setVisible(false);
        m_Scroll->getContainer()->addChild(place);
      }
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "每日04:00自动刷新", Color4B(103, 43, 14, 255), 22, Vec2(0.5f, 0.5f), Vec2(530, 105 * s), this);
  Label* caption = Label::createWithSystemFont("刷  新", "DroidSansFallback", 26);
  if (ControlButton* refresh = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(136, 55), Vec2(0.5f, 0.5f), Vec2(530, 50 * s), this)) {
    refresh->setTag(REFRESH_TAG);
    refresh->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
  }
  return true;
}

// Without a signed-in player the board shows level 0, an empty name and zero currencies. Of the
// labels made here refresh rewrites just "Honor" and "Score"; level, name and fighting power keep
// the values they had when the page was built.
void ExchangeLayer::addPlayerInfo() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  m_PlayerInfo = NodeTool::addLayerColor(Color4B(253, 217, 185, 0), w, 164, Vec2(0, m_Height - 164), this);
  if (m_PlayerInfo == nullptr) return;
  NodeTool::addFourFlower("equipBgBox.png", Rect::ZERO, 164, 0, 0, static_cast<int>(w), m_PlayerInfo, Color3B::WHITE);
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  if (Sprite* box = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(80, 90), m_PlayerInfo)) {
    const Size size = box->getContentSize();
    if (Sprite* head = NodeTool::addSprite(contest::headFrame(me != nullptr ? me->values[5] : 0), Vec2(0.5f, 0.5f),
                                           Vec2(size.width / 2, size.height / 2), box)) {
      head->setName("Head");
    }
  }
  label(m_PlayerInfo, std::to_string(me != nullptr ? me->level : 0) + "级 ", 22, Vec2(0.5f, 0.5f), Vec2(80, 25), "Lv");
  label(m_PlayerInfo, me != nullptr ? me->name : std::string(), 24, Vec2(0, 0.5f), Vec2(150, 130), "Name");
  NodeTool::addSprite("gangForce.png", Vec2(0, 0.5f), Vec2(150, 90), m_PlayerInfo);
  // The longest 64-bit value takes 20 characters with its sign, so 32 leaves room for the
  // terminator.
  char fight[32];
  snprintf(fight, sizeof fight, "%lld", static_cast<long long>(PlayerManager::getAttribute(AttributeId::FightPower)));
  label(m_PlayerInfo, fight, 22, Vec2(0, 0.5f), Vec2(195, 90), "Fight");
  label(m_PlayerInfo, "荣誉", 22, Vec2(0, 0.5f), Vec2(150, 50));
  label(m_PlayerInfo, "×" + std::to_string(me != nullptr ? me->values[3] : 0), 22, Vec2(0, 0.5f), Vec2(200, 50), "Honor");
  label(m_PlayerInfo, "声望", 22, Vec2(0, 0.5f), Vec2(380, 50));
  label(m_PlayerInfo, "×" + std::to_string(me != nullptr ? me->values[2] : 0), 22, Vec2(0, 0.5f), Vec2(430, 50), "Score");
}

// Makes an empty place whose "Icon", "Name" and "Cost" children refresh looks up by name. The
// exchange button has no name, since it is reached through its tag alone.
Node* ExchangeLayer::createOneGoodPlace(int slot) {
  Node* place = Node::create();
  if (place == nullptr) return nullptr;
  place->setAnchorPoint(Vec2(0.5f, 0));
  place->setContentSize(Size(160, 270));
  NodeTool::addScale9Sprite("imgBg37.png", Rect::ZERO, Size(160, 270), Vec2(0, 0), Vec2(0, 0), place);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  Label* caption = Label::createWithSystemFont("兑 换", "DroidSansFallback", 24);
  if (ControlButton* exchange = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(118, 46), Vec2(0.5f, 0.5f), Vec2(80, 35), place)) {
    exchange->setTag(slotTag(slot));
    exchange->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
  }
  label(place, "", 20, Vec2(0.5f, 0.5f), Vec2(80, 80), "Cost");
  if (Sprite* frame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(80, 165), place)) frame->setName("Bg");
  // The frame given here is a placeholder that refresh replaces with the picture of the goods.
  if (ControlButton* icon = NodeTool::addBtn(nullptr, "10000.png", Size(92, 92), Vec2(0.5f, 0.5f), Vec2(80, 165), place)) {
    icon->setName("Icon");
    icon->setTag(slotTag(slot) + ICON_TAG_OFFSET);
    icon->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
  }
  label(place, "", 20, Vec2(0.5f, 0.5f), Vec2(80, 240), "Name");
  return place;
}

// Null when the scroll view was not made or `slot` lies outside 0 to 7, because no child bears
// that name.
Node* ExchangeLayer::getSlot(int slot) const {
  if (m_Scroll == nullptr || m_Scroll->getContainer() == nullptr) return nullptr;
  return m_Scroll->getContainer()->getChildByName("imgEquipBg" + std::to_string(slot));
}

void ExchangeLayer::refresh(bool currencies) {
  if (currencies) {
    const PlayerInfo* me = PlayerManager::getCurrentPlayer();
    if (Label* honour = labelNamed(m_PlayerInfo, "Honor")) honour->setString(std::to_string(me != nullptr ? me->values[3] : 0));
    if (Label* reputation = labelNamed(m_PlayerInfo, "Score")) reputation->setString(std::to_string(me != nullptr ? me->values[2] : 0));
  }
  // Fetched on each redraw instead of being kept, because the pointers belong to the store's
  // present list.
  const std::vector<SellGoods*> goods = ExchangeManager::getAllExchangeGoods(nullptr);
  for (int slot = 0; slot < SLOTS; ++slot) {
    Node* place = getSlot(slot);
    if (place == nullptr) continue;
    // A list shorter than eight and a null entry are treated alike: with five goods, slots 5 to 7
    // are hidden. Hidden places stay in the scroll view and are shown again when a later list
    // reaches them.
    if (slot >= static_cast<int>(goods.size()) || goods[static_cast<size_t>(slot)] == nullptr) {
      place->setVisible(false);
      continue;
    }
    const SellGoods* item = goods[static_cast<size_t>(slot)];
    place->setVisible(true);
    if (auto* icon = dynamic_cast<ControlButton*>(place->getChildByName("Icon"))) {
      const std::string frame = ExchangeManager::getIconName(item);
      // An empty frame name skips the sprite creation, and the button keeps the picture it has.
      if (Scale9Sprite* picture = frame.empty() ? nullptr : Scale9Sprite::createWithSpriteFrameName(frame)) {
        picture->setScale(0.8f);
        icon->setBackgroundSpriteForState(picture, Control::State::NORMAL);
      }
    }
    if (Label* name = labelNamed(place, "Name")) name->setString(ExchangeManager::getName(item));
    if (Label* cost = labelNamed(place, "Cost")) {
      cost->setString(ExchangeManager::getPriceString(item));
      cost->setTextColor(item->priceType == kHonour ? kHonourPrice : kReputationPrice);
    }
  }
}

// Single entry for the refresh, exchange and icon buttons. A tag decodes as at most one of them,
// and an unknown tag does nothing beyond the click sound.
void ExchangeLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == REFRESH_TAG) {
    // The press just opens the prompt; the offer itself is not touched here.
    Switchboard::get().social.openPrompt(FriendPromptArgs(17), nullptr);
    return;
  }
  const int exchange = slotOfTag(tag, false);
  if (exchange >= 0) {
    onExchange(exchange);
    return;
  }
  const int icon = slotOfTag(tag, true);
  if (icon >= 0) onDescription(icon);
}

void ExchangeLayer::onExchange(int index) {
  const std::vector<SellGoods*> goods = ExchangeManager::getAllExchangeGoods(nullptr);
  // The list is read again at the press and may be shorter than the one last drawn, so the index
  // is checked against its present size.
  if (index < 0 || index >= SLOTS || index >= static_cast<int>(goods.size()) || goods[static_cast<size_t>(index)] == nullptr) return;
  const SellGoods* item = goods[static_cast<size_t>(index)];
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  const int64_t honour = me != nullptr ? me->values[3] : 0;
  const int64_t reputation = me != nullptr ? me->values[2] : 0;
  // A balance equal to the price is enough: 200 honour buys goods for 200, while 199 gets the tip
  // and nothing is sent. Without a signed-in player both balances count as 0.
  if (item->priceType == kHonour && honour < item->price) {
    MessageTip::ShowNotice("荣誉不足");
    return;
  }
  if (item->priceType == kReputation && reputation < item->price) {
    MessageTip::ShowNotice("声望不足");
    return;
  }
  auto request = std::make_unique<ReqExchangeGoodsMessage>();
  // The request carries the goods' own slot field, not `index`, which is merely the position in
  // the list just fetched.
  request->slot = item->slot;
  // The goods leave at once, without waiting for the answer; a request the link refused leaves
  // them in place.
  if (!PendingRequest::sendWithoutWait(std::move(request))) return;
  // `item` points at the store's goods, so treat it as gone after this call; its slot was copied
  // into the request beforehand. The redraw fetches the list anew and, with false, leaves the
  // currency labels alone.
  ExchangeManager::RemoveExchangeGoods(item, false);
  refresh(false);
}

// Describes the goods now at that position. When the list has shrunk since the last redraw, a
// press on a vanished entry opens nothing.
void ExchangeLayer::onDescription(int index) {
  const std::vector<SellGoods*> goods = ExchangeManager::getAllExchangeGoods(nullptr);
  if (index < 0 || index >= static_cast<int>(goods.size()) || goods[static_cast<size_t>(index)] == nullptr) return;
  const SellGoods* item = goods[static_cast<size_t>(index)];
  ImageTextMessageUI::Show("提示", ExchangeManager::getIconName(item), ExchangeManager::getDescription(item));
}
