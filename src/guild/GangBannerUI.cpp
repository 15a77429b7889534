/*
 * Lets the player pick a number of banners to donate and sends it to the server. Plus and minus
 * step m_Chosen, with m_Remaining as the limit for plus and 0 for minus, and refresh rewrites the
 * labels from both values. Confirming checks the choice and the balance, then sends the request
 * without changing local state. The success message, registered in onEnter, refreshes the popup or
 * closes it when nothing is left for today.
 */
#include "guild/GangBannerUI.h"

#include "character/model/PlayerManager.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"

using namespace platform;

GangBannerUI* GangBannerUI::create() { return platform::createWithInit<GangBannerUI>(); }

Node* GangBannerUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }
Node* GangBannerUI::getTitle() { return Sprite::createWithSpriteFrameName("gangZqTitle.png"); }

int GangBannerUI::remainingToday() {
  // With a limit of 3 and 1 already donated today, 2 remain.
  return DAILY - static_cast<int>(PlayerManager::getAttribute(DONATED_TODAY_ATTRIBUTE));
}

bool GangBannerUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  // onBtnTouch tells the buttons apart by tag, so the close button needs one as well.
  if (m_CloseButton != nullptr) m_CloseButton->setTag(CLOSE_TAG);
  m_Content = gang_screens::addContent(this);
  // refresh uses m_Content without a test, so init has to fail here when there is none.
  if (m_Content == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B brown(77, 19, 17, 255);
  NodeTool::addLabel(NodeTool::kTitleFont, "帮派获得战旗数量：", brown, 30, Vec2(0.5f, 0.5f), Vec2(335, 600), m_Content);
  NodeTool::addSprite("imgLine1.png", Vec2(0.5f, 0.5f), Vec2(335, 570), m_Content);
  gang_screens::addButton(m_Content, "", "imgBg38.png", Size(62, 62), Vec2(200, 500), MINUS_TAG, 20, this, handler);
  NodeTool::addScale9Sprite("imgHookBox03.png", Rect(25, 20, 1, 1), Size(118, 48), Vec2(0.5f, 0.5f), Vec2(335, 500), m_Content);
  if (Label* count = NodeTool::addLabel(NodeTool::kTitleFont, "0", Color4B(255, 255, 255, 255), 30, Vec2(0.5f, 0.5f), Vec2(335, 500), m_Content)) {
    count->setTag(COUNT_TAG);
  }
  gang_screens::addButton(m_Content, "", "imgHeartMethodPlus.png", Size(62, 62), Vec2(470, 500), PLUS_TAG, 20, this, handler);
  // 3/3 is only a first text; the refresh at the end of init puts in the real remainder.
  m_Day = NodeTool::addLabel(NodeTool::kTitleFont, "今日剩余捐献个数：3/3", brown, 26, Vec2(0.5f, 0.5f), Vec2(335, 420), m_Content);
  NodeTool::addLabel(NodeTool::kTitleFont, "消耗：", brown, 26, Vec2(1.0f, 0.5f), Vec2(300, 350), m_Content);
  NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.5f, 0.5f), Vec2(325, 350), m_Content);
  if (Label* cost = NodeTool::addLabel(NodeTool::kTitleFont, "0", brown, 26, Vec2(0.0f, 0.5f), Vec2(350, 350), m_Content)) cost->setTag(COST_TAG);
  if (Label* gain = NodeTool::addLabel(NodeTool::kTitleFont, "获得帮贡：0", brown, 26, Vec2(0.5f, 0.5f), Vec2(335, 280), m_Content)) {
    gain->setTag(GAIN_TAG);
  }
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"确  认", DONATE_TAG, 220}, {"取  消", CANCEL_TAG, 450}};
  for (const auto& b : buttons) {
    gang_screens::addBlueButton(m_Content, b.title, Size(148, 53), Vec2(b.x, 120), b.tag, 30, this, handler);
  }
  m_Chosen = 0;
  // Comes last because refresh finds the count, cost and gain labels by tag, so they must already
  // be in m_Content.
  refresh();
  return true;
}

void GangBannerUI::refresh() {
  // Stored because the plus button compares against it; reading it anew here picks up donations
  // made since the last refresh.
  m_Remaining = remainingToday();
  if (m_Day != nullptr) m_Day->setString("今日剩余捐献个数：" + std::to_string(m_Remaining) + "/3");
  const struct {
    int tag;
    std::string text;
  } lines[] = {{COUNT_TAG, std::to_string(m_Chosen)},
               {COST_TAG, std::to_string(INGOTS_EACH * m_Chosen)},
               {GAIN_TAG, "获得帮贡：" + std::to_string(CONTRIBUTION_EACH * m_Chosen)}};
  for (const auto& line : lines) {
    // A label that could not be created gives null here, and its line is skipped.
    if (auto* label = dynamic_cast<Label*>(m_Content->getChildByTag(line.tag))) label->setString(line.text);
  }
}

void GangBannerUI::onBtnTouch(Ref* sender, Control::EventType) {
  switch (gang_screens::pressedTag(sender)) {
    case CLOSE_TAG:
    case CANCEL_TAG:
      closeLayer();
      break;
    case PLUS_TAG:
      if (m_Chosen < m_Remaining) {
        ++m_Chosen;
        refresh();
      }
      break;
    case MINUS_TAG:
      if (m_Chosen > 0) {
        --m_Chosen;
        refresh();
      }
      break;
    case DONATE_TAG: {
      const PlayerInfo* player = PlayerManager::getCurrentPlayer();
      // Zero is tested first, since a cost of 0 would pass a balance check. A missing player
      // record is then treated like too few ingots.
      if (m_Chosen == 0) {
        MessageTip::ShowNotice("捐献数量不能为0");
      } else if (player == nullptr || player->values[1] < INGOTS_EACH * m_Chosen) {
        MessageTip::ShowNotice("元宝不足");
      } else {
        auto request = std::make_unique<ReqExchangeMessage>();
        // The count travels as a signed byte, so it must not go above 127.
        request->count = static_cast<int8_t>(m_Chosen);
        PendingRequest::sendWithoutWait(std::move(request));
      }
      break;
    }
    default:
      break;
  }
}

void GangBannerUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(m);
    // Other actions answer with the same message type, so only the donation's own code may refresh
    // or close this popup.
    if (success == nullptr || success->tag != DONATED_CODE) return;
    // The remainder is computed from the player's attribute, not from the message, so that
    // attribute decides whether the popup stays open.
    if (remainingToday() <= 0) {
      // Set before closeLayer so that the flag is already true while the popup closes.
      m_ClosedByAction = true;
      closeLayer();
    } else {
      refresh();
    }
  }, uniqueKey("opDonateZQ")));
}
