/*
 * Lays out the strengthening popup from the config tables and runs the exchange with the server.
 * init builds the nodes, and refresh fills in whatever depends on the piece, the held charms or
 * the chosen number. strengthen sends the request and notes the piece's level in m_LevelAtTap. The
 * answer can arrive through the popup's own handler or through updateEquip; both lead to onAnswer,
 * which compares the new level with the noted one to tell success from failure.
 */
#include "inventory/EquipXilianUI.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"

using namespace platform;

namespace {

const Color4B kTitle(251, 206, 151, 255);
const Color4B kStrip(92, 55, 49, 255);
const Color4B kText(92, 55, 49, 255);
const Color4B kScore(245, 124, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

// Rows are keyed by the number written as text. A missing table gives null just as a missing row
// does, and since m_Top is set from a null row, a step table that is not loaded also reads as top
// level.
Dictionary* row(Dictionary* table, int key) { return table != nullptr ? table->dictionaryForKey(std::to_string(key)) : nullptr; }

// The luck charms held now; none held counts as 0.
int heldCharms() {
  const ItemInfo* charm = PropsManager::getItemInfo([](const ItemInfo* held) { return held->configId == EquipXilianUI::LUCK_CHARM; });
  return charm != nullptr && charm->count > 0 ? charm->count : 0;
}

std::string attributeName(int id) {
  Dictionary* table = GlobalData::getInstance()->m_AttributeConfig;
  return table != nullptr ? table->valueForKey(std::to_string(id))->getString() : std::string();
}

}  // namespace

EquipXilianUI* EquipXilianUI::create(const EquipInfo* piece, int mode) { return platform::createWithInit<EquipXilianUI>(piece, mode); }

// A null piece is refused before the base popup is set up. The piece is cloned, so the popup does
// not depend on how long the caller's object lives.
bool EquipXilianUI::init(const EquipInfo* piece, int mode) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  m_Mode = mode;
  m_CloseButtonCloses = false;
  if (Node* old = getChildByName("specialLayer")) old->removeAllChildren();
  else if (Node* special = NodeTool::addNode(Size(0, 0), Vec2(0, 0), Vec2(0, 0), this)) special->setName("specialLayer");

  m_Owned = heldCharms();
  GlobalData* data = GlobalData::getInstance();
  Dictionary* base = EquipManager::getBaseData(m_Piece->configId);
  // The step row belongs to the level being aimed at: a piece at level 4 reads row "5".
  Dictionary* step = row(data->m_EquipStrengConfig, m_Piece->strengthenLevel + 1);
  // The cost row is chosen by the piece's grade, not by its strengthening level. The cost
  // therefore stays the same from step to step, which is why its texts are written once here and
  // refresh leaves them alone.
  Dictionary* cost = row(data->m_EquipStrengConsumptionConfig, configInt(base, "grade"));
  m_Top = step == nullptr;
  m_AddValue = configInt(step, "add_value");

  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  const float cx = size.width / 2.0f;
  // All the popup's buttons share this handler; onBtnTouch tells them apart by tag.
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  NodeTool::addLabel(NodeTool::kTitleFont, "装备强化", kTitle, 35, Vec2(0.5f, 0.5f), Vec2(cx, size.height - 40.0f), board);
  if (ControlButton* help = createControlButton("imgBtnHelper.png", nullptr, nullptr, this, handler, Size(57, 55), true, HELP_TAG, 1, 1)) {
    help->setPosition(Vec2(45.0f, size.height - 40.0f));
    board->addChild(help);
  }
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 45.0f, size.height - 40.0f));
    board->addChild(close);
  }
  // y is the centre line of the current block and moves down block by block: with a height of 1130
  // it is 1025 for the strip, 835 for the piece, 580 for the cost and 330 for the charms. A
  // block's height and the steps around it must be changed together, or the blocks overlap.
  float y = size.height - 105.0f;
  NodeTool::addScale9Sprite("imgEquipXiLianTxtBg.png", Rect(20, 20, 1, 1), Size(560, 50), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  m_StripLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kStrip, 22, Vec2(0.5f, 0.5f), Vec2(cx, y), board);

  y -= 190.0f;
  Node* panel = NodeTool::addScale9Sprite("imgEquipXiLianBg1.png", Rect(20, 20, 1, 1), Size(540, 315), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  // The panel is the parent of what follows, so a plain node of the same size and place stands in
  // when the picture cannot be made. The cost and charm panels do the same.
  if (panel == nullptr) panel = NodeTool::addNode(Size(540, 315), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  const Vec2 iconAt(80, 220);
  NodeTool::addSprite("imgEquipBg" + configText(base, "type") + ".png", Vec2(0.5f, 0.5f), iconAt, panel);
  if (Sprite* icon = NodeTool::addSprite(configText(base, "icon") + ".png", Vec2(0.5f, 0.5f), iconAt, panel)) {
    SpecialUse::getInstance()->addEquipSpecial(icon, m_Piece.get());
  }
  NodeTool::addLabel(NodeTool::kSystemFont, EquipManager::getEquipPosiName(m_Piece->configId), kText, 22, Vec2(0.5f, 0.5f),
                     Vec2(iconAt.x, iconAt.y - 80.0f), panel);
  LayerColor* info = NodeTool::addLayerColor(Color4B(221, 197, 149, 90), 380, 260, Vec2(150, 25), panel);
  Node* box = info != nullptr ? static_cast<Node*>(info) : panel;
  NodeTool::addLabel(NodeTool::kSystemFont, "Lv" + configText(base, "grade") + " " + configText(base, "name"), kText, 24,
                     Vec2(0, 0.5f), Vec2(15, 225), box);
  NodeTool::addLabel(NodeTool::kSystemFont, "装备评分：", kText, 22, Vec2(0, 0.5f), Vec2(15, 175), box);
  m_ScoreLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kScore, 22, Vec2(0, 0.5f), Vec2(130, 175), box);
  NodeTool::addLabel(NodeTool::kSystemFont, attributeName(m_Piece->mainAttrType) + "+" + std::to_string(m_Piece->mainAttrValue), kWhite, 22,
                     Vec2(0, 0.5f), Vec2(15, 125), box);
  int strength = 0;
  // If several extras of type 1 have a value, the last one is shown: 12 followed by 8 gives 8.
  // With none, the line is left out.
  for (const auto& extra : m_Piece->extraAttrs) {
    if (extra != nullptr && extra->type == 1 && extra->value != 0) strength = extra->value;
  }
  if (strength != 0) NodeTool::addLabel(NodeTool::kSystemFont, "力量+" + std::to_string(strength), kWhite, 22, Vec2(0, 0.5f), Vec2(15, 80), box);

  y -= 255.0f;
  Node* costPanel = NodeTool::addScale9Sprite("imgBg8.png", Rect(20, 20, 1, 1), Size(540, 180), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  if (costPanel == nullptr) costPanel = NodeTool::addNode(Size(540, 180), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  NodeTool::addLabel(NodeTool::kSystemFont, "需消耗", kText, 24, Vec2(0, 0.5f), Vec2(20, 150), costPanel);
  NodeTool::addLabel(NodeTool::kSystemFont, "强化精华：" + configText(cost, "propNum"), kText, 22, Vec2(0, 0.5f), Vec2(40, 110), costPanel);
  NodeTool::addLabel(NodeTool::kSystemFont, "银两：" + configText(cost, "money"), kText, 22, Vec2(0, 0.5f), Vec2(300, 110), costPanel);
  NodeTool::addLabel(NodeTool::kSystemFont, "强化效果:", kText, 22, Vec2(0, 0.5f), Vec2(40, 60), costPanel);
  m_EffectLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kScore, 22, Vec2(0, 0.5f), Vec2(150, 60), costPanel);

  y -= 250.0f;
  Node* charmPanel = NodeTool::addScale9Sprite("imgBg2.png", Rect(20, 20, 1, 1), Size(540, 305), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  if (charmPanel == nullptr) charmPanel = NodeTool::addNode(Size(540, 305), Vec2(0.5f, 0.5f), Vec2(cx, y), board);
  m_RateLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kText, 26, Vec2(0.5f, 0.5f), Vec2(270, 270), charmPanel);
  Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(90, 170), charmPanel);
  // The charm picture hangs in the frame, so without a frame it stays null, and refresh checks for
  // that.
  if (frame != nullptr) {
    m_CharmPicture = NodeTool::addSprite("c109.png", Vec2(0.5f, 0.5f),
                                         Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f), frame);
  }
  m_OwnedLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kText, 22, Vec2(0, 0.5f), Vec2(170, 200), charmPanel);
  m_HintLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kText, 20, Vec2(0.5f, 0.5f), Vec2(270, 40), charmPanel);
  if (ControlButton* minus = createControlButton("imgBtnSub.png", nullptr, nullptr, this, handler, Size(54, 54), true, MINUS_TAG, 1, 1)) {
    minus->setPosition(Vec2(210, 130));
    charmPanel->addChild(minus);
  }
  NodeTool::addSprite("imgNumberBg.png", Vec2(0.5f, 0.5f), Vec2(300, 130), charmPanel);
  m_CountLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(300, 130), charmPanel);
  if (ControlButton* plus = createControlButton("imgBtnPlus.png", nullptr, nullptr, this, handler, Size(54, 54), true, PLUS_TAG, 1, 1)) {
    plus->setPosition(Vec2(390, 130));
    charmPanel->addChild(plus);
  }
  m_Button = createBlueCaptionButton("强化", 32, Size(173, 73), STRENGTHEN_TAG, this, handler);
  if (m_Button != nullptr) {
    m_Button->setPosition(Vec2(cx, 70.0f));
    board->addChild(m_Button);
  }
  // Must come after all labels exist, since it writes the texts that were created empty.
  refresh();
  return true;
}

// The popup switches its button only through here, so neither the timer, a refusal nor an answer
// can enable it once the piece is at the top level.
void EquipXilianUI::setButtonEnabled(bool enabled) {
  if (m_Button != nullptr) m_Button->setEnabled(enabled && !m_Top);
}

void EquipXilianUI::refresh() {
  // A failed step may have spent charms: what is offered and sent is what is held now.
  m_Owned = heldCharms();
  // With 5 charms chosen and only 3 left, the choice drops to 3.
  if (m_Chosen > m_Owned) m_Chosen = m_Owned;
  if (m_OwnedLabel != nullptr) m_OwnedLabel->setString("当前拥有幸运护符:" + std::to_string(m_Owned));
  if (m_CharmPicture != nullptr) m_CharmPicture->setVisible(m_Owned > 0);
  // Read again each time because onAnswer may have replaced the piece with one of a higher level.
  Dictionary* step = row(GlobalData::getInstance()->m_EquipStrengConfig, m_Piece->strengthenLevel + 1);
  m_Top = step == nullptr;
  m_BaseChance = configInt(step, "jilv");
  m_AddValue = configInt(step, "add_value");
  if (m_StripLabel != nullptr) m_StripLabel->setString("熔炼强化过的装备可返还全部强化精华");
  // A base chance of 40 with 2 charms chosen shows 60%.
  if (m_RateLabel != nullptr) m_RateLabel->setString(m_Top ? "已强化到最高等级" : "当前强化成功率为：" + std::to_string(getRate()) + "%");
  if (m_HintLabel != nullptr) m_HintLabel->setString("每使用一张幸运护符，可增加10%强化成功率");
  if (m_ScoreLabel != nullptr) m_ScoreLabel->setString(std::to_string(m_Piece->score));
  if (m_CountLabel != nullptr) m_CountLabel->setString(std::to_string(m_Chosen));
  if (m_EffectLabel != nullptr) m_EffectLabel->setString(attributeName(m_Piece->mainAttrType) + "+" + std::to_string(m_AddValue) + "%");
  // Only ever switches the button off. Enabling it here would let a tap on plus or minus free the
  // button while an answer is still awaited.
  if (m_Top) setButtonEnabled(false);
}

void EquipXilianUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case STRENGTHEN_TAG: strengthen(); return;
    case PLUS_TAG:
      // The limit is the count from the last refresh; the refresh that follows counts again and
      // lowers the choice if charms have gone since.
      if (m_Chosen < m_Owned) ++m_Chosen;
      refresh();
      return;
    case MINUS_TAG:
      if (m_Chosen > 0) --m_Chosen;
      refresh();
      return;
    case CLOSE_TAG: closeLayer(); return;
    default: return;
  }
}

void EquipXilianUI::strengthen() {
  // Recounts the charms and looks up the next step first, so the request carries a number that is
  // held now and nothing is sent at the top level.
  refresh();
  if (m_Top) return;
  auto request = std::make_unique<ReqIntensifyEquipMessage>();
  request->equipId = m_Piece->id;
  request->charmCount = static_cast<int8_t>(m_Chosen);
  // Copied out because m_Piece may be replaced before the matching function below runs.
  const int64_t id = m_Piece->id;
  // The piece's own record answers; a refusal gives the button back at once.
  const AwaitedAnswer awaited = AwaitedAnswer().answer(ResUpEquiMessage::_ID, [id](const Message& m) {
    const auto& update = static_cast<const ResUpEquiMessage&>(m);
    return update.equip != nullptr && update.equip->id == id;
  }).timeout(REENABLE_SECONDS);
  const int level = m_Piece->strengthenLevel;
  // When send returns false, the function leaves without touching the button, the noted level or
  // the timer.
  if (!m_Strengthen.send(std::move(request), awaited, [this](PendingRequest::Outcome outcome, Message*) {
        // An answered request needs nothing here, as onAnswer handles the piece. Any other outcome
        // clears the noted level, so a later update of this piece refreshes the texts but is not
        // taken for the result of the tap.
        if (outcome == PendingRequest::Outcome::Answered) return;
        m_LevelAtTap = -1;
        setButtonEnabled(true);
      })) {
    return;
  }
  m_LevelAtTap = level;
  setButtonEnabled(false);
  if (m_Button != nullptr) {
    // Drops the timer of an earlier tap. After a tap at 0 s that failed quickly and another at 4
    // s, the old timer would enable the button at 5 s, only one second into the second wait. The
    // new action holds a reference, so the popup stays alive until it has run or been dropped.
    m_Button->stopAllActions();
    RefPtr<EquipXilianUI> self(this);
    m_Button->runAction(Sequence::create(DelayTime::create(REENABLE_SECONDS), CallFunc::create([self] { self->setButtonEnabled(true); }), nullptr));
  }
  // One entry under this key: a second tap replaces it.
  registerMsgHandle(MessageHandle(ResUpEquiMessage::_ID, [this](Message* message) {
    if (auto* update = dynamic_cast<ResUpEquiMessage*>(message)) onAnswer(update->equip.get());
  }, uniqueKey("xiliancallback")));
}

void EquipXilianUI::updateEquip(const EquipInfo* piece) {
  // Without a piece there is no id to compare, so only the button is given back; the texts and the
  // noted level stay.
  if (piece == nullptr) {
    setButtonEnabled(true);
    return;
  }
  onAnswer(piece);
}

// Takes a result once, though two handlers may deliver it. After a tap at level 4, the first call
// with level 5 finds 4 noted, clears it to -1 and goes on to the success dialog; the second finds
// -1 and stops after the refresh. An answer still at level 4 only enables the button, and the
// popup stays open for another try.
void EquipXilianUI::onAnswer(const EquipInfo* piece) {
  if (piece == nullptr || piece->id != m_Piece->id) return;
  const int before = m_LevelAtTap;
  // The old copy is destroyed here while piece is read again below, so callers must not pass the
  // pointer from getPiece().
  m_Piece = piece->clone();
  m_LevelAtTap = -1;
  refresh();
  if (before < 0) return;
  setButtonEnabled(true);
  // The server answers a failed step with the piece too: only a risen level is a success.
  if (piece->strengthenLevel <= before) return;
  m_ClosedByAction = true;
  // The dialog may be answered long after it opens, so its callback holds a reference to the
  // popup. If the player has closed the popup in the meantime it has no parent, and closing is
  // skipped.
  RefPtr<EquipXilianUI> self(this);
  MessageUI::Show("强化成功", "装备强化", MESSAGEUI_OK, [self](int, int) {
    if (self->getParent() != nullptr) self->closeLayer();
  });
}

void EquipXilianUI::closeLayer() {
  if (m_Closing) return;
  // Set before the base call, so a call that comes back in while closing returns at once.
  m_Closing = true;
  PopUI::closeLayer();
}
