/*
 * Builds the player's info popup once in init, from the current player, PlayerManager's attributes
 * and the config row of the actor type, so those texts are a snapshot of that moment. Two parts
 * change later: the VIP picture, which refresh swaps when the titles or gift popup reports a
 * change, and the red bonus note, which stays empty until the server answers the request sent in
 * onEnter. The buttons carry consecutive tags, and onBtnTouch turns a tag into the screen to open.
 */
#include "character/TitleBoxUI.h"

#include <cstdio>
#include <memory>

#include "character/model/PlayerManager.h"
#include "character/PlayerTitleUI.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kInfoText(225, 205, 178, 255);
const Color4B kTypeText(63, 25, 16, 255);
const Color4B kBonusRed(255, 1, 1, 255);

}  // namespace

TitleBoxUI* TitleBoxUI::create() { return createWithInit<TitleBoxUI>(); }

Node* TitleBoxUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* TitleBoxUI::getTitle() { return Sprite::createWithSpriteFrameName("myViewTitle.png"); }

std::string TitleBoxUI::bonusText(int levelGap, int bonus) {
  // In UTF-8 the text needs at most 102 bytes: 26 characters of three bytes, one percent sign, two
  // ints of up to 11 characters and the terminator. Check a longer wording against the 160,
  // because snprintf cuts without notice.
  char text[160];
  std::snprintf(text, sizeof(text), "由于你的等级低于最高玩家%d级，你将获得额外%d%%的经验加成。", levelGap, bonus);
  return text;
}

bool TitleBoxUI::init() {
  if (!PopUI::init()) return false;
  if (Sprite* plate = dynamic_cast<Sprite*>(getTitleBgNode())) plate->setScale(0.9f);
  if (Node* title = getTitleNode()) title->setPosition(title->getPosition() + Vec2(20, 20));

  const float w = getSize().width;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a current player the box is still built, with actor type 0, an empty name and level 0.
  // The type picks both the portrait and the texts: type 2 gives 18002.png and the config row of
  // 2.
  const int actorType = player != nullptr ? player->values[5] : 0;

  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg55.png", Rect(30, 30, 1, 1), Size(492, 450), Vec2(0.5f, 0),
                                                      Vec2(w / 2.0f, 200), nullptr)) {
    addChild(frame, true);
  }
  for (const std::string& name : {std::string("imgTeamHeadBox.png"), "1800" + std::to_string(actorType) + ".png"}) {
    if (Sprite* sprite = NodeTool::addSprite(name, Vec2(0.5f, 0.5f), Vec2(97, 350), nullptr)) addChild(sprite, true);
  }
  if (Sprite* back = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(97, 265), nullptr)) addChild(back, true);

  struct Line {
    std::string text;
    float y;
  };
  // The casts make to_string print whole numbers. Lines stand 40 apart, and the two card lines
  // continue at 300 and 260 only when the lowest bit of iosindex is set.
  std::vector<Line> lines = {
      {"角色名称：" + (player != nullptr ? player->name : std::string()), 420},
      {"角色等级：" + std::to_string(player != nullptr ? player->level : 0), 380},
      {"当前战力：" + std::to_string(static_cast<long long>(PlayerManager::getAttribute(2))), 340}};
  if ((GlobalData::iosindex & 1) != 0) {
    lines.push_back({"金卡剩余时间：" + std::to_string(static_cast<long long>(PlayerManager::getAttribute(125))) + "天", 300});
    lines.push_back({"至尊卡剩余时间：" + std::to_string(static_cast<long long>(PlayerManager::getAttribute(126))) + "天", 260});
  }
  for (const Line& line : lines) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, line.text, kInfoText, 22, Vec2(0, 0.5f), Vec2(205, line.y), nullptr)) {
      addChild(label, true);
    }
  }

  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(460, 200), Vec2(0.5f, 0.5f),
                                                      Vec2(w / 2.0f, 124), nullptr)) {
    addChild(frame, true);
    Dictionary* type = PlayerManager::getTypeData(actorType);
    // For a frame 460 wide this is 430; with the labels starting at x 15, that leaves 15 on either
    // side.
    const float textWidth = frame->getContentSize().width - 30.0f;
    auto typeText = [&](const std::string& text, float y, const Color4B& color) {
      Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, color, 20, Vec2(0, 0.5f), Vec2(15, y), frame);
      if (label != nullptr) {
        label->setDimensions(textWidth, 60);
        label->setVerticalAlignment(TextVAlignment::CENTER);
      }
      return label;
    };
    typeText(configText(type, "wuxue"), 165, kTypeText);
    typeText(configText(type, "teji"), 110, kTypeText);
    // Kept for the server's answer. It stays null when the frame or the label could not be made,
    // which the message handler tests.
    m_BonusLabel = typeText("", 50, kBonusRed);
  }

  // Captions, places and tags share one index, so the order must follow the tag constants: entry 3
  // gets tag 503 and opens the notice. The gift button has to stay last, because a cleared second
  // bit of iosindex drops it by counting to 5 instead of 6.
  const char* captions[] = {"称号", "说明", "VIP", "公告", "设置", "礼包"};
  const Vec2 places[] = {{w / 2 - 170, 155}, {w / 2, 155}, {w / 2 + 170, 155}, {w / 2 - 170, 75}, {w / 2, 75}, {w / 2 + 170, 75}};
  const int count = (GlobalData::iosindex & 2) != 0 ? 6 : 5;
  for (int i = 0; i < count; ++i) {
    ControlButton* button = createBlueCaptionButton(captions[i], 28, Size(124, 56), BUTTON_TAG_BASE + i, this,
                                             [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
    if (button == nullptr) continue;
    button->setPosition(places[i]);
    addChild(button, true);
  }
  refresh();
  return true;
}

void TitleBoxUI::refresh() {
  // The pointer is cleared along with the removal, since leaving the parent can free the sprite.
  // If the new picture cannot be made it stays null, and the next call skips this step.
  if (m_VipSprite != nullptr) {
    m_VipSprite->removeFromParent();
    m_VipSprite = nullptr;
  }
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int vip = player != nullptr ? player->vipLevel : 0;
  m_VipSprite = NodeTool::addSprite("fontvip" + std::to_string(vip) + ".png", Vec2(0.5f, 0.5f), Vec2(97, 265), nullptr);
  if (m_VipSprite != nullptr) addChild(m_VipSprite, true);
}

void TitleBoxUI::onEnter() {
  PopUI::onEnter();
  // The handler is in place before the request goes out, so even a quick answer finds it.
  registerMsgHandle(MessageHandle(
      ResPlayerBuffsMessage::_ID,
      [this](Message* message) {
        auto* buffs = dynamic_cast<ResPlayerBuffsMessage*>(message);
        if (buffs != nullptr && m_BonusLabel != nullptr) m_BonusLabel->setString(bonusText(buffs->levelGap, buffs->expBonus));
      },
      uniqueKey("TitleMessage")));
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqPlayerBuffMessage>());
}

void TitleBoxUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // The close callbacks copy this reference, so refresh still has a live object when the titles or
  // gift popup closes, even if this box has left the screen by then.
  RefPtr<TitleBoxUI> self(this);
  switch (button->getTag()) {
    case TITLES_TAG:
      if (PlayerTitleUI* titles = PlayerTitleUI::create()) {
        titles->show();
        titles->m_CloseCallback = [self](bool changed) {
          if (changed) self->refresh();
        };
      }
      break;
    case EXPLAIN_TAG:
      Switchboard::get().hub.openGameExplain();
      break;
    case VIP_TAG:
      if (PopUI* vip = Switchboard::get().shop.openCharge(2)) vip->m_CloseCallback = [](bool) {};
      break;
    case NOTICE_TAG: {
      GlobalData* data = GlobalData::getInstance();
      // The notice stays owned by GlobalData; only a raw pointer is passed on. A missing
      // GlobalData and a missing notice both end in the tip.
      NoticeInfo* notice = data != nullptr ? data->m_Notice.get() : nullptr;
      if (notice == nullptr) {
        MessageTip::Show("暂时没有公告", MessageTip::NOTICE_COLOR, 1.0f);
      } else {
        Switchboard::get().hub.openPublicNotice(notice);
      }
      break;
    }
    case SETTINGS_TAG:
      Switchboard::get().hub.openHookSettings();
      break;
    case GIFT_TAG:
      if (PopUI* gifts = Switchboard::get().shop.openCdkey()) {
        gifts->m_CloseCallback = [self](bool changed) {
          if (changed) self->refresh();
        };
      }
      break;
    default:
      break;
  }
}
