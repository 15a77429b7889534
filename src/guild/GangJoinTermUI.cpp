/*
 * Builds a popup around one numeric box and turns its text into a server request in two stages. A
 * tap on save passes the text to refusal, which relies on parse, and sends it only when no refusal
 * comes back; the sent number then waits in m_Sent. The success message reaches onSucceed, which
 * writes that number into the shared guild record and closes the popup. Until then the record
 * keeps its old value.
 */
#include "guild/GangJoinTermUI.h"

#include <algorithm>

#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

GangJoinTermUI* GangJoinTermUI::create() { return platform::createWithInit<GangJoinTermUI>(); }

Node* GangJoinTermUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangJoinTermUI::getTitle() { return Sprite::createWithSpriteFrameName("gangJoinTerm.png"); }

// The sign is split off before the digits are checked, so "-5" gives -5, while "-", "1.5" and " 7"
// give no value.
std::optional<int64_t> GangJoinTermUI::parse(const std::string& text) {
  if (text.empty()) return 0;
  const bool negative = text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Anything longer than this is far above the limit either way.
  if (digits.size() > 12) return negative ? -1000000000000LL : 1000000000000LL;
  // At most twelve digits get this far, and 999999999999 fits in 64 bits, so stoll cannot go out
  // of range here.
  const int64_t value = std::stoll(digits);
  return negative ? -value : value;
}

// Both ends of the range are accepted: 0 and 100000 pass, 100001 is too large, and -1 gets the
// same notice as text that is no number. An empty box passes as 0.
std::string GangJoinTermUI::refusal(const std::string& text) {
  const std::optional<int64_t> value = parse(text);
  if (!value || *value < 0) return "入帮条件不合法";
  if (*value > MAX_POWER) return "入帮条件不能大于100000";
  return std::string();
}

bool GangJoinTermUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  Node* panel = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(590, 287), Vec2(0.5f, 0.5f), Vec2(centre, 333),
                                          content);
  if (panel == nullptr) return false;
  NodeTool::addScale9Sprite("imgBg34.png", Rect(20, 20, 1, 1), Size(570, 267), Vec2(0.5f, 0.5f), Vec2(295, 143.5f), panel);
  NodeTool::addLabel(NodeTool::kTitleFont, "入帮条件", Color4B(77, 19, 77, 255), 30, Vec2(0.0f, 0.5f), Vec2(30, 210), panel);
  Label* lead = NodeTool::addLabel(NodeTool::kTitleFont, "战力大于", Color4B(125, 82, 53, 255), 28, Vec2(0.0f, 0.5f), Vec2(100, 130), panel);
  // The box follows the measured width of the label with a gap of 25. If the label could not be
  // made, 112 takes its place: 100 + 112 + 25 = 237, and the box is placed at x = 337.
  const float boxLeft = 100.0f + (lead != nullptr ? lead->getContentSize().width : 112.0f) + 25.0f;
  const GangBean* gang = GangManager::getMyGang();
  const int32_t current = gang != nullptr ? gang->minFightPower : 0;
  m_EditBox = gang_screens::addEditBox(panel, Size(200, 52), Vec2(boxLeft + 100, 130), current == 0 ? "点击输入" : std::to_string(current),
                                       "fonts/SIMLI.TTF", 26, 26, 50);
  if (m_EditBox != nullptr) m_EditBox->setInputMode(EditBox::InputMode::NUMERIC);
  NodeTool::addLabel(NodeTool::kTitleFont, "帮主长时间未上线将会降级成为成员", Color4B(77, 19, 17, 255), 24, Vec2(0.5f, 0.5f),
                     Vec2(295, 50), panel);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // Without the right to lead, the only button in the content carries CLOSE_TAG, so its tap closes
  // the popup and sends nothing.
  if (!GangRights::leads()) {
    if (m_EditBox != nullptr) m_EditBox->setEnabled(false);
    gang_screens::addButton(content, "确  定", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre, 105), CLOSE_TAG, 30, this, handler);
  } else {
    gang_screens::addButton(content, "取  消", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre - 155, 105), CLOSE_TAG, 30, this,
                            handler);
    gang_screens::addButton(content, "保  存", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre + 155, 105), SAVE_TAG, 30, this,
                            handler);
  }
  return true;
}

void GangJoinTermUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) {
    closeLayer();
    return;
  }
  // The right is asked again at the tap, because the player's role can change while the popup is
  // open.
  if (button->getTag() != SAVE_TAG || !GangRights::leads()) return;
  const std::string text = m_EditBox != nullptr ? m_EditBox->getText() : std::string();
  const std::string refused = refusal(text);
  if (!refused.empty()) {
    MessageTip::ShowNotice(refused);
    return;
  }
  auto request = std::make_unique<ReqSetRuBangForceMessage>();
  // refusal has already bounded the number to 0..100000, so narrowing it to 32 bits loses nothing.
  request->minFightPower = static_cast<int32_t>(parse(text).value_or(0));
  // Copied before the move below, after which the request no longer belongs to this method.
  const int32_t value = request->minFightPower;
  if (PendingRequest::sendWithoutWait(std::move(request))) m_Sent = value;
}

void GangJoinTermUI::onSucceed(Message* message) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  // GangManagerUI listens to the same message type for other codes, so the code has to match. The
  // check on m_Sent also keeps the dereference below from reading an empty optional.
  if (success == nullptr || success->tag != SAVED_CODE || !m_Sent) return;
  if (GangBean* gang = GangManager::getMyGang()) gang->minFightPower = *m_Sent;
  m_Sent.reset();
  m_ClosedByAction = true;
  closeLayer();
}

void GangJoinTermUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); }, uniqueKey("updateJoinGangCondition")));
}
