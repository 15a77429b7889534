/*
 * Turns the records of a finished draw into prize cards and sends the request for the next draw.
 * Both record-based create() overloads reduce server records to Result values and hand them to
 * init() with a kind. That kind and the result count then decide the popup size, the buttons and
 * the card layout. init() builds the fixed parts once, and refresh() fills m_Cards and can be run
 * again without touching the buttons. A button press goes through onBtnTouch() to drawAgain(),
 * which closes the popup once a request is sent. The new prizes do not come back to this popup.
 */
#include "shop/GetLotteryAward.h"

#include <memory>

#include "character/model/PlayerManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Makes a card from a table row. A null row gives an empty card, which refresh() shows as a bare
// frame. A row without an icon still gives the picture "0.png", so it is not treated as empty and
// its name is still shown.
GetLotteryAward::Card rowCard(Dictionary* row) {
  if (row == nullptr) return {};
  const String* icon = row->valueForKey("icon");
  const String* name = row->valueForKey("name");
  return {std::to_string(icon != nullptr ? icon->intValue() : 0) + ".png", name != nullptr ? name->getString() : std::string()};
}

// Lucky-draw results carry one id for either sort of goods, so the equipment table is asked first
// and the props table second. An id found in both resolves to equipment.
Dictionary* itemRow(int32_t id) {
  if (Dictionary* equipment = EquipManager::getBaseData(id)) return equipment;
  return PropsManager::getBaseData(id);
}

}  // namespace

// Kind 0 reads just itemId. For kind 1 the first matching field wins, in the order gold, silver,
// prop, equipment. A record with gold 0, silver 500 and propId 7 therefore shows "银两×500" and
// drops the prop. A negative gold with no silver gives an empty card even when propId or equipId
// is set.
GetLotteryAward::Card GetLotteryAward::cardOf(int kind, const Result& r) {
  if (kind == 0) return rowCard(itemRow(r.itemId));
  if (r.gold > 0) return {"recharge3.png", "元宝×" + std::to_string(r.gold)};
  if (r.silver > 0) return {"13116.png", "银两×" + std::to_string(r.silver)};
  if (r.gold < 0) return {};
  if (r.propId > 0) return rowCard(PropsManager::getBaseData(r.propId));
  if (r.equipId > 0) return rowCard(EquipManager::getBaseData(r.equipId));
  return {};
}

// Lays ten cards out in rows of four, four and two, the last row centred. On a popup 680 wide,
// card 5 takes xs[1] and lands at (265, 520), and card 9 at (415, 340). The index must not be
// negative, since it is used directly on the array.
Vec2 GetLotteryAward::tenthPlace(int i, float width) {
  const float xs[] = {-225, -75, 75, 225};
  if (i < 4) return Vec2(width / 2.0f + xs[i], 700);
  if (i < 8) return Vec2(width / 2.0f + xs[i - 4], 520);
  return Vec2(width / 2.0f + (i == 8 ? -75.0f : 75.0f), 340);
}

GetLotteryAward* GetLotteryAward::create(const std::vector<ActivitGoods*>& goods) {
  std::vector<Result> results;
  for (const ActivitGoods* g : goods) {
    // Null records are dropped, which also lowers the count. Ten records with one null leave nine
    // results, a count for which getSize() returns 0 by 0.
    if (g != nullptr) results.push_back(Result{g->goodsId, 0, 0, 0, 0});
  }
  return createDraw(results);
}

GetLotteryAward* GetLotteryAward::create(const std::vector<YaoJiangGoods*>& goods) {
  std::vector<Result> results;
  for (const YaoJiangGoods* g : goods) {
    // The item id stays 0 here because cardOf() does not read it for kind 1.
    if (g != nullptr) results.push_back(Result{0, g->equipId, g->propId, g->gold, g->silver});
  }
  return createWheel(results);
}

GetLotteryAward* GetLotteryAward::createDraw(const std::vector<Result>& results) {
  return createWithInit<GetLotteryAward>(0, results);
}

GetLotteryAward* GetLotteryAward::createWheel(const std::vector<Result>& results) {
  return createWithInit<GetLotteryAward>(1, results);
}

// The size doubles as the test for a count that can be laid out: 0 by 0 tells init() to build
// nothing. A single result is accepted for kind 0 alone, while ten are accepted for both kinds.
// refresh() repeats the same condition, so the two must change together.
Size GetLotteryAward::getSize() {
  if (m_Kind == 0 && m_Results.size() == 1) return Size(680, 840);
  if (m_Results.size() == 10) return Size(680, 1000);
  return Size(0, 0);
}

Node* GetLotteryAward::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

bool GetLotteryAward::init(int kind, const std::vector<Result>& results) {
  // getSize() and getBackground() depend on the kind and the results, so both are stored before
  // the base init, where a call to those overrides would need them.
  m_Kind = kind;
  m_Results = results;
  if (!PopUI::init()) return false;
  const Size size = getSize();
  // An unsupported count still counts as a successful init. The popup exists but m_Cards stays
  // null, which refresh() checks for.
  if (size.width <= 0) return true;
  const float w = size.width;
  const float h = size.height;
  if (Label* title = NodeTool::addLabel(NodeTool::kSystemFont, "提示", Color4B(244, 196, 147, 255), 35, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 32.0f), nullptr)) {
    addChild(title, true);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(w - 37.0f, h - 32.0f));
    addChild(close, true);
  }
  if (Sprite* picture = NodeTool::addSprite("activityTenGet.png", Vec2(0.5f, 0), Vec2(w / 2.0f, h - 193.0f), nullptr)) addChild(picture, true);
  const Color4B yellow(255, 211, 33, 255);
  // Makes one "draw again" button with its price text and an ingot right after the text. With
  // textX 50 and a label 120 wide, the ingot starts at 170. The lambda is called only within
  // init(), so holding handler by reference is fine.
  auto again = [this, &handler, yellow](int tag, float x, const char* text, float textX) {
    ControlButton* button = createControlButton("jmUpBtn02.png", nullptr, nullptr, this, handler, Size(262, 72), true, tag, 1, 1);
    if (button == nullptr) return;
    button->setPosition(Vec2(x, 125));
    addChild(button, true);
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, yellow, 28, Vec2(0, 0.5f), Vec2(textX, 35), button)) {
      NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0, 0.5f), Vec2(textX + label->getContentSize().width, 35), button);
    }
  };
  // The prices in these texts are plain strings. The amounts checked against the player's balance
  // are passed separately in onBtnTouch(), so a price change has to be made in both places.
  if (m_Kind == 0) {
    again(SINGLE_TAG, w / 2.0f - 150.0f, "抽一次300", 50);
    again(TEN_TAG, w / 2.0f + 150.0f, "十连抽2700", 36);
    if (Label* sure = NodeTool::addLabel(NodeTool::kTitleFont, "必得绝世武功秘籍", Color4B(255, 0, 0, 255), 24, Vec2(0.5f, 0.5f), Vec2(w / 2.0f + 150.0f, 60), nullptr)) {
      addChild(sure, true);
    }
  } else {
    again(TEN_TAG, w / 2.0f, "转10次725", 36);
  }
  // The cards get a parent of their own so that refresh() can remove them all at once and leave
  // the title and buttons alone.
  m_Cards = Node::create();
  addChild(m_Cards, true);
  m_Cards->setLocalZOrder(5);
  refresh();
  return true;
}

void GetLotteryAward::refresh() {
  if (m_Cards == nullptr) return;
  m_Cards->removeAllChildren();
  const Size size = getSize();
  const bool one = m_Kind == 0 && m_Results.size() == 1;
  if (!one && m_Results.size() != 10) return;
  for (size_t i = 0; i < m_Results.size(); ++i) {
    // The place comes from the index and not from the cards made so far, so a frame that fails to
    // load leaves a gap and the others keep their positions. A single card on the 680 by 840 popup
    // sits at (340, 440).
    const Vec2 place = one ? Vec2(size.width / 2.0f, size.height - 400.0f) : tenthPlace(static_cast<int>(i), size.width);
    Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), place, m_Cards);
    if (frame == nullptr) continue;
    const Card card = cardOf(m_Kind, m_Results[i]);
    if (card.picture.empty()) continue;  // the frame alone, shown at once
    const Size f = frame->getContentSize();
    Sprite* picture = NodeTool::addSprite(card.picture, Vec2(0.5f, 0.5f), Vec2(f.width / 2.0f, f.height / 2.0f), frame);
    Label* name = NodeTool::addLabel(NodeTool::kTitleFont, card.name, Color4B(115, 47, 14, 255), 20, Vec2(0.5f, 1), Vec2(f.width / 2.0f, -20.0f), frame);
    // Ten cards appear one after another: card 0 starts at once and card 9 after 1.8 seconds,
    // finishing its half-second fade at 2.3. A single card fades in over one second without a
    // delay.
    const float delay = one ? 0.0f : 0.2f * static_cast<float>(i);
    const float fade = one ? 1.0f : 0.5f;
    // Frame, picture and name each run their own action with the same timing, so they appear
    // together. The casts give the list one element type, and a null picture or name is skipped.
    for (Node* node : {static_cast<Node*>(frame), static_cast<Node*>(picture), static_cast<Node*>(name)}) {
      if (node == nullptr) continue;
      node->setOpacity(0);
      node->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(fade), nullptr));
    }
  }
}

// Checks the ingots held, sends the request for the chosen kind of draw and closes the popup. A
// missing player counts as having 0 ingots, so the draw is refused. The balance is only compared
// here and not reduced.
void GetLotteryAward::drawAgain(int8_t mode, int32_t price, bool wheel) {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if ((player != nullptr ? player->values[1] : 0) < price) {
    MessageUI::Show("元宝不足，无法抽奖", "", MESSAGEUI_OK);
    return;
  }
  std::unique_ptr<Message> request;
  AwaitedAnswer awaited;
  // The request type and the awaited answer id are chosen together, because the spinner waits for
  // exactly that answer. The same mode number goes into different messages: 1 is a single lucky
  // draw but ten turns of the wheel.
  if (wheel) {
    auto wheelDraw = std::make_unique<ReqYaoJiangMessage>();
    wheelDraw->mode = mode;
    request = std::move(wheelDraw);
    awaited.answer(ResYaoJiangItemMessage::_ID);
  } else {
    auto draw = std::make_unique<ReqChouJiangMessage>();
    draw->mode = mode;
    request = std::move(draw);
    awaited.answer(ResChouJiangGoodsMessage::_ID);
  }
  // The page below shows the prizes; the spinner outlives this popup until they come.
  if (!m_Again.send(std::move(request), awaited, {}, [](PendingRequest::Outcome, Message*) {})) return;
  // Reached only when the request went out, so a failed send leaves the popup open. Closing also
  // matters for the next prizes: LuckDrawUI ignores a prize message while a popup of this type is
  // up and isClosing() is false.
  closeLayer();
}

void GetLotteryAward::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case CLOSE_TAG:
      closeLayer();
      break;
    case SINGLE_TAG:
      // The wheel's popup has no single-draw button, and the kind check keeps this tag without
      // effect there.
      if (m_Kind == 0) drawAgain(1, 300, false);
      break;
    case TEN_TAG:
      if (m_Kind == 0) {
        drawAgain(0, 2700, false);
      } else {
        drawAgain(1, 725, true);
      }
      break;
    default:
      break;
  }
}
