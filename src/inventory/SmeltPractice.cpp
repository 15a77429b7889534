/*
 * Lets the player choose a held manual, shows the level, proficiency and costs of its kung-fu, and
 * sends a practice request paid in silver or gold. A tap on the grid or a call to SetPropID leads
 * to refreshPracticeSelect, which fills the labels together with m_ChosenId, m_Level and m_Costs;
 * practise checks those values before sending, and resetPracticeSelect returns to having nothing
 * chosen. m_Unanswered ties requests to answers: practise counts it up and onSucceed counts it
 * down.
 */
#include "inventory/SmeltPractice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SmeltPage.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/TabUIBar.h"

using namespace platform;
using platform::umeng::MobClickCpp;

namespace {

constexpr float kDesignHeight = 1280.0f;
constexpr float kViewWidth = 690.0f;
const Color4B kText(69, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRedOutline(122, 23, 101, 255);


// Decides what counts as a manual, both for the grid and for SetPropID.
bool manualFilter(const ItemInfo* item) { return configInt(PropsManager::getBaseData(item->configId), "effect") == SmeltPractice::MANUAL_EFFECT; }

}  // namespace

// During the activity both prices are halved and the gain is doubled. The halves round down: gold
// 25, silver 1001 and gain 30 become 12, 500 and 60.
SmeltPractice::Costs SmeltPractice::costsOf(const Dictionary* row, bool activity) {
  Costs costs;
  costs.gold = configInt(row, "number4");
  costs.silver = configInt(row, "number2");
  costs.gain = configInt(row, "number1");
  if (activity) {
    costs.gold /= 2;
    costs.silver /= 2;
    costs.gain *= 2;
  }
  return costs;
}

// Kung-fu ids that differ only in their last digit are levels of one skill, so dividing by 10
// compares the skill. With skillId 1230 and an owned 1234 of category 2, the result is 1234. When
// none is owned the manual's own id comes back, which still serves to look up the name.
int SmeltPractice::currentKungfuId(int skillId) {
  int current = -1;
  SkillManager::foreach(
      [&current](KungfuInfo* info) { current = std::max(current, info->kungfuId); },
      [skillId](const KungfuInfo* info) { return info->category == 2 && info->kungfuId / 10 == skillId / 10; });
  return current >= 0 ? current : skillId;
}

// The first failing check decides the tip. Level 0 stands for a kung-fu not yet learnt, and a
// level at MAX_LEVEL is refused as complete. Payment 0 is tested against silver and 1 against
// gold, never both; holding exactly the price is enough.
std::string SmeltPractice::practiceRefusal(bool chosen, int level, int8_t payment, int64_t silver, int64_t gold, const Costs& costs) {
  if (!chosen) return "请选择武功秘籍";
  if (level <= 0) return "你还没学会该武功";
  if (level >= MAX_LEVEL) return "该武功已经满级";
  if (payment == 0 && silver < costs.silver) return "银两不足";
  if (payment == 1 && gold < costs.gold) return "元宝不足";
  return std::string();
}

SmeltPractice* SmeltPractice::create() { return createWithInit<SmeltPractice>(); }

// Anchored at the left edge, so captions and values form straight columns whatever their length.
Label* SmeltPractice::addLabelThis(const std::string& text, const Vec2& position, const Color4B& colour, int size) {
  return NodeTool::addLabel(NodeTool::kTitleFont, text, colour, size, Vec2(0, 0.5f), position, this);
}

// Builds the fixed parts and an empty scroll view. The grid is filled by refresh, which onEnter
// calls.
bool SmeltPractice::init() {
  if (!TabLayer::init()) return false;
  setName("SmeltPractice");
  // Sets the content size that the width and height below are read from, so it must come first.
  m_S = layoutSmeltPage(this);
  const float s = m_S;
  const float w = getContentSize().width;
  const float h = getContentSize().height;
  const float pictureScale = std::min(s, 1.0f);
  const Vec2 plateAt(w / 2.0f, h - 240.0f * s);
  if (Sprite* plate = NodeTool::addSprite("xiulianPan.png", Vec2(0.5f, 0.5f), plateAt, this)) plate->setScale(pictureScale);
  m_ManualBox = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 0.5f), plateAt, this);
  // The plain node stands in when the frame yields no sprite, so the chosen manual's button still
  // has a box to sit in.
  if (m_ManualBox == nullptr) m_ManualBox = NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), plateAt, this);

  const float left = 120.0f;
  const float valueX = left + 140.0f;
  const float nameY = h - 420.0f * s;
  // Each entry pairs a caption with the address of the member that is to receive its value label,
  // and the loop stores the new label through that address.
  const struct {
    const char* caption;
    Label** value;
    float y;
  } rows[] = {{"武功名称：", &m_Name, nameY}, {"武功等级：", &m_LevelLabel, nameY - 40.0f * s}, {"熟练度：", &m_Proficiency, nameY - 80.0f * s}};
  for (const auto& row : rows) {
    addLabelThis(row.caption, Vec2(left, row.y), kText, 28);
    *row.value = addLabelThis("", Vec2(valueX, row.y), kText, 28);
  }

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The payment choices, with gold above silver. The loop index also selects the activity label,
  // so m_ActivityLabels holds gold at 0 and silver at 1, and the gain line below takes 2.
  const struct {
    int tag;
    const char* money;
    Label** cost;
    Node** tick;
    float y;
  } options[] = {{GOLD_TAG, "imgMainSceneGoldIngot.png", &m_GoldCost, &m_GoldTick, nameY - 135.0f * s},
                 {SILVER_TAG, "imgMainSceneSilverIngot.png", &m_SilverCost, &m_SilverTick, nameY - 190.0f * s}};
  for (size_t i = 0; i < 2; ++i) {
    const auto& option = options[i];
    if (ControlButton* box = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(48, 48), false, option.tag, 1.0f, 1.0f)) {
      box->setPosition(Vec2(left + 24.0f, option.y));
      addChild(box);
      *option.tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(24, 24), box);
      // Silver starts out ticked. The tick is a child of its check box, so it moves with it.
      if (*option.tick != nullptr) {
        (*option.tick)->setTag(TICK_TAG);
        (*option.tick)->setVisible(option.tag == SILVER_TAG);
      }
    }
    addLabelThis("消耗", Vec2(left + 60.0f, option.y), kText, 28);
    NodeTool::addSprite(option.money, Vec2(0.5f, 0.5f), Vec2(left + 155.0f, option.y), this);
    *option.cost = addLabelThis("", Vec2(left + 190.0f, option.y), kText, 28);
    m_ActivityLabels[i] = addLabelThis("活动", Vec2(left + 330.0f, option.y), Color4B(255, 0, 0, 255), 24);
  }
  const float gainY = nameY - 240.0f * s;
  addLabelThis("获得熟练度：", Vec2(left, gainY), kText, 28);
  m_Gain = addLabelThis("", Vec2(valueX + 30.0f, gainY), kText, 28);
  m_ActivityLabels[2] = addLabelThis("活动", Vec2(left + 330.0f, gainY), Color4B(255, 0, 0, 255), 24);
  // Hidden until a manual is chosen while the activity is running.
  for (Label* label : m_ActivityLabels) {
    if (label != nullptr) label->setVisible(false);
  }

  const float gridHeight = 210.0f * s;
  if (ControlButton* go = createCaptionButton("btnBackgroundRed.png", "开始修炼", 32, Size(160, 51), kRedOutline, PRACTISE_TAG, this, handler)) {
    // At s = 1 the button is centred at 280, and the board under the grid ends at 234.
    go->setPosition(Vec2(w / 2.0f, gridHeight + 70.0f));
    addChild(go);
  }
  NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(20, 20, 1, 1), Size(kViewWidth, gridHeight + 16.0f), Vec2(0.5f, 0),
                            Vec2(w / 2.0f, 8.0f), this);
  m_Scroll = ScrollView::create(Size(kViewWidth, gridHeight));
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2((w - kViewWidth) / 2.0f, 16.0f));
    addChild(m_Scroll);
    m_Container = m_Scroll->getContainer();
  }
  return true;
}

Node* SmeltPractice::getCell(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Cells.size()) return nullptr;
  return m_Cells[static_cast<size_t>(index)];
}

// Rebuilds the grid from the manuals held now and leaves the chosen manual and its labels alone.
// Cell i, tag CELL_TAG_BASE + i and m_ManualIds[i] belong together, which is how tapAt gets from a
// cell to an item.
void SmeltPractice::refresh() {
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  for (Node* cell : m_Cells) cell->removeFromParent();
  m_Cells.clear();
  m_ManualIds.clear();
  const std::vector<ItemInfo*> manuals = PropsManager::getItemInfos(manualFilter);
  // Measured against the whole window, unlike m_S, which leaves out the bars and the bottom strip.
  const float a = Director::getInstance()->getWinSize().height / kDesignHeight;
  const float view = m_Scroll->getViewSize().height;
  float height = 0.0f;
  // With no manuals the page shows eight blank frames. They fill two rows of 150, hence the 300.
  if (manuals.empty()) {
    height = std::max(300.0f, 210.0f * a);
  } else {
    height = std::max(210.0f * a, smeltGridRowsHeight(manuals.size()));
  }
  m_Scroll->setContainerSize(Size(kViewWidth, height));
  // Lines the container's top up with the view's top, so the first row is visible: a view of 210
  // and a height of 450 give y = -240.
  m_Container->setPosition(Vec2(0, view - height));
  const size_t cells = manuals.empty() ? 8 : manuals.size();
  for (size_t i = 0; i < cells; ++i) {
    const Vec2 position = smeltGridCellPosition(i, height);
    Sprite* frame = NodeTool::addSprite(manuals.empty() ? "imgGoodBg1.png" : "imgGoodBg4.png", Vec2(0.5f, 0.5f), position, m_Container);
    Node* cell = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), position, m_Container);
    m_Cells.push_back(cell);
    // Blank frames get no id. m_ManualIds then stays empty, so the range check in tapAt stops a
    // tap on one from choosing anything.
    if (manuals.empty()) continue;
    const ItemInfo* manual = manuals[i];
    cell->setTag(CELL_TAG_BASE + static_cast<int>(i));
    // Stored before the row is checked, so that a manual without a row still takes its place and
    // the ids after it stay in step with their tags.
    m_ManualIds.push_back(manual->id);
    Dictionary* row = PropsManager::getBaseData(manual->configId);
    // Reports the missing row and leaves a bare frame, then goes on with the other manuals.
    if (row == nullptr) {
      messageBox("can not find prop:" + std::to_string(manual->configId), "");
      continue;
    }
    const Size size = cell->getContentSize();
    if (Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), cell)) {
      icon->setTag(ICON_TAG);
    }
    if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(manual->count), kWhite, 18, Vec2(1, 0), Vec2(102, 6), cell)) {
      count->setTag(COUNT_TAG);
    }
    if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kWhite, 18, Vec2(0.5f, 1), Vec2(size.width / 2.0f, -10.0f), cell)) {
      name->setTag(NAME_TAG);
    }
  }
}

void SmeltPractice::reset() {
  resetPracticeSelect(true);
  // resetPracticeSelect clears the silver price but not the gold one, so that is done here.
  m_Costs.gold = 0;
  refresh();
}

// An id that is not held, or is not a manual, leaves the present choice as it was.
void SmeltPractice::SetPropID(int64_t itemId) {
  ItemInfo* item = PropsManager::getItemInfo(static_cast<long long>(itemId));
  if (item == nullptr || !manualFilter(item)) return;
  refreshPracticeSelect(item);
}

// Shows one manual and makes it the choice. The item, its row and its kung-fu row are all checked
// before anything is cleared, so a failed lookup here changes nothing on the page.
void SmeltPractice::refreshPracticeSelect(ItemInfo* item) {
  if (item == nullptr) return;
  Dictionary* row = PropsManager::getBaseData(item->configId);
  if (row == nullptr) {
    messageBox("can not find prop:" + std::to_string(item->configId), "");
    return;
  }
  const int skill = configInt(row, "skillid");
  const int current = currentKungfuId(skill);
  // Null means the player does not own the kung-fu. The page still shows it, with level and
  // proficiency 0.
  const KungfuInfo* owned = SkillManager::getKungFuInfo(static_cast<int64_t>(current));
  Dictionary* kungfu = SkillManager::getBaseData(current);
  if (kungfu == nullptr) return;
  // Must come before the fields and labels are filled, as it would wipe them. It also removes the
  // previous manual's button, so the box holds one at a time.
  resetPracticeSelect(true);
  m_CurrentId = current;

  if (m_ManualBox != nullptr) {
    const Size box = m_ManualBox->getContentSize();
    auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
    // The picture is a button: pressing it brings MANUAL_BUTTON_TAG to onBtnTouch, which drops the
    // choice.
    if (ControlButton* button = createControlButton((configText(row, "icon") + ".png").c_str(), nullptr, nullptr, this, handler, Size(0, 0), false,
                                                    MANUAL_BUTTON_TAG, 0.9f, 0.9f)) {
      button->setPosition(Vec2(box.width / 2.0f, box.height / 2.0f));
      m_ManualBox->addChild(button);
    }
  }
  // The row names the kung-fu with its level; the page shows the level on its own line.
  if (m_Name != nullptr) m_Name->setString(SkillManager::cutLevelSuffix(configText(kungfu, "name"), current));
  // The last digit of the id counts levels from 0, so 1234 is level 5. An unowned kung-fu gets 0,
  // which practiceRefusal turns down as not learnt.
  m_Level = owned != nullptr ? owned->kungfuId % 10 + 1 : 0;
  if (m_LevelLabel != nullptr) m_LevelLabel->setString(std::to_string(m_Level));
  if (m_Proficiency != nullptr) m_Proficiency->setString(std::to_string(owned != nullptr ? owned->proficiency : 0));
  // Looked up once per choice, so the labels, the prices shown and the prices practise checks rest
  // on the same answer.
  const bool activity = ActivityManager::getActivity(ACTIVITY_ID) != nullptr;
  m_Costs = costsOf(row, activity);
  for (Label* label : m_ActivityLabels) {
    if (label != nullptr) label->setVisible(activity);
  }
  if (m_GoldCost != nullptr) m_GoldCost->setString(std::to_string(m_Costs.gold));
  if (m_SilverCost != nullptr) m_SilverCost->setString(std::to_string(m_Costs.silver));
  if (m_Gain != nullptr) m_Gain->setString(std::to_string(m_Costs.gain));
  m_ChosenId = item->id;
}

// Clears the manual, its labels and its level. The payment ticks and m_Payment are left alone, so
// the player's way of paying carries over to the next manual.
void SmeltPractice::resetPracticeSelect(bool /*clearLabels*/) {
  if (m_ManualBox != nullptr) {
    if (Node* button = m_ManualBox->getChildByTag(MANUAL_BUTTON_TAG)) button->removeFromParent();
  }
  for (Label* label : {m_Name, m_LevelLabel, m_Proficiency, m_GoldCost, m_SilverCost, m_Gain}) {
    if (label != nullptr) label->setString("");
  }
  for (Label* label : m_ActivityLabels) {
    if (label != nullptr) label->setVisible(false);
  }
  m_ChosenId = 0;
  m_CurrentId = -1;
  m_Costs.silver = 0;
  m_Level = 0;
}

// A tap on a cell first drops the old choice and then looks the manual up by its id. If it is no
// longer held, the lookup leads nowhere and the page stays cleared. A cell tagged INERT_TAG is
// ignored before that, so the choice survives.
void SmeltPractice::tapAt(const Vec2& world) {
  if (!isVisible()) return;
  Node* tapped = GridTap::cellAt(m_Scroll, m_Container, m_Cells, world);
  if (tapped == nullptr || tapped->getTag() == INERT_TAG) return;
  resetPracticeSelect(true);
  const int index = tapped->getTag() - CELL_TAG_BASE;
  if (index < 0 || static_cast<size_t>(index) >= m_ManualIds.size()) return;
  refreshPracticeSelect(PropsManager::getItemInfo(static_cast<long long>(m_ManualIds[static_cast<size_t>(index)])));
}

void SmeltPractice::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case GOLD_TAG:
    case SILVER_TAG: {
      // The two boxes act as one switch: ticking either unticks the other. m_Payment takes 1 for
      // gold and 0 for silver, the values practiceRefusal tests and the request carries.
      const bool gold = node->getTag() == GOLD_TAG;
      if (m_GoldTick != nullptr) m_GoldTick->setVisible(gold);
      if (m_SilverTick != nullptr) m_SilverTick->setVisible(!gold);
      m_Payment = gold ? 1 : 0;
      return;
    }
    case PRACTISE_TAG: practise(); return;
    case MANUAL_BUTTON_TAG:
      // Only the button inside the manual box may drop the choice; a sender with the same tag
      // elsewhere is ignored.
      if (node->getParent() == m_ManualBox) resetPracticeSelect(true);
      return;
    default: return;
  }
}

// The manual is looked up again because it may have gone since it was chosen, and that counts as
// nothing chosen. Without a current player both balances are 0.
void SmeltPractice::practise() {
  const ItemInfo* manual = m_ChosenId != 0 ? PropsManager::getItemInfo(static_cast<long long>(m_ChosenId)) : nullptr;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  const int64_t gold = player != nullptr ? player->values[1] : 0;
  const std::string refusal = practiceRefusal(manual != nullptr, m_Level, m_Payment, silver, gold, m_Costs);
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  auto request = std::make_unique<ReqExerciseKungfuMessage>();
  // The request names the manual by config id, not by the item id kept in m_ChosenId.
  request->manualPropId = manual->configId;
  request->payGold = m_Payment;
  // A negative result is not counted, so onSucceed does not wait for an answer to that request.
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) >= 0) ++m_Unanswered;
}

void SmeltPractice::onSucceed(int32_t kind) {
  // Another screen's success is not this page's answer, nor one more than the practices sent.
  if (kind != SUCCESS_KIND || m_Unanswered == 0) return;
  // Counted down before the active check, so an answer that arrives while another tab is open is
  // still used up: with two sent, the first answer leaves 1 either way.
  --m_Unanswered;
  if (!isActivited()) return;
  // Read from the labels before resetPracticeSelect blanks them; the event would otherwise carry
  // empty text.
  const std::string name = m_Name != nullptr ? m_Name->getString() : std::string();
  const std::string level = m_LevelLabel != nullptr ? m_LevelLabel->getString() : std::string();
  MobClickCpp::event("秘籍闭关修炼", std::map<std::string, std::string>{{"type", name}, {"quantity", "当前" + level + "级"}});
  resetPracticeSelect(true);
  // Redraws the grid so that its counts match the manuals now held.
  refresh();
  MessageUI::Show("修炼成功", "", MESSAGEUI_OK);
}

// Fills the grid on every entry, so changes to the manuals made elsewhere show up, and then starts
// listening for taps and answers.
void SmeltPractice::onEnter() {
  TabLayer::onEnter();
  refresh();
  m_GridTap.listen(this, m_Container, [this] { return isActivited(); }, [this](const Vec2& world) { tapAt(world); });
  // Not limited to the active tab here, because onSucceed has to count the answer first and makes
  // that check itself.
  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    if (auto* res = dynamic_cast<ResSucceedMessage*>(message)) onSucceed(res->tag);
  }, m_Handlers.key() + "SmeltPraticeSuccess"));
  m_Handlers.add(MessageHandle(ResFailureMessage::_ID, [this](Message*) {
    if (isActivited()) MessageTip::ShowNotice("操作失败");
  }, m_Handlers.key() + "SmeltPraticeFailed"));
}

// Undoes onEnter: the handlers and the touch listener capture this page and must not outlast its
// time on screen.
void SmeltPractice::onExit() {
  m_Handlers.removeAll();
  m_GridTap.stop(this);
  TabLayer::onExit();
}
