/*
 * Builds the guild upgrade popup once, in init, with blank tagged labels, and later fills them by
 * tag as guild and warehouse data arrive. refresh draws the guild's own level, the next one and
 * the costs, refreshDepot puts the held amounts beside those costs, and showLines writes the
 * description of m_browsedLevel, which the arrows move without touching the guild's real level.
 * Both cost columns are worked out from the same costs list, so a slot number means the same prop
 * in each. onEnter listens for the two messages and requests the warehouse list, while onBtnTouch
 * sends the upgrade only after three checks.
 */
#include "guild/GangUpgradeUI.h"

#include <cstdlib>

#include "core/ConfigTable.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kRed(179, 25, 0, 255);

// Empty pieces are kept: "a||b" split at '|' gives "a", "" and "b", and an empty text gives one
// empty piece. The result therefore holds at least one element.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// A whole decimal integer, or false.
bool wholeNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so that place must be the end of the text:
  // "12" passes and "12x" fails. A text without digits leaves end at its start and fails too.
  if (end == text.c_str() || *end != '\0') return false;
  value = static_cast<int>(parsed);
  return true;
}

std::string upItem(int level) { return configText(GangManager::getBaseLevelData(level), "upItem"); }
std::string picture(int level) { return configText(GangManager::getBaseLevelData(level), "resources") + ".png"; }
// Without a guild the level is 0.
int ownLevel() {
  const GangBean* gang = GangManager::getMyGang();
  return gang != nullptr ? gang->level : 0;
}

}  // namespace

// The limit of SLOTS counts entries read, not costs found, so a fifth entry is ignored even when
// an earlier one was malformed. Malformed entries leave no gap: "101,5;bad;102,3" gives two costs,
// and 102 takes slot 1 rather than slot 2. An empty text or "0" means no costs.
std::vector<GangUpgradeUI::Cost> GangUpgradeUI::costs(const std::string& items) {
  std::vector<Cost> used;
  if (items.empty() || items == "0") return used;
  const std::vector<std::string> entries = split(items, ';');
  for (size_t i = 0; i < entries.size() && i < SLOTS; ++i) {
    const std::vector<std::string> pair = split(entries[i], ',');
    Cost cost;
    if (pair.size() == 2 && wholeNumber(pair[0], cost.propId) && wholeNumber(pair[1], cost.count)) used.push_back(cost);
  }
  return used;
}

GangUpgradeUI* GangUpgradeUI::create() { return platform::createWithInit<GangUpgradeUI>(); }

Node* GangUpgradeUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }
Node* GangUpgradeUI::getTitle() { return Sprite::createWithSpriteFrameName("gangUpgradeTitle.png"); }

bool GangUpgradeUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  if (m_CloseButton != nullptr) m_CloseButton->setTag(CLOSE_TAG);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const int level = ownLevel();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  gang_screens::addButton(m_Content, "", "imgBtnHelper2.png", Size(80, 80), Vec2(530, 650), HELP_TAG, 20, this, handler);
  if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "", kRed, 18, Vec2(0.5f, 0.5f), Vec2(170, 600), m_Content)) {
    label->setTag(LEVEL_TAG);
  }
  if (Sprite* current = NodeTool::addSprite(picture(level), Vec2(0.5f, 0.5f), Vec2(170, 520), m_Content)) {
    current->setTag(LEVEL_PICTURE_TAG);
    current->setScale(0.5f);
  }
  NodeTool::addSprite("imgGemUp2.png", Vec2(0.5f, 0.5f), Vec2(333, 530), m_Content);
  if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "", kRed, 18, Vec2(0.5f, 0.5f), Vec2(496, 600), m_Content)) {
    label->setTag(NEXT_LEVEL_TAG);
  }
  if (Sprite* next = NodeTool::addSprite(picture(level), Vec2(0.5f, 0.5f), Vec2(496, 520), m_Content)) {
    next->setTag(NEXT_PICTURE_TAG);
    next->setScale(0.5f);
  }
  if (Label* consume = NodeTool::addLabel(NodeTool::kTitleFont, "消耗", kRed, 28, Vec2(0.5f, 0.5f), Vec2(333, 450), m_Content)) {
    consume->setName("consume");
  }
  // Row i keeps its cost under COST_TAG + i and its held amount under WAREHOUSE_TAG + i, at y 415,
  // 387, 359 and 331. The rows stay hidden until setLabel gives them text.
  for (int i = 0; i < SLOTS; ++i) {
    if (Label* cost = NodeTool::addLabel(NodeTool::kTitleFont, "", kRed, 20, Vec2(0.0f, 0.5f), Vec2(120, 415 - 28 * i), m_Content)) {
      cost->setTag(COST_TAG + i);
      cost->setVisible(false);
    }
    if (Label* held = NodeTool::addLabel(NodeTool::kTitleFont, "", kRed, 20, Vec2(0.0f, 0.5f), Vec2(380, 415 - 28 * i), m_Content)) {
      held->setTag(WAREHOUSE_TAG + i);
      held->setVisible(false);
    }
  }
  Node* outer = NodeTool::addNode(Size(560, 200), Vec2(0.5f, 0.0f), Vec2(333, 110), m_Content);
  if (outer != nullptr) outer->setName("spBg1");
  m_Panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(10, 10, 1, 1), Size(540, 190), Vec2(0.5f, 0.5f), Vec2(280, 100), outer);
  // If the framed sprite cannot be made, a plain node of the same size and place takes over,
  // because the heading, the lines and the arrows all need this parent.
  if (m_Panel == nullptr) m_Panel = NodeTool::addNode(Size(540, 190), Vec2(0.5f, 0.5f), Vec2(280, 100), outer);
  if (m_Panel == nullptr) return false;
  m_Panel->setName("spBg2");
  if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, "", kRed, 25, Vec2(0.0f, 0.5f), Vec2(80, 172), m_Panel)) {
    heading->setTag(HEADING_TAG);
  }
  if (Node* lines = NodeTool::addNode(Size(383, 140), Vec2::ZERO, Vec2(80, 10), m_Panel)) lines->setTag(LINES_TAG);
  const struct {
    int tag;
    float x;
    bool flipped;
  } arrows[] = {{PREVIOUS_TAG, 30, true}, {NEXT_TAG, 510, false}};
  for (const auto& arrow : arrows) {
    ControlButton* button = gang_screens::addButton(m_Panel, "", "btnNextNew.png", Size(51, 72), Vec2(arrow.x, 95), arrow.tag, 20, this, handler);
    if (button == nullptr) continue;
    // Both arrows share one picture, and the negative scale mirrors it for the left one.
    if (arrow.flipped) button->setScaleX(-1.0f);
    button->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.0f), FadeOut::create(1.0f))));
  }
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"升 级", UPGRADE_TAG, 220}, {"取 消", CANCEL_TAG, 446}};
  for (const auto& b : buttons) {
    gang_screens::addBlueButton(m_Content, b.title, Size(148, 53), Vec2(b.x, 60), b.tag, 30, this, handler);
  }
  // The description starts on the level an upgrade leads to, shown at once.
  m_browsedLevel = upItem(level) == "0" ? level : level + 1;
  // showLines reads m_browsedLevel, so that must be set first. There is no fade here, as the text
  // should stand complete when the popup opens.
  showLines(false);
  refresh();
  return true;
}

void GangUpgradeUI::setLabel(int tag, const std::string& text, bool visible) {
  if (auto* label = dynamic_cast<Label*>(m_Content->getChildByTag(tag))) {
    label->setString(text);
    label->setVisible(visible);
  }
}

// Redraws from GangManager's current guild and moves m_browsedLevel back to the next level, or to
// the own level at the top. It does not redraw the description, so a caller that wants the two in
// step calls refreshLevelDes afterwards.
void GangUpgradeUI::refresh() {
  if (m_Content == nullptr) return;
  const int level = ownLevel();
  setLabel(LEVEL_TAG, std::to_string(level) + "级");
  if (auto* current = dynamic_cast<Sprite*>(m_Content->getChildByTag(LEVEL_PICTURE_TAG))) current->setSpriteFrame(picture(level));
  auto* next = dynamic_cast<Sprite*>(m_Content->getChildByTag(NEXT_PICTURE_TAG));
  // A row in the level table decides whether a next level exists: at level 5, a row for 6 shows
  // "6级", and no row for 6 turns the popup into its top-level form.
  if (GangManager::getBaseLevelData(level + 1) != nullptr) {
    setLabel(NEXT_LEVEL_TAG, std::to_string(level + 1) + "级");
    if (next != nullptr) next->setSpriteFrame(picture(level + 1));
    m_browsedLevel = level + 1;
  } else {
    setLabel(NEXT_LEVEL_TAG, "");
    if (next != nullptr) next->setSpriteFrame(picture(level));
    m_topLevel = true;
    m_browseTop = true;
    m_browsedLevel = level;
    if (auto* consume = dynamic_cast<Label*>(m_Content->getChildByName("consume"))) consume->setString("已到最高等级");
  }
  // All slots are hidden first, so a level with fewer costs than the one before leaves no old rows
  // behind.
  for (int i = 0; i < SLOTS; ++i) setLabel(COST_TAG + i, "", false);
  const std::vector<Cost> needed = costs(upItem(level));
  for (size_t slot = 0; slot < needed.size(); ++slot) {
    const Dictionary* prop = PropsManager::getBaseData(needed[slot].propId);
    // A prop missing from the table leaves its own slot blank, and the later costs keep their
    // slots. refreshDepot skips the same props, so the two columns stay level.
    if (prop == nullptr) continue;
    setLabel(COST_TAG + static_cast<int>(slot), configText(prop, "name") + ": " + std::to_string(needed[slot].count));
  }
}

// Replaces the whole description of m_browsedLevel, one label for each '|' piece, 20 apart
// downwards from y 140. With fade, line i waits 0.1 * i seconds and then takes 0.4 to appear, so
// the fourth line starts at 0.3 and is full at 0.7.
void GangUpgradeUI::showLines(bool fade) {
  if (m_Panel == nullptr) return;
  if (auto* heading = dynamic_cast<Label*>(m_Panel->getChildByTag(HEADING_TAG))) {
    heading->setString(std::to_string(m_browsedLevel) + "级帮派:");
  }
  Node* lines = m_Panel->getChildByTag(LINES_TAG);
  if (lines == nullptr) return;
  lines->removeAllChildren();
  const std::vector<std::string> texts = split(configText(GangManager::getBaseLevelData(m_browsedLevel), "des"), '|');
  for (size_t i = 0; i < texts.size(); ++i) {
    Label* line = NodeTool::addLabel(NodeTool::kSystemFont, texts[i], Color4B(121, 7, 7, 255), 16, Vec2(0.0f, 1.0f),
                                     Vec2(0, 140 - 20.0f * static_cast<float>(i)), lines);
    if (line == nullptr || !fade) continue;
    // Without this the line would be visible during its delay and then jump to transparent when
    // the fade begins.
    line->setOpacity(0);
    line->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), FadeIn::create(0.4f)));
  }
  // An upItem of "0" marks the last level that can be browsed to. The next arrow reads this flag,
  // so it has to be renewed on each redraw.
  m_browseTop = upItem(m_browsedLevel) == "0";
}

void GangUpgradeUI::refreshLevelDes() { showLines(true); }

void GangUpgradeUI::refreshDepot() {
  if (m_Content == nullptr) return;
  for (int i = 0; i < SLOTS; ++i) setLabel(WAREHOUSE_TAG + i, "", false);
  // Worked out afresh from each warehouse list: materials donated since the last one count.
  m_materialsSufficient = true;
  const std::vector<Cost> needed = costs(upItem(ownLevel()));
  for (size_t slot = 0; slot < needed.size(); ++slot) {
    if (PropsManager::getBaseData(needed[slot].propId) == nullptr) continue;
    const MMProp* held = GangManager::getOneMingmenProp(needed[slot].propId);
    // A prop the warehouse does not list counts as 0 held. Needing 5 and holding 3 clears
    // m_materialsSufficient, and one such shortage is enough to stop the upgrade.
    const int count = held != nullptr ? held->count : 0;
    setLabel(WAREHOUSE_TAG + static_cast<int>(slot), "仓库中: " + std::to_string(count));
    if (count < needed[slot].count) m_materialsSufficient = false;
  }
}

void GangUpgradeUI::onBtnTouch(Ref* sender, Control::EventType) {
  switch (gang_screens::pressedTag(sender)) {
    case CLOSE_TAG:
    case CANCEL_TAG:
      closeLayer();
      break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(20);
      break;
    case PREVIOUS_TAG:
      // Browsing stops at level 1 downwards and at m_browseTop upwards. It changes only the
      // heading and the description; the costs stay those of the guild's own level.
      if (m_browsedLevel > 1) {
        --m_browsedLevel;
        refreshLevelDes();
      }
      break;
    case NEXT_TAG:
      if (!m_browseTop) {
        ++m_browsedLevel;
        refreshLevelDes();
      }
      break;
    case UPGRADE_TAG:
      // The first check that fails picks the notice, so a member who is not the master hears only
      // that, whatever the level or the materials.
      if (!GangRights::isMaster()) {
        MessageTip::ShowNotice("你不是帮主！");
      } else if (m_topLevel) {
        MessageTip::ShowNotice("本帮派已到最高等级！");
      } else if (!m_materialsSufficient) {
        MessageTip::ShowNotice("材料不足！");
      } else {
        // The callback only shows the notice. The new level appears when a ResGangInfoMessage runs
        // refresh.
        m_Upgrade.send(std::make_unique<ReqUpGanglevelMessage>(), AwaitedAnswer().success(UPGRADED_CODE),
                       [](PendingRequest::Outcome outcome, Message*) {
                         if (outcome == PendingRequest::Outcome::Answered) MessageTip::ShowNotice("帮派升级成功");
                       });
      }
      break;
    default:
      break;
  }
}

void GangUpgradeUI::onEnter() {
  PopUI::onEnter();
  // Both handlers are registered before the request below goes out, so its answer finds
  // refreshDepot already listening.
  registerMsgHandle(MessageHandle(ResMMWarehouseMessage::_ID, [this](Message*) { refreshDepot(); },
                                  uniqueKey("gangUpgradeMmWarehouse")));
  registerMsgHandle(MessageHandle(ResGangInfoMessage::_ID, [this](Message*) {
    // refresh must run first: it sets the m_browsedLevel that refreshLevelDes then draws. A player
    // who was browsing another level is thereby returned to the next one.
    refresh();
    refreshLevelDes();
  }, uniqueKey("gangUpgradeGangInfo")));
  m_Depot.send(std::make_unique<ReqOpenMMWarehouseMessage>(), AwaitedAnswer().answer(ResMMWarehouseMessage::_ID));
}
