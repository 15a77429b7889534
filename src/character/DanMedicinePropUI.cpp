/*
 * Shows what an aptitude pill does and, for the pills that leave a choice, collects it and sends
 * it to the server. init derives the kind from the configuration id, reads the present values into
 * m_Shown, builds the matching layout and ends in refresh. Presses arrive in onBtnTouch, which
 * decodes the aptitude from the tag; onAdd and onReduce edit m_Changes, and onUse turns that map
 * into a request. A random pill instead sends its request from init and fills m_Changes from the
 * answer. The success code closes the popup through closeWithChange, except for fixed pills, which
 * register no handler for it.
 */
#include "character/DanMedicinePropUI.h"

#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/TokenManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "protocol/BackpackMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kTitle(252, 207, 152, 255);
const Color4B kText(56, 13, 4, 255);
const Color4B kRedText(168, 0, 0, 255);
const Color4B kRowText(124, 35, 0, 255);
const Color4B kGreen(102, 166, 96, 255);
const Color4B kWhite(255, 255, 255, 255);

const char* nameOf(int id) {
  switch (id) {
    case 38: return "悟性：";
    case 39: return "根骨：";
    case 41: return "福缘：";
    case 40: return "胆识：";
    default: return "";
  }
}

// Row lines of the before/after panels, by listing position.
constexpr float kPanelRowY[4] = {117, 90, 64, 37};
// Change table: row line and buttons' line.
constexpr float kChangeRowY[4] = {195, 149, 99, 51};
// The four-entry tables are indexed in step with kShown, so its order decides which aptitude
// stands on which line.
constexpr float kChangeBtnY[4] = {211, 163, 114, 64};
// Allotment table: row line, buttons' line, background and number.
constexpr float kAllotRowY[4] = {196, 149, 101, 53};
constexpr float kAllotBtnY[4] = {213, 161, 114, 62};
constexpr float kAllotBackY[4] = {194, 142, 95, 43};
constexpr float kAllotNumY[4] = {198, 146, 99, 47};

// Builds the request's list in kSent order and leaves out aptitudes without a change. With +5 on
// 38 and -2 on 41 it holds two entries, 38 then 41; with no changes it is empty.
std::vector<std::unique_ptr<AptitudeInfo>> aptitudeList(const std::map<int, int32_t>& changes) {
  std::vector<std::unique_ptr<AptitudeInfo>> list;
  for (int id : DanMedicinePropUI::kSent) {
    auto it = changes.find(id);
    if (it == changes.end() || it->second == 0) continue;
    auto info = std::make_unique<AptitudeInfo>();
    info->type = static_cast<int8_t>(id);
    info->value = it->second;
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace

constexpr int DanMedicinePropUI::kShown[4];
constexpr int DanMedicinePropUI::kSent[4];

DanMedicinePropUI* DanMedicinePropUI::create(long long objectId, int configId) {
  return createWithInit<DanMedicinePropUI>(objectId, configId);
}

// An id in neither group gives None: init then builds no table, but still adds the uses line and
// the buttons.
DanMedicinePropUI::Kind DanMedicinePropUI::kindOf(int configId) {
  switch (configId) {
    case 20001: return Kind::MoveFive;
    case 20002: return Kind::MoveThree;
    case 20003: return Kind::FreePoints;
    case 20004: return Kind::Random;
    default: return configId >= 20011 && configId <= 20014 ? Kind::Fixed : Kind::None;
  }
}

int DanMedicinePropUI::fixedAptitude(int configId) {
  switch (configId) {
    case 20011: return 38;
    case 20012: return 39;
    case 20013: return 41;
    case 20014: return 40;
    default: return 0;
  }
}

// The VIP row is only the starting figure. If it says 5 and the player has a record for this pill
// with useCount 2, the result is 2. Without a player or a configuration table the row is null and
// configInt decides the default.
int DanMedicinePropUI::usesLeft(int configId) {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  GlobalData* data = GlobalData::getInstance();
  Dictionary* vipRow = data != nullptr && data->m_VipConfig != nullptr && player != nullptr
                           ? data->m_VipConfig->dictionaryForKey(std::to_string(player->vipLevel))
                           : nullptr;
  int uses = configInt(vipRow, "medicine");
  if (player != nullptr) {
    for (const auto& use : player->itemUses) {
      if (use != nullptr && use->itemId == configId) {
        uses = use->useCount;
        break;
      }
    }
  }
  return uses;
}

// Looks up with find because operator[] would add an entry, and onAdd and onReduce treat a key in
// m_Changes as proof that the id is valid.
int DanMedicinePropUI::getChange(int id) const {
  auto it = m_Changes.find(id);
  return it != m_Changes.end() ? it->second : 0;
}

int64_t DanMedicinePropUI::getShown(int id) const {
  auto it = m_Shown.find(id);
  return it != m_Shown.end() ? it->second : 0;
}

// Without the message table the text is empty, so a notice can come out blank.
std::string DanMedicinePropUI::codeText(int code) {
  return GlobalData::MsgCodeConfig != nullptr ? configText(GlobalData::MsgCodeConfig->dictionaryForKey(std::to_string(code)), "content")
                                              : std::string();
}

bool DanMedicinePropUI::init(long long objectId, int configId) {
  if (!PopUI::init()) return false;
  m_ObjectId = objectId;
  m_ConfigId = configId;
  m_Kind = kindOf(configId);
  // Puts all four aptitudes into both maps. onAdd and onReduce ignore ids that are not in
  // m_Changes, so the buttons would do nothing without this step.
  for (int id : kShown) {
    m_Shown[id] = PlayerManager::getAttribute(static_cast<short>(id));
    m_Changes[id] = 0;
  }
  // A fixed pill's change is known from its id alone, so it is set before the panels are built and
  // their gain labels can show it at once.
  if (m_Kind == Kind::Fixed) m_Changes[fixedAptitude(configId)] = 1;

  // Free points register their success handler in onUse instead, and a fixed pill has nothing left
  // to wait for.
  if (m_Kind != Kind::FreePoints && m_Kind != Kind::Fixed) {
    registerMsgCodeHandle(MessageCodeHandle(SUCCESS_CODE, [this] { closeWithChange(); }, uniqueKey("onUsePropsSuccess")));
  }
  // Opening the popup is itself what asks for the draw. The handler is registered before the
  // request goes out, so that the answer finds it in place.
  if (m_Kind == Kind::Random) {
    registerMsgHandle(MessageHandle(ResRanAptitudeMessage::_ID, [this](Message* message) { onRandomDraw(message); },
                                    uniqueKey("RanAptitudeMsg")));
    auto request = std::make_unique<ReqRanAptitudeMessage>();
    request->itemId = m_ObjectId;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  }

  const Size size = getSize();
  // Everything below is placed from the board's bottom-left corner.
  m_Content = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(m_Content, true);
  NodeTool::addLabel(NodeTool::kTitleFont, "武学资质", kTitle, 35, Vec2(0, 0), Vec2(238, size.height - 56), m_Content);
  switch (m_Kind) {
    case Kind::Random:
    case Kind::Fixed: buildBeforeAfter(); break;
    case Kind::MoveFive:
    case Kind::MoveThree: buildChangeTable(); break;
    case Kind::FreePoints: buildAllotment(); break;
    case Kind::None: break;
  }
  buildUsesLine();
  NodeTool::addLabel(NodeTool::kTitleFont, "但此丹药药性过烈，常人一生最多使用5次", kText, 22, Vec2(0.5f, 0), Vec2(size.width / 2.0f, 172),
                     m_Content);
  buildButtons();
  // Must come after the build calls: it fills labels that were created empty, such as the values
  // and the points left in the allotment table.
  refresh();
  return true;
}

// Draws two panels with the same rows, the left one before the pill and the right one after it.
// Only the right panel has gain labels, and these are the ones kept in m_ChangeLabels for refresh.
void DanMedicinePropUI::buildBeforeAfter() {
  const int own = fixedAptitude(m_ConfigId);
  for (int side = 0; side < 2; ++side) {
    Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(239, 220), Vec2(0, 0),
                                                    Vec2(side == 0 ? 43.0f : 328.0f, 300.0f), m_Content);
    // If the picture is missing, a plain node of the same size and place takes over, so the rows
    // keep their positions.
    Node* node = panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(Size(239, 220), Vec2(0, 0), Vec2(side == 0 ? 43.0f : 328.0f, 300.0f), m_Content);
    node->setTag(side == 0 ? 100 : 200);
    NodeTool::addLabel(NodeTool::kTitleFont, side == 0 ? "原始属性：" : "使用后属性：", kText, 24, Vec2(0, 0.5f), Vec2(32, 162), node);
    for (int i = 0; i < 4; ++i) {
      const int id = kShown[i];
      // The player's value already contains a fixed pill's point, so it is taken off again here.
      // With pill 20011 and a value of 12, both panels show 11 for aptitude 38 and the right one
      // adds "+1". For a random pill `own` is 0, which matches no aptitude.
      const int64_t value = getShown(id) - (id == own ? 1 : 0);
      Label* name = NodeTool::addLabel(NodeTool::kTitleFont, nameOf(id), kRowText, 22, Vec2(0, 0.5f), Vec2(32, kPanelRowY[i]), node);
      Label* shown = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(static_cast<long long>(value)), kRowText, 22,
                                        Vec2(0, 0.5f), Vec2(115, kPanelRowY[i]), node);
      if (side == 0) {
        if (shown != nullptr) shown->setTag(VALUE_TAG_BASE + id);
        continue;
      }
      if (name != nullptr) name->setTag(AFTER_NAME_TAG_BASE + id);
      if (shown != nullptr) shown->setTag(AFTER_VALUE_TAG_BASE + id);
      if (Label* gain = NodeTool::addLabel(NodeTool::kSystemFont, gainText(id), kGreen, 22, Vec2(0, 0.5f), Vec2(166, kPanelRowY[i]), node)) {
        gain->setTag(GAIN_TAG_BASE + id);
        m_ChangeLabels[id] = gain;
      }
    }
  }
}

// Gives "+3" for a change of 3, and an empty text for zero or a negative change, so the label
// stays in place but shows nothing.
std::string DanMedicinePropUI::gainText(int id) const {
  const int change = getChange(id);
  return change > 0 ? "+" + std::to_string(change) : std::string();
}

// Lists the present values with a plus and a minus button on each line for the two moving pills.
// The values are written once here, while the change labels start empty and are written by onAdd
// and onReduce.
void DanMedicinePropUI::buildChangeTable() {
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(530, 290), Vec2(0, 0), Vec2(39, 260), m_Content);
  m_Panel = panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(Size(530, 290), Vec2(0, 0), Vec2(39, 260), m_Content);
  m_Panel->setTag(300);
  NodeTool::addLabel(NodeTool::kTitleFont, "当前属性：", kText, 24, Vec2(0, 0.5f), Vec2(90, 233), m_Panel);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int i = 0; i < 4; ++i) {
    const int id = kShown[i];
    NodeTool::addLabel(NodeTool::kTitleFont, nameOf(id), kRowText, 22, Vec2(0, 0.5f), Vec2(90, kChangeRowY[i]), m_Panel);
    if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(static_cast<long long>(getShown(id))), kRowText, 22,
                                          Vec2(0, 0.5f), Vec2(182, kChangeRowY[i]), m_Panel)) {
      value->setTag(VALUE_TAG_BASE + id);
    }
    m_ChangeLabels[id] = NodeTool::addLabel(NodeTool::kSystemFont, "", kGreen, 22, Vec2(0, 0.5f), Vec2(222, kChangeRowY[i]), m_Panel);
    for (int sign = 0; sign < 2; ++sign) {
      // The tag carries both the action and the aptitude: 138 is plus for 38 and 238 is minus for
      // 38. onBtnTouch relies on this to get the id back.
      ControlButton* button = createControlButton(sign == 0 ? "imgHeartMethodPlus.png" : "imgBg38.png", nullptr, nullptr, this, handler,
                                                  Size(60, 60), true, (sign == 0 ? ADD_TAG_BASE : REDUCE_TAG_BASE) + id, 1.0f, 1.0f);
      if (button == nullptr) continue;
      button->setPosition(Vec2(sign == 0 ? 356.0f : 416.0f, kChangeBtnY[i]));
      m_Panel->addChild(button);
    }
  }
}

// Lays out the free-points table. Unlike the change table, its value labels start empty and
// refresh writes them, finding them in m_Panel by VALUE_TAG_BASE plus the id.
void DanMedicinePropUI::buildAllotment() {
  const Vec2 at(40, 260);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(529, 280), Vec2(0, 0), at, m_Content);
  m_Panel = panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(Size(529, 280), Vec2(0, 0), at, m_Content);
  m_Panel->setTag(500);
  m_Panel->setName("spBgYijing");
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int i = 0; i < 4; ++i) {
    const int id = kShown[i];
    NodeTool::addLabel(NodeTool::kTitleFont, nameOf(id), kRowText, 24, Vec2(0, 0.5f), Vec2(43, kAllotRowY[i]), m_Panel);
    if (Label* value = NodeTool::addLabel(id == 40 ? NodeTool::kTitleFont : NodeTool::kSystemFont, "", kRowText, 24, Vec2(0, 0.5f),
                                          Vec2(133, kAllotRowY[i]), m_Panel)) {
      value->setTag(VALUE_TAG_BASE + id);
    }
    for (int sign = 0; sign < 2; ++sign) {
      ControlButton* button = createControlButton(sign == 0 ? "imgHeartMethodPlus.png" : "imgBg38.png", nullptr, nullptr, this, handler,
                                                  Size(60, 60), true, (sign == 0 ? ADD_TAG_BASE : REDUCE_TAG_BASE) + id, 1.0f, 1.0f);
      if (button == nullptr) continue;
      button->setPosition(Vec2(sign == 0 ? 215.0f : 396.0f, kAllotBtnY[i]));
      m_Panel->addChild(button);
    }
    NodeTool::addSprite("imgBg5.png", Vec2(0, 0), Vec2(264, kAllotBackY[i]), m_Panel);
    // The result may be null and is stored all the same, so users of m_ChangeLabels test the
    // pointer first.
    m_ChangeLabels[id] = NodeTool::addLabel(NodeTool::kSystemFont, "0", kWhite, 22, Vec2(0, 0.5f), Vec2(303, kAllotNumY[i]), m_Panel);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "可分配属性", kText, 22, Vec2(0, 0), Vec2(at.x + 345, at.y + 3), m_Content);
  m_PointsLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kRedText, 22, Vec2(0, 0), Vec2(at.x + 470, at.y + 3), m_Content);
  if (m_PointsLabel != nullptr) m_PointsLabel->setName("labFreeVec2");
  NodeTool::addLabel(NodeTool::kTitleFont, "点", kText, 22, Vec2(0, 0), Vec2(at.x + 490, at.y + 3), m_Content);
}

// Lays the sentence out piece by piece from left to right, placing the number and the unit after
// it by the measured width of the text before them.
void DanMedicinePropUI::buildUsesLine() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int vip = player != nullptr ? player->vipLevel : 0;
  NodeTool::addLabel(NodeTool::kTitleFont, "您还是", kText, 22, Vec2(0, 0), Vec2(125, 220), m_Content);
  NodeTool::addLabel(NodeTool::kSystemFont, "VIP" + std::to_string(vip), kRedText, 22, Vec2(0, 0), Vec2(195, 220), m_Content);
  Label* can = NodeTool::addLabel(NodeTool::kTitleFont, "，还可以使用：", kText, 22, Vec2(0, 0), Vec2(257, 220), m_Content);
  // The 20 pixels taken off draw the number closer to the caption. Without a caption the number
  // starts at the caption's own x.
  const float numberX = can != nullptr ? 257.0f + can->getContentSize().width - 20.0f : 257.0f;
  m_UsesLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kRedText, 22, Vec2(0, 0), Vec2(numberX, 220), m_Content);
  if (m_UsesLabel != nullptr) {
    // The number has to be in the label before its width is read for the unit. refresh later
    // rewrites the number but does not move the unit.
    m_UsesLabel->setString(std::to_string(usesLeft(m_ConfigId)));
    NodeTool::addLabel(NodeTool::kTitleFont, "次", kText, 22, Vec2(0, 0),
                       Vec2(numberX + m_UsesLabel->getContentSize().width - 20.0f, 220), m_Content);
  }
}

// The kind decides what the buttons mean. The single button of a random pill carries the cancel
// tag, and that of a fixed pill the use tag; both end in closeLayer, because onUse has nothing to
// send for a fixed pill.
void DanMedicinePropUI::buildButtons() {
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  auto button = [&](const char* caption, float x, int tag) {
    ControlButton* made = createControlButton("jmUpBtn01.png", nullptr, nullptr, this, handler, Size(153, 52), true, tag, 1.0f, 1.0f);
    if (made == nullptr) return;
    made->setTitleForState(caption, Control::State::NORMAL);
    made->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    made->setTitleTTFSizeForState(30, Control::State::NORMAL);
    made->setPosition(Vec2(x, 70));
    m_Content->addChild(made);
  };
  if (m_Kind == Kind::Fixed) {
    button("确认", 306, USE_TAG);
  } else if (m_Kind == Kind::Random) {
    button("确定", 305, CANCEL_TAG);
  } else {
    button("使用", 443, USE_TAG);
    button("取消", 170, CANCEL_TAG);
  }
}

// Works out the derived state again from m_Changes and the two choices, then writes it to the
// labels. onUse trusts m_UsesLeft, m_BothChosen and m_PointsLeft, so any change to their sources
// needs a call here.
void DanMedicinePropUI::refresh() {
  m_UsesLeft = usesLeft(m_ConfigId);
  if (m_UsesLabel != nullptr) m_UsesLabel->setString(std::to_string(m_UsesLeft));
  switch (m_Kind) {
    case Kind::MoveFive:
    case Kind::MoveThree:
      m_BothChosen = m_GainChoice != -1 && m_LossChoice != -1;
      break;
    case Kind::FreePoints: {
      int sum = 0;
      for (int id : kShown) sum += getChange(id);
      // With two free points and one of them placed, 2 - 1 leaves 1. onUse sends only when this
      // reaches 0.
      m_PointsLeft = m_FreePoints - sum;
      if (m_PointsLabel != nullptr) m_PointsLabel->setString(std::to_string(m_PointsLeft));
      for (int id : kShown) {
        if (m_Panel != nullptr) {
          if (auto* value = dynamic_cast<Label*>(m_Panel->getChildByTag(VALUE_TAG_BASE + id))) {
            value->setString(std::to_string(static_cast<long long>(getShown(id))));
          }
        }
        if (Label* label = m_ChangeLabels[id]) label->setString(std::to_string(getChange(id)));
      }
      break;
    }
    case Kind::Random:
    case Kind::Fixed:
      for (int id : kShown) {
        if (Label* label = m_ChangeLabels[id]) label->setString(gainText(id));
      }
      break;
    case Kind::None:
      break;
  }
}

// For free points this places one more point, up to m_FreePoints in total. For a moving pill it
// makes the aptitude the one that gains, 5 for MoveFive and 3 for MoveThree, in place of any
// earlier choice.
void DanMedicinePropUI::onAdd(int id) {
  // The tag range lets through a hundred ids, but only the four aptitudes have an entry. This
  // check also keeps the operator[] uses below from adding new ones.
  if (m_Changes.find(id) == m_Changes.end()) return;
  if (m_Kind == Kind::FreePoints) {
    int sum = 0;
    for (int each : kShown) sum += getChange(each);
    if (sum < m_FreePoints) {
      ++m_Changes[id];
      if (Label* label = m_ChangeLabels[id]) label->setString(std::to_string(m_Changes[id]));
    }
    refresh();
    return;
  }
  if (m_Kind != Kind::MoveFive && m_Kind != Kind::MoveThree) return;
  const int gain = m_Kind == Kind::MoveFive ? 5 : 3;
  // Only one aptitude can gain, so the earlier one goes back to zero, in the map and on its label,
  // before the new one is set.
  if (m_GainChoice != -1) {
    m_Changes[m_GainChoice] = 0;
    if (Label* label = m_ChangeLabels[m_GainChoice]) label->setString("");
  }
  m_GainChoice = id;
  // One aptitude cannot both gain and lose. With 38 gaining and 39 losing, plus on 39 clears 38
  // and drops the loss choice; 39 then holds the gain, and a new loss must be picked before use.
  if (m_LossChoice == id) m_LossChoice = -1;
  if (Label* label = m_ChangeLabels[id]) {
    label->setTextColor(kGreen);
    label->setString("+" + std::to_string(gain));
  }
  m_Changes[id] = gain;
  refresh();
}

// The counterpart of onAdd. With free points it takes back a point placed earlier and stops at
// zero, so those changes are never negative; with a moving pill it picks the aptitude that loses.
void DanMedicinePropUI::onReduce(int id) {
  if (m_Changes.find(id) == m_Changes.end()) return;
  if (m_Kind == Kind::FreePoints) {
    if (m_Changes[id] > 0) {
      --m_Changes[id];
      if (Label* label = m_ChangeLabels[id]) label->setString(std::to_string(m_Changes[id]));
    }
    refresh();
    return;
  }
  if (m_Kind != Kind::MoveFive && m_Kind != Kind::MoveThree) return;
  // An aptitude with nothing to give is refused before the earlier choice is cleared, so the
  // selection on screen stays as it was.
  if (getShown(id) <= 0) {
    MessageTip::ShowNotice(codeText(ZERO_CODE));
    return;
  }
  // The loss is smaller than the gain: MoveFive gives 5 for 2, and MoveThree gives 3 for 1.
  const int loss = m_Kind == Kind::MoveFive ? 2 : 1;
  if (m_LossChoice != -1) {
    m_Changes[m_LossChoice] = 0;
    if (Label* label = m_ChangeLabels[m_LossChoice]) label->setString("");
  }
  m_LossChoice = id;
  // Pressing minus on the gaining aptitude turns it into the losing one. Its gain is overwritten
  // below, and the gain choice becomes open again.
  if (m_GainChoice == id) m_GainChoice = -1;
  if (Label* label = m_ChangeLabels[id]) {
    label->setTextColor(kRedText);
    label->setString("-" + std::to_string(loss));
  }
  // Stored as a negative number, which aptitudeList passes on unchanged as the value in the
  // request.
  m_Changes[id] = -loss;
  refresh();
}

// Checks and sends according to the kind. Moving pills need a use left and both choices made, and
// name the pill by its object id; free points need every point placed, and their request carries
// only the list.
void DanMedicinePropUI::onUse() {
  if (m_Kind == Kind::MoveFive || m_Kind == Kind::MoveThree) {
    if (m_Sent) return;
    if (m_UsesLeft < 1) {
      MessageTip::ShowNotice(codeText(NO_USES_CODE));
      return;
    }
    if (!m_BothChosen) {
      MessageTip::ShowNotice("有剩余属性未分配");
      return;
    }
    auto request = std::make_unique<ReqUseGoodsMessage>();
    request->itemId = m_ObjectId;
    request->aptitudes = aptitudeList(m_Changes);
    // m_Sent is set only when the send did not report -1, so after a failed send the player can
    // press again.
    if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) != -1) m_Sent = true;
    return;
  }
  if (m_Kind == Kind::FreePoints) {
    // The points are spent once sent: a second press would send an empty list.
    if (m_Sent) return;
    // One waiting handler is enough: a second would close the popup twice on one answer.
    if (!m_YiJinWaiting) {
      m_YiJinWaiting = true;
      registerMsgCodeHandle(MessageCodeHandle(SUCCESS_CODE, [this] { closeWithChange(); }, uniqueKey("useYiJin"), true));
    }
    if (m_PointsLeft != 0) {
      MessageTip::ShowNotice("有剩余属性未分配");
      return;
    }
    auto request = std::make_unique<ReqUseAptitudeMessage>();
    request->aptitudes = aptitudeList(m_Changes);
    // A failed send returns before anything is spent, so the allotment stays as the player made
    // it.
    if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) == -1) return;
    m_Sent = true;
    int sum = 0;
    // Moves the sent points into the shown values and clears the changes. The request was built
    // from m_Changes above, so this must come after it. With 2 points placed, m_FreePoints goes
    // from 2 to 0.
    for (int id : kShown) sum += getChange(id);
    m_FreePoints = m_FreePoints - sum > 0 ? m_FreePoints - sum : 0;
    for (int id : kShown) {
      m_Shown[id] += getChange(id);
      m_Changes[id] = 0;
    }
    return;
  }
  // Fixed pills and unknown configurations get here: nothing is sent, and the button simply closes
  // the popup.
  closeLayer();
}

// Takes the server's draw into m_Changes and lets refresh show it through gainText. Entries
// outside 38 to 41 are skipped, because the panels have no row for them.
void DanMedicinePropUI::onRandomDraw(Message* message) {
  auto* draw = dynamic_cast<ResRanAptitudeMessage*>(message);
  if (draw == nullptr) return;
  for (const auto& info : draw->aptitudes) {
    if (info != nullptr && info->type >= 38 && info->type <= 41) m_Changes[info->type] = info->value;
  }
  // The worn token's own bonus is taken off the drawn value, so that only the rest shows as the
  // gain: a draw of 5 with a token bonus of 2 shows "+3".
  if (TokenManager::WeardToken != nullptr) {
    for (const auto& bonus : TokenManager::WeardToken->aptitudes) {
      if (bonus != nullptr && bonus->type >= 38 && bonus->type <= 41) m_Changes[bonus->type] -= bonus->value;
    }
  }
  MessageTip::ShowNotice("使用丹药成功");
  refresh();
}

// The route taken on the success code. m_Closing makes a second success code harmless, and
// m_ClosedByAction sets this close apart from a plain cancel, which calls closeLayer directly.
void DanMedicinePropUI::closeWithChange() {
  if (m_Closing) return;
  m_Closing = true;
  m_ClosedByAction = true;
  closeLayer();
}

void DanMedicinePropUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // Tags 100 to 199 are plus and 200 to 299 minus, so 241 reaches onReduce with 41. The use and
  // cancel tags, 50 and 60, lie below both ranges and must stay outside them.
  if (tag >= ADD_TAG_BASE && tag < ADD_TAG_BASE + 100) {
    onAdd(tag - ADD_TAG_BASE);
  } else if (tag >= REDUCE_TAG_BASE && tag < REDUCE_TAG_BASE + 100) {
    onReduce(tag - REDUCE_TAG_BASE);
  } else if (tag == USE_TAG) {
    onUse();
  } else if (tag == CANCEL_TAG) {
    closeLayer();
  }
}
