/*
 * Lets the player choose a target for a suit transfer and sends the request to the server. A tap
 * goes through onBtnTouch() to pickTarget(), which opens a picker and stores the chosen id, or to
 * transfer(), which checks target and silver before sending. Sending does not close the dialog:
 * the handler registered in onEnter() does that when the matching success message arrives.
 * m_Closing is shared by these paths, so taps and late picker results are ignored once closing has
 * begun.
 */
#include "inventory/SuitTransUI.h"

#include <string>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "inventory/SelectEquipUI.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kTitle(253, 206, 152, 255);
const Color4B kText(255, 243, 202, 255);
const Color4B kOutline(23, 57, 125, 255);

// Silver is read from values[0]. Without a current player it counts as 0, so transfer() refuses.
int64_t playerSilver() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}

}  // namespace

SuitTransUI* SuitTransUI::create(const EquipInfo* piece) { return platform::createWithInit<SuitTransUI>(piece); }

bool SuitTransUI::init(const EquipInfo* piece) {
  // A null piece fails the creation. Once init() has succeeded m_Piece is set, and pickTarget()
  // and transfer() rely on that without checking.
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  m_CloseButtonCloses = false;
  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  NodeTool::addLabel(NodeTool::kTitleFont, "套装转移", kTitle, 35, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height - 32.0f), board);
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CANCEL_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 40.0f, size.height - 35.0f));
    board->addChild(close);
  }
  Node* sheet = NodeTool::addScale9Sprite("friendBg01.png", Rect(30, 30, 1, 1), Size(size.width - 20.0f, size.height - 85.0f), Vec2(0, 0),
                                          Vec2(10, 10), board);
  if (sheet == nullptr) sheet = NodeTool::addNode(Size(size.width - 20.0f, size.height - 85.0f), Vec2(0, 0), Vec2(10, 10), board);
  Node* inner = NodeTool::addScale9Sprite("friendBg03.png", Rect(30, 30, 1, 1), Size(577, 431), Vec2(0, 0), Vec2(33, 169), sheet);
  if (inner == nullptr) inner = NodeTool::addNode(Size(577, 431), Vec2(0, 0), Vec2(33, 169), sheet);
  if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, "转移后原来装备套装属性消失，被转移的装备获得套装属性：", kText, 24, Vec2(0.5f, 1.0f),
                                       Vec2(288, 410), inner)) {
    text->setDimensions(520, 80);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "消耗：", kText, 24, Vec2(0, 0.5f), Vec2(160, 60), inner);
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(260, 60), inner);
  // The price is written out in this text, while transfer() compares against PRICE; the two have
  // to be changed together.
  NodeTool::addLabel(NodeTool::kSystemFont, "×50000", kText, 24, Vec2(0, 0.5f), Vec2(285, 60), inner);
  m_TargetBox = createControlButton("imgEquipBg5.png", nullptr, nullptr, this, handler, Size(116, 116), true, PICK_TAG, 1, 1);
  if (m_TargetBox != nullptr) {
    m_TargetBox->setPosition(Vec2(288, 215));
    inner->addChild(m_TargetBox);
    // The placeholder carries PICTURE_TAG so that pickTarget() can find it and put the chosen
    // piece's icon in its place.
    if (Sprite* select = NodeTool::addSprite("imgSmeltSelect.png", Vec2(0.5f, 0.5f), Vec2(58, 58), m_TargetBox)) select->setTag(PICTURE_TAG);
  }
  // The cancel button shares CANCEL_TAG with the close button in the corner, so both end in
  // closeLayer().
  const struct {
    const char* caption;
    int tag;
    float x;
  } buttons[] = {{"取 消", CANCEL_TAG, size.width / 2.0f - 150.0f}, {"转 移", TRANSFER_TAG, size.width / 2.0f + 150.0f}};
  for (const auto& b : buttons) {
    if (ControlButton* button = createCaptionButton("jmUpBtn01.png", b.caption, 32, Size(189, 70), kOutline, b.tag, this, handler)) {
      button->setPosition(Vec2(b.x, 90));
      sheet->addChild(button);
    }
  }
  return true;
}

void SuitTransUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || m_Closing) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case CANCEL_TAG: closeLayer(); return;
    case TRANSFER_TAG: transfer(); return;
    case PICK_TAG: pickTarget(); return;
    default: return;
  }
}

void SuitTransUI::pickTarget() {
  // The filter captures the id by value, so it needs nothing from this dialog while the picker
  // runs. It admits pieces with the same configId whose suitId is 0, meaning they have no suit
  // yet.
  const int configId = m_Piece->configId;
  SelectEquipUI* picker = SelectEquipUI::create([configId](const EquipInfo* candidate) { return candidate->configId == configId && candidate->suitId == 0; },
                                                {}, 1, nullptr, false);
  if (picker == nullptr) return;
  picker->show();
  // The callback holds a reference to this dialog, so the dialog's memory stays valid even if it
  // is closed while the picker is still open. It may then be closing already, hence the m_Closing
  // test inside.
  RefPtr<SuitTransUI> self(this);
  // The picker runs this itself, so it is alive; holding it here would keep it for ever.
  picker->onConfirm = [self, picker] {
    SelectEquipUI* shown = picker;
    // The ids are copied out before the picker closes, so nothing is read from it afterwards.
    const std::vector<long long> chosen = shown->chosenIds;
    shown->closeLayer();
    if (chosen.empty() || self->m_Closing) return;
    // The piece is looked up again by id, and if it is no longer found the earlier choice stands.
    const EquipInfo* target = EquipManager::getEquipInfo(chosen.front(), 0);
    if (target == nullptr) return;
    // The id is stored before the picture is touched: the choice counts even when there is no box
    // or icon to show it.
    self->m_TargetId = target->id;
    if (self->m_TargetBox == nullptr) return;
    self->m_TargetBox->removeChildByTag(PICTURE_TAG);
    if (Sprite* icon = NodeTool::addSprite(configText(EquipManager::getBaseData(target->configId), "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(58, 58),
                                           self->m_TargetBox)) {
      icon->setTag(PICTURE_TAG);
    }
  };
}

void SuitTransUI::transfer() {
  // The target is checked again here because the player's equipment can change between picking and
  // tapping transfer. An id of 0 means nothing was chosen.
  if (m_TargetId == 0 || EquipManager::getEquipInfo(m_TargetId, 0) == nullptr) {
    MessageTip::Show("请选择目标装备", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // Exactly 50000 is enough; 49999 is refused with a tip, and the dialog stays open with its
  // target kept.
  if (playerSilver() < PRICE) {
    MessageTip::Show("银两不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqInheritSuitMessage>();
  request->fromEquipId = m_Piece->id;
  request->toEquipId = m_TargetId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void SuitTransUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* done = dynamic_cast<ResSucceedMessage*>(message);
    // Success messages are told apart by their tag, so one with a tag other than SUCCESS_KIND
    // leaves the dialog open.
    if (done == nullptr || done->tag != SUCCESS_KIND) return;
    // Set ahead of closeLayer(), so the flag is already in place while the popup closes.
    m_ClosedByAction = true;
    closeLayer();
  }, uniqueKey("onSuitTransSuccess")));
}

void SuitTransUI::closeLayer() {
  // The flag goes up before the base class closes the popup, so a second or nested call returns
  // here and the base close runs once.
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}
