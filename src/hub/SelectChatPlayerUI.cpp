/*
 * Lays out one chat channel's recent partners as touchable cards and fetches the profile of the
 * one touched. init copies the partners out of GlobalData, and refreshData builds cards from that
 * copy through getOnePlayBox. A partner's position in the copy is carried in the tag of the card's
 * head button, which is how onBtnTouch finds the player id to ask for. The answer comes back
 * through m_ProfileRequest to onProfile.
 */
#include "hub/SelectChatPlayerUI.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kNameColor(0, 1, 3, 255);
const Color4B kLevelColor(255, 255, 255, 255);
const Color4B kPowerColor(28, 21, 223, 255);

}  // namespace

SelectChatPlayerUI* SelectChatPlayerUI::create(BattleUIType channel) {
  return createWithInit<SelectChatPlayerUI>(channel);
}

SelectChatPlayerUI::~SelectChatPlayerUI() = default;

bool SelectChatPlayerUI::init(BattleUIType channel) {
  if (!PopUI::init()) return false;
  m_Channel = channel;
  GlobalData* data = GlobalData::getInstance();
  // find is used so that a channel without partners adds no empty entry to the shared map.
  auto found = data->m_ChatCandidates.find(static_cast<int32_t>(channel));
  if (found != data->m_ChatCandidates.end()) {
    for (const auto& partner : found->second) {
      // Null entries are left out here, so the code below can index m_Partners without checking
      // for them.
      if (partner != nullptr) m_Partners.push_back(*partner);
    }
  }
  setName("SelectChatPlayerUI");

  if (Label* title = NodeTool::addLabel(NodeTool::kSystemFont, "选择私聊对象", Color4B(253, 206, 152, 255), 35,
                                        Vec2(0.5f, 0.0f), Vec2(345, 835), nullptr)) {
    addChild(title, true);
  }
  ControlButton* close = createControlButton(
      "imgBtnClose.png", nullptr, nullptr, this,
      [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Size(57, 55), true, CLOSE_TAG,
      1.0f, 1.0f);
  if (close != nullptr) {
    close->setPosition(Vec2(653, 858));
    addChild(close, true);
  }
  // Built even when there are partners, and then only hidden, so getEmptyFrame can return it in
  // both cases.
  m_EmptyFrame = NodeTool::addScale9Sprite("imgBg8.png", Rect(), Size(636, 670), Vec2(0.5f, 0.5f), Vec2(345, 425), nullptr);
  if (m_EmptyFrame != nullptr) {
    NodeTool::addLabel(NodeTool::kSystemFont, "暂时没有找到聊天对象", Color4B(108, 18, 9, 255), 30, Vec2(0.5f, 0.0f),
                       Vec2(318, 405), m_EmptyFrame);
    addChild(m_EmptyFrame, true);
  }
  if (m_Partners.empty()) {
    if (m_EmptyFrame != nullptr) m_EmptyFrame->setVisible(true);
  } else {
    if (m_EmptyFrame != nullptr) m_EmptyFrame->setVisible(false);
    refreshData();
  }
  return true;
}

// Redraws from the copied partners and does not read GlobalData again. Any card with the same tag
// is removed first, so repeated calls do not stack cards. Partners beyond MAX_CARDS get no card.
void SelectChatPlayerUI::refreshData() {
  for (int i = 0; i < static_cast<int>(m_Partners.size()) && i < MAX_CARDS; ++i) {
    if (Node* old = getChildByTag(CARD_TAG + i)) old->removeFromParentAndCleanup(true);
    Node* card = getOnePlayBox(i);
    if (card == nullptr) continue;
    card->setTag(CARD_TAG + i);
    // Four columns 160 apart and rows 220 apart, going down. Index 5 is column 1 of row 1, at
    // (190, 315); the last, index 11, is at (510, 95).
    card->setPosition(Vec2(static_cast<float>((i % 4) * 160 + 30), static_cast<float>(535 - (i / 4) * 220)));
    addChild(card, true);
  }
}

// Returns a card without a parent, or null for an index outside the partners; the caller adds it
// and sets its position and tag.
Node* SelectChatPlayerUI::getOnePlayBox(int index) {
  if (index < 0 || index >= static_cast<int>(m_Partners.size())) return nullptr;
  const ChatCandidate& partner = m_Partners[static_cast<size_t>(index)];
  Node* card = NodeTool::addNode(Size(160, 220), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (card == nullptr) return nullptr;
  NodeTool::addScale9Sprite("imgTeamBox.png", Rect(15, 25, 1, 1), Size(160, 220), Vec2(0, 0), Vec2(0, 0), card);
  NodeTool::addLabel(NodeTool::kSystemFont, "战斗力：" + std::to_string(partner.value2), kPowerColor, 20,
                     Vec2(0.5f, 0.0f), Vec2(80, 180), card);
  // A name is data: it is shown, never formatted.
  NodeTool::addLabel(NodeTool::kSystemFont, partner.roleName, kNameColor, 20, Vec2(0.5f, 0.0f), Vec2(80, 20), card);
  // The button carries the same tag as its card. The two do not clash, because the button is a
  // child of the card and refreshData searches only the popup's direct children.
  ControlButton* head = createControlButton(
      "imgTeamHeadBox.png", nullptr, nullptr, this,
      [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Size(116, 115), true,
      CARD_TAG + index, 1.0f, 1.0f);
  if (head != nullptr) {
    head->setPosition(Vec2(80, 112));
    card->addChild(head);
  }
  // value1 is the picture's file name, so 12 loads "12.png". It is added after the button, and the
  // level badge after it, so each is drawn over the one before.
  NodeTool::addSprite(std::to_string(partner.value1) + ".png", Vec2(0.5f, 0.5f), Vec2(80, 112), card);
  NodeTool::addSprite("imgTeamLvBg.png", Vec2(0.5f, 0.5f), Vec2(120, 70), card);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(partner.value3) + "级", kLevelColor, 20, Vec2(0.5f, 0.5f),
                     Vec2(120, 70), card);
  return card;
}

void SelectChatPlayerUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  // Tag 1007 gives index 7. The range check drops tags that belong to no partner.
  const int index = tag - CARD_TAG;
  if (index < 0 || index >= static_cast<int>(m_Partners.size())) return;
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = m_Partners[static_cast<size_t>(index)].playerId;
  m_ProfileRequest.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID),
                        [this](PendingRequest::Outcome outcome, Message* answer) {
                          // Any other outcome is ignored: the picker stays open and the card can
                          // be touched again.
                          if (outcome == PendingRequest::Outcome::Answered) {
                            onProfile(dynamic_cast<ResOtherPlayerMessage*>(answer));
                          }
                        });
}

void SelectChatPlayerUI::onProfile(const ResOtherPlayerMessage* message) {
  // The caller's dynamic_cast yields null for an answer of another type, and that ends here.
  if (message == nullptr) return;
  // On this popup: the delayed step goes with it.
  Switchboard::get().character.openProfile(this, *message);
}

