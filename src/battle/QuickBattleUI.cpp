#include "battle/QuickBattleUI.h"

#include <memory>
#include <string>

#include "character/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "shop/ChargeAndVipUI.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kText(76, 27, 18, 255);
const Color4B kNote(55, 10, 13, 255);
const Color4B kBlueOutline(23, 57, 125, 255);
const Color4B kRedOutline(122, 23, 101, 255);

}  // namespace

int QuickBattleUI::s_PendingPrice = -1;

QuickBattleUI* QuickBattleUI::create() { return createWithInit<QuickBattleUI>(); }

int QuickBattleUI::priceNow() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return 30;
  const int allowed = static_cast<int8_t>(player->counters[9]);
  const int left = static_cast<int8_t>(player->counters[1]);
  return (allowed - left) * 20 + 30;
}

std::string QuickBattleUI::textFor(int price, int vipLevel, int left) {
  return "    进行快速战斗2小时，将消耗" + std::to_string(price) + "元宝，确定继续？\n(您是VIP" + std::to_string(vipLevel) +
         "，今日还剩余" + std::to_string(left) + "次)";
}

void QuickBattleUI::onReportArrived() {
  if (s_PendingPrice < 0) return;
  umeng::MobClickCpp::buy("快速战斗", 1, static_cast<double>(s_PendingPrice));
  s_PendingPrice = -1;
}

Node* QuickBattleUI::getBackground() {
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("imgPopupBoard2.png", Rect(40, 45, 1, 1));
  if (board == nullptr) return nullptr;
  board->setContentSize(getSize());
  const Size window = Director::getInstance()->getWinSize();
  board->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

Node* QuickBattleUI::getTitle() { return Sprite::createWithSpriteFrameName("quiteFightTitle.png"); }

bool QuickBattleUI::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) {
    m_CloseButton->setVisible(true);
    m_CloseButton->setPosition(m_CloseButton->getPosition() + Vec2(20, 20));
  }
  const float width = getSize().width;
  Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(width - 80, 240),
                                                  Vec2(0.5f, 0.5f), Vec2(width / 2, 290), nullptr);
  m_Price = priceNow();
  if (frame != nullptr) {
    addChild(frame, true);
    Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(width - 100, 220),
                                                    Vec2(0.5f, 0.5f), Vec2((width - 80) / 2, 120), frame);
    Node* holder = inner != nullptr ? static_cast<Node*>(inner) : frame;
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    const int vip = player != nullptr ? player->vipLevel : 0;
    const int left = player != nullptr ? static_cast<int8_t>(player->counters[1]) : 0;
    Label* text = Label::createWithSystemFont(textFor(m_Price, vip, left), "DroidSansFallback", 30, Size(500, 200),
                                              TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (text != nullptr) {
      text->setTextColor(kText);
      text->setAnchorPoint(Vec2(0, 0.5f));
      text->setPosition(Vec2(35, holder->getContentSize().height / 2));
      holder->addChild(text);
    }
  }
  const struct {
    int tag;
    const char* caption;
    float x;
  } buttons[] = {{CANCEL_TAG, "取  消", width / 2 - 160}, {CONFIRM_TAG, "确  定", width / 2 + 160}};
  for (const auto& b : buttons) {
    ControlButton* button = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this,
                                                [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); },
                                                Size(188, 70), true, b.tag, 1.0f, 1.0f);
    if (button == nullptr) continue;
    button->setTitleForState(b.caption, Control::State::NORMAL);
    button->setTitleTTFSizeForState(30, Control::State::NORMAL);
    if (Label* title = button->getTitleLabel()) title->enableOutline(kBlueOutline, 3);
    button->setPosition(Vec2(b.x, 100));
    addChild(button, true);
  }
  ControlButton* vip = createControlButton("btnBackgroundRed.png", nullptr, nullptr, this,
                                           [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); },
                                           Size(190, 62), true, VIP_TAG, 1.0f, 1.0f);
  if (vip != nullptr) {
    vip->setTitleForState("了解VIP特权", Control::State::NORMAL);
    vip->setTitleTTFSizeForState(26, Control::State::NORMAL);
    if (Label* title = vip->getTitleLabel()) title->enableOutline(kRedOutline, 3);
    vip->setPosition(Vec2(525, 470));
    addChild(vip, true);
  }
  if (Label* note = Label::createWithSystemFont("每日凌晨4点刷新次数", "DroidSansFallback", 25, Size(266, 33),
                                                TextHAlignment::CENTER, TextVAlignment::CENTER)) {
    note->setTextColor(kNote);
    note->setPosition(Vec2(200, 470));
    addChild(note, true);
  }
  return true;
}

void QuickBattleUI::onButtonClick(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case CONFIRM_TAG: {
      const PlayerInfo* player = PlayerManager::getCurrentPlayer();
      const int64_t gold = player != nullptr ? player->values[1] : 0;
      if (gold < m_Price) {
        MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      log("m_cost    %d", m_Price);
      if (SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqCelerityMessage>()) >= 0) s_PendingPrice = m_Price;
      closeLayer();
      break;
    }
    case CANCEL_TAG:
      closeLayer();
      break;
    case VIP_TAG:
      if (ChargeAndVipUI* charge = ChargeAndVipUI::create(2)) {
        charge->show();
        charge->m_CloseCallback = [](bool) {};
      }
      break;
    default:
      break;
  }
}
