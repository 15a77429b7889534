/*
 * Shows the popup where a charm is spent on a piece, drawn from a private copy of that piece. A
 * box touch sets m_Grade through getSelectImg, and the enchant button turns that grade into a
 * charm id for execDinHua, which sends the request. The matching answer reaches onEnchanted, which
 * replaces the copy, reports the gain and calls refresh.
 */
#include "inventory/ArtifactEnchantUI.h"

#include <cstdlib>
#include <string>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/EquipGlow.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kBrown(76, 27, 18, 255);
const Color4B kText(100, 38, 8, 255);
const Color4B kGreen(18, 166, 18, 255);
const Color4B kOutline(23, 57, 125, 255);
constexpr int kTickTag = 1;

// The count comes from the single record the lookup returns. No match, which includes a record
// whose count is 0, gives 0.
int heldCount(int configId) {
  const ItemInfo* held = PropsManager::getItemInfo([configId](const ItemInfo* item) { return item->configId == configId && item->count > 0; });
  return held != nullptr ? held->count : 0;
}

}  // namespace

ArtifactEnchantUI* ArtifactEnchantUI::create(const EquipInfo* piece) { return platform::createWithInit<ArtifactEnchantUI>(piece); }

Node* ArtifactEnchantUI::getBackground() {
  return NodeTool::createCentredPopupBoard("imgPopupBoard2.png");
}

Node* ArtifactEnchantUI::getTitle() { return Sprite::createWithSpriteFrameName("dianhuaTitle.png"); }

std::string ArtifactEnchantUI::attributeName(int id) { return EquipManager::getArtifactAttrName(id); }

// Read from the configuration row of the piece's kind, not from the piece itself, so the range
// text can name the attribute before the piece has one.
int ArtifactEnchantUI::type2() const { return configInt(EquipManager::getBaseData(m_Piece->configId), "type2"); }

// A null piece is refused before the base sets anything up. m_Piece has to be filled before
// refresh, type2 and getRemaining run, since they dereference it without a test.
bool ArtifactEnchantUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  // Gains count from the value the piece has now.
  m_LastValue = m_Piece->artifactAttrValue;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(80, 80), true, OWN_CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 20.0f, size.height - 20.0f));
    board->addChild(close);
  }
  Node* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, 416), Vec2(0.5f, 1.0f),
                                         Vec2(size.width / 2.0f, size.height - 70.0f), board);
  // Without the image a plain node of the same size, anchor and position takes its place, so the
  // children keep their coordinates.
  if (back == nullptr) back = NodeTool::addNode(Size(590, 416), Vec2(0.5f, 1.0f), Vec2(size.width / 2.0f, size.height - 70.0f), board);
  Node* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(566, 390), Vec2(0.5f, 0.5f), Vec2(295, 208), back);
  if (inner == nullptr) inner = NodeTool::addNode(Size(566, 390), Vec2(0.5f, 0.5f), Vec2(295, 208), back);
  Dictionary* base = EquipManager::getBaseData(m_Piece->configId);
  NodeTool::getEquipBoxBg(m_Piece.get(), Vec2(110, 260), inner);
  m_Icon = NodeTool::getEquipIcon(m_Piece.get(), Vec2(110, 260), inner);
  NodeTool::addLabel(NodeTool::kSystemFont, configText(base, "grade") + "级" + configText(base, "name"), kBrown, 22, Vec2(0.5f, 0.5f),
                     Vec2(110, 175), inner);
  // Placeholders: refresh, called at the end of init, overwrites them with the configured name and
  // the held count.
  const char* const captions[] = {"初级点化符 剩余（0）个", "中级点化符 剩余（0）个", "高级点化符 剩余（0）个"};
  for (int i = 0; i < 3; ++i) {
    const float y = 310.0f - 100.0f * static_cast<float>(i);
    // The box tags are 10, 20 and 30, from which getSelectImg gets the grade back by dividing by
    // 10.
    if (ControlButton* box = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(52, 52), false, 10 * (i + 1), 1, 1)) {
      box->setPosition(Vec2(250, y));
      inner->addChild(box);
      m_Ticks[i] = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(26, 26), box);
      if (m_Ticks[i] != nullptr) {
        m_Ticks[i]->setTag(kTickTag);
        m_Ticks[i]->setVisible(false);
      }
    }
    m_Charms[i] = NodeTool::addLabel(NodeTool::kSystemFont, captions[i], kText, 22, Vec2(0, 0.5f), Vec2(290, y), inner);
  }
  Node* effects = NodeTool::addScale9Sprite("imgBg43.png", Rect(20, 20, 1, 1), Size(590, 130), Vec2(0.5f, 0.0f), Vec2(size.width / 2.0f, 120.0f), board);
  if (effects == nullptr) effects = NodeTool::addNode(Size(590, 130), Vec2(0.5f, 0.0f), Vec2(size.width / 2.0f, 120.0f), board);
  // Each row carries the address of the member that receives its value label, so one loop fills
  // all three.
  const struct {
    const char* caption;
    float y;
    Label** value;
  } rows[] = {{"点化效果：", 105, &m_Range}, {"当前神器属性：", 65, &m_Current}, {"该装备还可点化：", 25, &m_Remaining}};
  for (const auto& row : rows) {
    NodeTool::addLabel(NodeTool::kSystemFont, row.caption, kText, 22, Vec2(0, 0.5f), Vec2(30, row.y), effects);
    *row.value = NodeTool::addLabel(NodeTool::kSystemFont, "无", kGreen, 22, Vec2(0, 0.5f), Vec2(220, row.y), effects);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "次", kText, 22, Vec2(0, 0.5f), Vec2(260, 25), effects);
  if (ControlButton* enchant = createCaptionButton("btnBackgroundBlue.png", "点 化", 32, Size(189, 70), kOutline, ENCHANT_TAG, this, handler)) {
    enchant->setPosition(Vec2(size.width / 2.0f, 65.0f));
    board->addChild(enchant);
  }
  refresh();
  return true;
}

// Works as a radio group: the ticks are all hidden, then the picked one is shown. Tag 20 gives
// m_Grade 2, tick index 1 and charm 21100 + 2 - 1 = 21101. Other tags leave the choice as it was.
void ArtifactEnchantUI::getSelectImg(int tag) {
  if (tag != 10 && tag != 20 && tag != 30) return;
  for (Node* tick : m_Ticks) {
    if (tick != nullptr) tick->setVisible(false);
  }
  m_Grade = tag / 10;
  if (m_Ticks[m_Grade - 1] != nullptr) m_Ticks[m_Grade - 1]->setVisible(true);
  Dictionary* charm = PropsManager::getBaseData(charmId(m_Grade));
  if (m_Range != nullptr) {
    m_Range->setString(attributeName(type2()) + ":" + configText(charm, "number1") + "%~" + configText(charm, "number2") + "%");
  }
}

// Leaves the range text and the ticks alone, so the picked grade outlives a redraw.
void ArtifactEnchantUI::refresh() {
  for (int grade = 1; grade <= 3; ++grade) {
    if (m_Charms[grade - 1] == nullptr) continue;
    m_Charms[grade - 1]->setString(configText(PropsManager::getBaseData(charmId(grade)), "name") + " 剩余(" + std::to_string(heldCount(charmId(grade))) + ")个");
  }
  if (m_Current != nullptr) {
    if (m_Piece->artifactAttrType >= 1) {
      m_Current->setString(attributeName(m_Piece->artifactAttrType) + ":" + std::to_string(m_Piece->artifactAttrValue) + "%");
      // The shown value becomes the baseline from which the next answer's gain is counted.
      m_LastValue = m_Piece->artifactAttrValue;
    } else {
      m_Current->setString("无");
    }
  }
  if (m_Remaining != nullptr) m_Remaining->setString(std::to_string(getRemaining()));
  renewEquipGlow(m_Icon, m_Piece.get());
}

// Without a held charm the player gets a notice and no request goes out. The held count is not
// lowered here; the label follows what PropsManager reports at the next refresh.
void ArtifactEnchantUI::execDinHua(int propId) {
  if (heldCount(propId) <= 0) {
    MessageTip::Show("道具数量不足,点化失败", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqUpArtifactAttbtMessage>();
  request->equipId = m_Piece->id;
  request->charmPropId = propId;
  // Its answer is the update of this piece; updates of other pieces pass by, and after a refusal
  // a later update of it is no enchanting's.
  const int64_t id = m_Piece->id;
  // The filter captures the id by value, so matching an answer touches neither the popup nor
  // m_Piece.
  m_Enchant.send(std::move(request), AwaitedAnswer().answer(ResUpEquiMessage::_ID, [id](const Message& m) {
    const auto& update = static_cast<const ResUpEquiMessage&>(m);
    return update.equip != nullptr && update.equip->id == id;
  }), [this](PendingRequest::Outcome outcome, Message* message) {
    // Any other outcome leaves update null, and the copy, the labels and the baseline stay
    // unchanged.
    auto* update = outcome == PendingRequest::Outcome::Answered ? dynamic_cast<ResUpEquiMessage*>(message) : nullptr;
    if (update != nullptr) onEnchanted(update->equip.get());
  });
}

void ArtifactEnchantUI::onEnchanted(const EquipInfo* piece) {
  if (piece == nullptr || piece->id != m_Piece->id) return;
  m_Piece = piece->clone();
  // Must come before refresh, which moves m_LastValue to the new value: going from 12 to 17 the
  // tip reads 5%, after a refresh it would read 0%.
  const int gain = std::abs(m_LastValue - m_Piece->artifactAttrValue);
  MessageTip::Show("点化成功," + attributeName(type2()) + "提升" + std::to_string(gain) + "%", MessageTip::GAIN_COLOR, 2.0f);
  refresh();
}

void ArtifactEnchantUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || m_Closing) return;
  SoundHelper::playBtnEffect();
  switch (const int tag = node->getTag()) {
    case OWN_CLOSE_TAG:
    case CLOSE_TAG: closeLayer(); return;
    case 10:
    case 20:
    case 30: getSelectImg(tag); return;
    case ENCHANT_TAG:
      // Grade 0 means no box has been picked yet, and then nothing is sent.
      if (m_Grade != 0) execDinHua(charmId(m_Grade));
      refresh();
      m_ClosedByAction = true;
      return;
    default: return;
  }
}

void ArtifactEnchantUI::closeLayer() {
  if (m_Closing) return;
  // Set before the base call, so a second call, even one made from inside it, returns at once.
  m_Closing = true;
  PopUI::closeLayer();
}
