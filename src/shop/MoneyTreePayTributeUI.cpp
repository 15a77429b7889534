/*
 * Builds the popup in which the player picks one of five boost grades and pays for an offering to
 * the money tree. init loads one table row chosen by the player's VIP level, and the costs, the
 * description and the grade rows are cut out of its text columns by offering type and grade.
 * Button presses come back through onBtnTouch by tag: a grade press changes m_Grade and redraws
 * the table, while the offer button leads to offer, which puts the current state through refusal
 * before it sends a request. The handlers registered in onEnter close the popup on the server's
 * answer and keep the tribute line current.
 */
#include "shop/MoneyTreePayTributeUI.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/Tool.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/model/MarketManger.h"
#include "shop/MoneyTreeExchangeTributeUI.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr int kTributeAttribute = 136;
const Color4B kText(156, 40, 0, 255);

// A missing row or column reads as an empty string, which std::atoi in init and gradeValue turns
// into 0.
std::string column(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

// Takes the piece at `index`, counted from 0. An index below 0 or past the end gives an empty
// string, so callers can pass a type minus 1 unchecked: type 0 becomes -1 and reads as nothing.
std::string part(const std::string& list, int index, const char* separator) {
  if (index < 0) return std::string();
  const std::vector<std::string> parts = Tool::splistStr(list, separator);
  return static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)] : std::string();
}

int32_t tribute() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[4] : 0;
}

}  // namespace

// The order decides which tip wins when several conditions fail: waiting times come before costs,
// and the daily limit comes last. The cost comparisons are strict, so 50 tribute against a cost of
// 50 passes.
std::string MoneyTreePayTributeUI::refusal(const Check& c) {
  if (c.coolDown > 0) return "处于冷却期，不能上贡";
  if (c.paidSeconds > 0) return "上贡生效期内，不能再次上贡";
  if (c.tribute < c.tributeCost) return "贡奉值不足";
  if (c.gold < c.ingotCost) return "元宝不足";
  if (c.dailyMaximumReached) return "今日已达上限";
  return std::string();
}

// crit counts hundredths of a percent and critMoney ten-thousandths of a multiple: 2500 and 15000
// read as 25% and 1.5倍, while 20000 divides evenly and reads as 2倍 without a decimal. Dividing
// crit drops the remainder, so 2550 also shows 25%.
std::string MoneyTreePayTributeUI::effectText(int32_t crit, int32_t critMoney) {
  char text[96];
  if (critMoney % 10000 != 0) {
    std::snprintf(text, sizeof text, "暴击率%d%%，%.1f倍银两", crit / 100, critMoney / 10000.0);
  } else {
    std::snprintf(text, sizeof text, "暴击率%d%%，%d倍银两", crit / 100, critMoney / 10000);
  }
  return text;
}

MoneyTreePayTributeUI* MoneyTreePayTributeUI::create(int type, bool dailyMaximumReached) {
  return createWithInit<MoneyTreePayTributeUI>(type, dailyMaximumReached);
}

// init made this object the table's data source, so that link is cut before the object goes away.
MoneyTreePayTributeUI::~MoneyTreePayTributeUI() {
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* MoneyTreePayTributeUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

// A column holds one group per type, split by semicolons, and in each group one number per grade,
// split by commas. With "0,10,20;5,15,25", type 2 and grade 1 pick the second group and then its
// second number, 15. A missing entry gives 0.
int32_t MoneyTreePayTributeUI::gradeValue(const char* name, int grade) const {
  return std::atoi(part(part(column(m_Row.get(), name), m_Type - 1, ";"), grade, ",").c_str());
}

// Reads the shared counter on every call, so the answer can change while the popup is open.
bool MoneyTreePayTributeUI::freeIncense() const { return m_Type == 2 && MarketManger::m_GongXiangTimes > 0; }

bool MoneyTreePayTributeUI::init(int type, bool dailyMaximumReached) {
  // The type has to be stored before freeIncense and gradeValue run, because both read it.
  m_Type = type;
  m_DailyMaximumReached = dailyMaximumReached;
  if (!PopUI::init()) return false;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  m_Row = MarketManger::getMoneyTreeData(player != nullptr ? player->vipLevel : 0);
  // The "need" column has a single level, one cost per type: "100;200;300" gives 300 for type 3.
  m_TributeCost = freeIncense() ? 0 : std::atoi(part(column(m_Row.get(), "need"), type - 1, ";").c_str());

  const Size size = getSize();
  // The clamp protects just the two arrays below: a type outside 1 to 3 shows the first title and
  // picture, while m_Type keeps the value it was given.
  const int index = type >= 1 && type <= 3 ? type - 1 : 0;
  const char* titles[] = {"上贡贡果", "上贡贡香", "上贡贡牲"};
  const char* pictures[] = {"imgGongGuo.png", "imgGongXiang.png", "imgGongSheng.png"};
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height - 50.0f), nullptr)) {
    addChild(plate, true);
    const Size p = plate->getContentSize();
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, titles[index], Color4B(255, 250, 150, 255), 50, Vec2(0.5f, 0.5f),
                                          Vec2(p.width / 2.0f, p.height / 2.0f), plate)) {
      title->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
  }
  // One handler serves the close, offer and add buttons; onBtnTouch tells them apart by tag.
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 37.0f, size.height - 42.0f));
    addChild(close, true);
  }
  if (Sprite* picture = NodeTool::addSprite(pictures[index], Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height - 135.0f), nullptr)) {
    addChild(picture, true);
  }
  const std::string description = "上贡后" + part(column(m_Row.get(), "time"), type - 1, ";") + "秒内，每次点击摇钱树可以获得" +
                                  part(column(m_Row.get(), "clickmoney"), type - 1, ";") +
                                  "银两，有几率获得元宝，暴击可获得多倍银两，使用神力加持可提升暴击威力。";
  if (Label* text = NodeTool::addLabel(NodeTool::kTitleFont, description, kText, 24, Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 170.0f), nullptr)) {
    text->setDimensions(519, 160);
    addChild(text, true);
  }
  if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, "神力加持", kText, 26, Vec2(0, 0.5f), Vec2(44, 540), nullptr)) {
    addChild(heading, true);
  }
  if (Node* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(589, 370), Vec2(0.5f, 0), Vec2(size.width / 2.0f, 150), nullptr)) {
    addChild(back, true);
    // Five rows of 70 fill the height of 350 exactly, and the offset of 10 leaves an even border
    // inside the 589 by 370 back.
    m_Table = TableView::create(this, Size(569, 350));
    if (m_Table != nullptr) {
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
      m_Table->setBounceable(false);
      m_Table->setPosition(Vec2(10, 10));
      back->addChild(m_Table);
      // Filling the table calls tableCellAtIndex, so m_Row must be loaded by now.
      m_Table->reloadData();
    }
  }
  if (ControlButton* offerButton = ShopWidgets::titledButton("btnBackgroundBlue.png", "上 贡", 30, Color4B(0, 7, 106, 255), 2, Size(126, 45),
                                                             OFFER_TAG, Vec2(size.width / 2.0f, 105), nullptr, handler)) {
    addChild(offerButton, true);
  }
  // Anchored at its right edge, the line grows to the left as its numbers get longer and stays
  // clear of the add button, which starts at x 464. Its text comes from refresh at the end of
  // init.
  m_CostLine = NodeTool::addLabel(NodeTool::kTitleFont, "", kText, 22, Vec2(1, 0.5f), Vec2(431, 52), nullptr);
  if (m_CostLine != nullptr) addChild(m_CostLine, true);
  if (ControlButton* add = createControlButton("btnQmdjAdd.png", nullptr, nullptr, this, handler, Size(42, 42), true, EXCHANGE_TAG, 1, 1)) {
    add->setAnchorPoint(Vec2(0, 0.5f));
    add->setPosition(Vec2(464, 52));
    addChild(add, true);
  }
  refresh();
  return true;
}

void MoneyTreePayTributeUI::refresh() {
  if (m_CostLine == nullptr) return;
  if (freeIncense()) {
    m_CostLine->setString("此次免贡奉值");
  } else {
    m_CostLine->setString("需贡奉值：" + std::to_string(tribute()) + "/" + std::to_string(m_TributeCost));
  }
}

// The row index is the grade, 0 to 4. Besides drawing, the row of the chosen grade stores its
// price in m_IngotCost, so getIngotCost follows the last drawn selection until offer works the
// price out again.
TableViewCell* MoneyTreePayTributeUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const int g = static_cast<int>(idx);
  NodeTool::addScale9Sprite(g % 2 == 0 ? "mine_rank_back2.png" : "mine_rank_back1.png", Rect(0, 0, 0, 0), Size(569, 70),
                            Vec2(0, 0), Vec2(0, 0), cell);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const int32_t power = gradeValue("power", g);
  // The grade travels in the tag: grade 3 gets 1003, and onBtnTouch subtracts the base to get 3
  // back.
  if (ControlButton* box = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(52, 50), true,
                                               GRADE_TAG_BASE + g, 1, 1)) {
    box->setPosition(Vec2(10.0f + 26.0f, 35));
    box->setSelected(g == m_Grade);
    cell->addChild(box);
    if (g == m_Grade) {
      NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(26, 25), box);
      m_IngotCost = power;
    }
  }
  // A price of 0 shows no ingot picture and reads 免费 in green instead of a number.
  if (power > 0) NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.5f, 0.5f), Vec2(144, 35), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, power < 1 ? "免费" : std::to_string(power),
                                    power != 0 ? Color4B(82, 1, 1, 255) : Color4B(22, 155, 0, 255), 20, Vec2(1, 0.5f), Vec2(209, 35), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, effectText(gradeValue("crit", g), gradeValue("critmoney", g)), Color4B(81, 1, 1, 255), 20,
                     Vec2(0, 0.5f), Vec2(209 + 96, 35), cell);
  return cell;
}

void MoneyTreePayTributeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  ShopWidgets::holdButton(button, 0.5f);
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == EXCHANGE_TAG) {
    if (MoneyTreeExchangeTributeUI* popup = MoneyTreeExchangeTributeUI::create()) popup->show();
  } else if (tag == OFFER_TAG) {
    offer();
  } else if (tag >= GRADE_TAG_BASE && tag < GRADE_TAG_BASE + GRADES) {
    // Pressing the grade already chosen changes nothing, so the table is not rebuilt.
    if (tag - GRADE_TAG_BASE == m_Grade) return;
    m_Grade = tag - GRADE_TAG_BASE;
    // The table's buttons are rebuilt: the press's own button goes with the old cells.
    scheduleOnce([this](float) {
      if (m_Table != nullptr) m_Table->reloadData();
    }, 0.0f, "MoneyTreePayTributeUI.reload");
  }
}

void MoneyTreePayTributeUI::offer() {
  const int32_t coolDowns[] = {MarketManger::m_coolTime1, MarketManger::m_coolTime2, MarketManger::m_coolTime3};
  Check check;
  // Cooldowns are kept per type; a type outside 1 to 3 has none and passes this check.
  check.coolDown = m_Type >= 1 && m_Type <= 3 ? coolDowns[m_Type - 1] : 0;
  check.paidSeconds = MarketManger::m_clickTickDown;
  check.tribute = tribute();
  check.tributeCost = freeIncense() ? 0 : m_TributeCost;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  check.gold = player != nullptr ? player->values[1] : 0;
  // Worked out from m_Grade again because the redraw after a grade press is deferred: until it
  // runs, m_IngotCost may still hold the price of the previous grade.
  m_IngotCost = gradeValue("power", m_Grade);
  check.ingotCost = m_IngotCost;
  check.dailyMaximumReached = m_DailyMaximumReached;
  const std::string refused = refusal(check);
  if (!refused.empty()) {
    MessageTip::Show(refused, MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // kind counts from 1, as the type does, while option is the grade counted from 0.
  auto request = std::make_unique<ReqDonateMessage>();
  request->kind = static_cast<int8_t>(m_Type);
  request->option = static_cast<int8_t>(m_Grade);
  m_Donate.send(std::move(request), AwaitedAnswer().answer(ResDonateMessage::_ID));
}

void MoneyTreePayTributeUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResDonateMessage::_ID, [this](Message*) {
    // The flag is set before closeLayer so that whatever runs during closing can already read it.
    m_ClosedByAction = true;
    closeLayer();
  }, uniqueKey("MoneyTreePayTributeUI"), true));
  // The message serves just as a signal: refresh takes the amount from the player's record, which
  // must hold the new value by then. A free offering shows no amount, so its line is left alone.
  registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message* message) {
    if (static_cast<ResAttbuteMessage*>(message)->attrId == kTributeAttribute && !freeIncense()) refresh();
  }, uniqueKey("attrMsg")));
}

void MoneyTreePayTributeUI::onExit() { PopUI::onExit(); }
