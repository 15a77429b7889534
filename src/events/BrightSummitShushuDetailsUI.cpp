/*
 * Shows one art's quality, level, main attribute, level-bound bonuses and partner bonuses, and
 * lets the player forget it. The popup starts in one of two ways: from a short record, when
 * onEnter asks the server for the details, or from full details, which are drawn at once. init
 * builds the labels with placeholder text and refresh fills them from m_Info, so refresh may run
 * again whenever m_Info is replaced. Forgetting is only requested here; the popup closes when the
 * server's deletion message arrives.
 */
#include "events/BrightSummitShushuDetailsUI.h"

#include <algorithm>
#include <limits>

#include "core/ConfigTable.h"
#include "core/Tool.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/Switchboard.h"

using namespace platform;

// Colour of a bonus that is in force; kInactive is for one whose level or partner condition is not
// met.
const Color4B BrightSummitShushuDetailsUI::kActive(255, 51, 51, 255);
const Color4B BrightSummitShushuDetailsUI::kInactive(230, 230, 230, 255);

namespace {
const Color4B kHeading(55, 60, 178, 255);
const Color4B kBody(121, 49, 11, 255);

// paint and write skip a null label, so refresh need not check whether the board and its labels
// could be made.
void paint(Label* label, const Color4B& colour) {
  if (label != nullptr) label->setTextColor(colour);
}
void write(Label* label, const std::string& text) {
  if (label != nullptr) label->setString(text);
}
}  // namespace

// The record is needed only during the call: init copies its two ids and keeps no pointer to it.
BrightSummitShushuDetailsUI* BrightSummitShushuDetailsUI::create(const ZhenFaSimple* art) {
  if (art == nullptr) return nullptr;
  return createWithInit<BrightSummitShushuDetailsUI>(art, std::unique_ptr<ZhenFaInfo>());
}

// Takes over the details, so this way of opening sends no request in onEnter.
BrightSummitShushuDetailsUI* BrightSummitShushuDetailsUI::create(std::unique_ptr<ZhenFaInfo> info) {
  if (info == nullptr) return nullptr;
  return createWithInit<BrightSummitShushuDetailsUI>(nullptr, std::move(info));
}

Node* BrightSummitShushuDetailsUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 663, 978); }

// Pairs the formats, split at the bars, with the entries by position and fills each with the
// property's name and value. Surplus on either side is dropped: three formats and two entries give
// two pieces. The pieces are joined without a separator, so any spacing has to come from the
// formats.
std::string BrightSummitShushuDetailsUI::mainAttributeText(const std::string& effectDes,
                                                           const std::vector<std::unique_ptr<ZhenFaPropertyInfo>>& entries,
                                                           const Dictionary* propertyNames) {
  if (effectDes.empty()) return std::string();
  const std::vector<std::string> formats = Tool::splistStr(effectDes, "|");
  std::string text;
  const size_t count = std::min(formats.size(), entries.size());
  for (size_t i = 0; i < count; ++i) {
    // A missing entry uses up its format too, which keeps the later pairs in step.
    if (entries[i] == nullptr) continue;
    summit::EffectArg name;
    name.text = configText(configRow(propertyNames, entries[i]->propertyId), "name");
    summit::EffectArg value;
    value.isNumber = true;
    value.number = entries[i]->value;
    text += summit::fillEffectText(formats[i], {name, value});
  }
  return text;
}

bool BrightSummitShushuDetailsUI::init(const ZhenFaSimple* art, std::unique_ptr<ZhenFaInfo> info) {
  if (art == nullptr && info == nullptr) return false;
  if (art != nullptr) {
    m_HasArt = true;
    m_ArtSid = art->sid;
    m_ArtId = art->artId;
  }
  m_Info = std::move(info);
  m_ExpTable = loadConfigTable("Config/ShushuUpgradExpConfig.xml");
  m_PropertyTable = loadConfigTable("Config/ShushuPropertyConfig.xml");
  m_PropertyNames = loadConfigTable("Config/PropertyConfig.xml");
  {
    // Only one text is needed from this table, so it is released at the end of the block; the
    // three tables above stay loaded because refresh reads them.
    RefPtr<Dictionary> lsData = loadConfigTable("Config/LsDataConfig.xml");
    m_ForgetText = configText(configRow(lsData, 7), "data1");
  }
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  const float h = m_Size.height;
  // m_Info can be used here without a check: the test at the top lets init go on without an art
  // only when details were given.
  Dictionary* base = BrightSummitManager::getShushuBaseData(m_HasArt ? m_ArtId : m_Info->artId);

  summit::addTextTitle(this, configText(base, "name"));
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  summit::addCloseButton(this, CLOSE_TAG, handler);
  if (ControlButton* help = createControlButton("imgBtnHelper1.png", nullptr, nullptr, this, handler, Size(57, 55), true, HELP_TAG, 1, 1)) {
    help->setPosition(Vec2(27, h - 42));
    addChild(help, true);
  }
  if (Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg43.png", Rect(40, 30, 1, 1), Size(583, 780), Vec2(0.5f, 0), Vec2(w / 2, 102), nullptr)) {
    addChild(board, true);
    NodeTool::addSprite("xiulianBg.png", Vec2(0.5f, 0), Vec2(291.5f, 115), board);
    if (Sprite* reel = NodeTool::addSprite("contentReelBg.png", Vec2(0.5f, 0.5f), Vec2(289, 689), board)) reel->setScale(0.95f, 0.6f);
    if (Label* description = NodeTool::addLabel(NodeTool::kTitleFont, configText(base, "description"), kBody, 24, Vec2(0.5f, 0.5f),
                                                Vec2(289, 689), board)) {
      description->setDimensions(519, 160);
      description->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    m_Quality = NodeTool::addLabel(NodeTool::kTitleFont, "品质", kHeading, 26, Vec2(0, 1), Vec2(20, 584), board);
    // Anchored by its top right corner, so longer numbers grow to the left and the text stays on
    // the board.
    m_Level = NodeTool::addLabel(NodeTool::kTitleFont, "等级[1重]  熟练度：", kHeading, 20, Vec2(1, 1), Vec2(543, 580), board);
    NodeTool::addLabel(NodeTool::kTitleFont, "主属性", kHeading, 26, Vec2(0, 0.5f), Vec2(20, 536), board);
    m_Main = NodeTool::addLabel(NodeTool::kSystemFont, "", kBody, 20, Vec2(0, 1), Vec2(60, 504), board);
    // The width wraps the text at 484, and a height of 0 lets it take as many lines as it needs.
    if (m_Main != nullptr) m_Main->setDimensions(484, 0);
    NodeTool::addLabel(NodeTool::kTitleFont, "领悟属性", kHeading, 26, Vec2(0, 0.5f), Vec2(20, 447), board);
    // Row r stands for level 10r + 10 and lies 28 below the one before: r = 0 is level 10 at y
    // 415, r = 9 is level 100 at y 163.
    for (int r = 0; r < STAGES; ++r) {
      const float y = 415.0f - 28.0f * r;
      m_StageNames[r] = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(10 * r + 10) + "重", kInactive, 20, Vec2(1, 1), Vec2(112, y), board);
      m_StageValues[r] = NodeTool::addLabel(NodeTool::kSystemFont, "?", kInactive, 20, Vec2(0, 1), Vec2(160, y), board);
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "神助属性", kHeading, 26, Vec2(0, 0.5f), Vec2(20, 125), board);
    const float heights[AIDS] = {93, 65, 37};
    for (int j = 0; j < AIDS; ++j) {
      m_Aids[j] = NodeTool::addLabel(NodeTool::kSystemFont, "", kInactive, 20, Vec2(0, 1), Vec2(60, heights[j]), board);
    }
  }
  summit::addBlueButton(this, "遗 忘", FORGET_TAG, Size(163, 53), Vec2(0.5f, 0.5f), Vec2(191, 60), handler);
  summit::addBlueButton(this, "关 闭", SHUT_TAG, Size(163, 53), Vec2(0.5f, 0.5f), Vec2(472, 60), handler);
  // When opened from a short record there is nothing to draw yet; the placeholders stay until the
  // answer handler in onEnter calls refresh.
  if (m_Info != nullptr) refresh();
  return true;
}

void BrightSummitShushuDetailsUI::refresh() {
  if (m_Info == nullptr) return;
  const ZhenFaInfo& d = *m_Info;
  Dictionary* base = BrightSummitManager::getShushuBaseData(m_HasArt ? m_ArtId : d.artId);
  write(m_Quality, "品质[" + std::to_string(d.quality) + "]");
  write(m_Level, "等级[" + std::to_string(d.level) + "重]  熟练度：" + std::to_string(d.exp) + "/" +
                     configText(configRow(m_ExpTable, d.level), "exp"));
  write(m_Main, mainAttributeText(configText(base, "effect_des"), d.properties1, m_PropertyNames.get()));

  // Sorts pointers, so the order inside m_Info is untouched. They are valid only while m_Info is
  // not replaced, which holds for this call.
  std::vector<const ZhenFaPropertyInfo*> stages;
  for (const auto& entry : d.properties2) {
    if (entry != nullptr) stages.push_back(entry.get());
  }
  // Lowest required level first, so the cut below drops the highest ones. Entries with the same
  // value1 keep their received order, and the later one is what its row ends up showing.
  std::stable_sort(stages.begin(), stages.end(), [](const auto* a, const auto* b) { return a->value1 < b->value1; });
  if (stages.size() > static_cast<size_t>(STAGES)) stages.resize(STAGES);
  std::vector<int32_t> used;
  for (const ZhenFaPropertyInfo* entry : stages) {
    const int32_t t = entry->value1;
    used.push_back(t);
    // Required level 30 goes to row 2. Anything below 10 gives a negative row and is skipped, as
    // is a level beyond the last row.
    const int32_t r = t / 10 - 1;
    if (r < 0 || r >= STAGES) continue;
    write(m_StageNames[r], std::to_string(t) + "重");
    write(m_StageValues[r], configText(configRow(m_PropertyTable, entry->propertyId), "describe"));
    // At art level 35, bonuses that need 10, 20 or 30 are shown as active and one that needs 40 is
    // not.
    const Color4B& colour = t <= d.level ? kActive : kInactive;
    paint(m_StageNames[r], colour);
    paint(m_StageValues[r], colour);
  }
  // Handles the levels without an entry. The match with used is exact, so required levels have to
  // be whole tens. STAGES must be at least 10, as L = 100 writes to index 9.
  for (int L = 10; L <= 100; L += 10) {
    if (std::find(used.begin(), used.end(), L) != used.end()) continue;
    const int r = L / 10 - 1;
    // A level already reached without a bonus says so; one still ahead keeps its question mark.
    if (L <= d.level) write(m_StageValues[r], "无");
    write(m_StageNames[r], std::to_string(L) + "重");
    paint(m_StageNames[r], kInactive);
    paint(m_StageValues[r], kInactive);
  }

  // Rows go by position, so an entry skipped here leaves its own row as it was and does not move
  // the next one up.
  for (size_t j = 0; j < d.properties3.size() && j < static_cast<size_t>(AIDS); ++j) {
    const ZhenFaPropertyInfo* entry = d.properties3[j].get();
    if (entry == nullptr) continue;
    // A value2 of 3 gives partner 40301. The sum is done in 64 bits so that a huge value2 is
    // caught by the range check instead of wrapping round to another art's id.
    const int64_t partnerId = 100LL * entry->value2 + 40001;
    if (partnerId < std::numeric_limits<int32_t>::min() || partnerId > std::numeric_limits<int32_t>::max()) continue;
    Dictionary* partner = BrightSummitManager::getShushuBaseData(static_cast<int32_t>(partnerId));
    if (partner == nullptr) continue;
    write(m_Aids[j], "+" + configText(partner, "name") + "(" + std::to_string(entry->value1) + "重及以上)" + " = " +
                         configText(configRow(m_PropertyTable, entry->propertyId), "describe"));
    paint(m_Aids[j], entry->flag == 1 ? kActive : kInactive);
  }
}

void BrightSummitShushuDetailsUI::onBtnTouch(Ref* sender, Control::EventType event) {
  switch (NodeTool::pressedTag(sender, event, this, summit::kHoldSeconds)) {
    case CLOSE_TAG:
    case SHUT_TAG: closeLayer(); break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(16);
      break;
    case FORGET_TAG: askForget(); break;
    default: break;
  }
}

void BrightSummitShushuDetailsUI::askForget() {
  // One of the two sources is always set once init has succeeded, so the 0 is only a fallback.
  const int64_t sid = m_HasArt ? m_ArtSid : (m_Info != nullptr ? m_Info->sid : 0);
  // The dialog may outlive this popup: its answer carries the sid, not the popup.
  MessageUI::Show(m_ForgetText + "确定遗忘吗？", "遗忘", MESSAGEUI_OK_CANCEL, [sid](int code, int) {
    // Only code 1 sends the request; any other answer leaves the art alone.
    if (code != 1) return;
    auto request = std::make_unique<ReqDeleteZhenFaMessage>();
    request->artSid = sid;
    PendingRequest::sendWithoutWait(std::move(request));
  });
}

void BrightSummitShushuDetailsUI::onEnter() {
  PopUI::onEnter();
  if (m_HasArt) {
    registerMsgHandle(MessageHandle(ResZhenFaInfoMessage::_ID,
                                    [this](Message* message) {
                                      auto* answer = dynamic_cast<ResZhenFaInfoMessage*>(message);
                                      // Only the details of this popup's own art are its answer.
                                      if (answer == nullptr || answer->art == nullptr || answer->art->sid != m_ArtSid) return;
                                      // Keeps a copy of its own, so the details do not depend on
                                      // how long the message lives.
                                      m_Info = answer->art->clone();
                                      refresh();
                                    },
                                    uniqueKey("shushuInfoMsg")));
    auto request = std::make_unique<ReqZhenFaInfoMessage>();
    request->artSid = m_ArtSid;
    const int32_t sid = m_ArtSid;
    // The wait ends only on an answer about this art, by the same test as the handler above, so
    // another art's details do not end it. The cast relies on the predicate being tied to this
    // message id.
    m_Wait.send(std::move(request), AwaitedAnswer().answer(ResZhenFaInfoMessage::_ID, [sid](const Message& m) {
      const auto& answer = static_cast<const ResZhenFaInfoMessage&>(m);
      return answer.art != nullptr && answer.art->sid == sid;
    }));
  }
  // Registered for both ways of opening. Closing here and not at the confirmation keeps the popup
  // up until the server has answered.
  registerMsgHandle(MessageHandle(ResDeleteZhenFaMessage::_ID,
                                  [this](Message*) {
                                    MessageTip::Show("遗忘成功", MessageTip::NOTICE_COLOR, 1.0f);
                                    closeLayer();
                                  },
                                  uniqueKey("onDelZhenFaMessageInDetail")));
}
