/*
 * Runs the money-tree page, where taps earn silver or ingots and an offering starts a timed paid
 * period with its own odds. A tap is rolled locally, added to the tallies in MarketManger and
 * drawn at once; sendCheckMsg reports the tallies later, and the answer's totals replace those
 * shown. m_Paid selects the parameter set and holds the periodic reports back until the countdown
 * ends. onEnter asks for the current state and starts the one-second and five-second timers, and
 * onExit stops them. The tallies and countdowns live in statics, so they outlast the page.
 */
#include "shop/MoneyTreeLayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/model/MarketManger.h"
#include "shop/MoneyTreeEliminateCoolUI.h"
#include "shop/MoneyTreeExchangeTributeUI.h"
#include "shop/MoneyTreePayClickResultUI.h"
#include "shop/MoneyTreePayTributeUI.h"
#include "shop/ShopClock.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

// The tree's report of the taps: it may go as the page leaves, so its wait outlives the page.
PendingRequest& checkAsk() {
  static PendingRequest* const ask = new PendingRequest();  // kept to the end of the process
  return *ask;
}

const char* const kInfoHandler = "SilverLayerMoneyTreeInfoMsg";
const char* const kAttrHandler = "SilverLayerAttrMsg";
const char* const kResetHandler = "SilverLayerResetDonateTimeMsg";
const char* const kDonateHandler = "SilverLayerDonateMsg";
const char* const kCheckHandler = "SilverLayerCheckMsg";
const char* const kTickKey = "MoneyTreeLayer.tickDown";
const char* const kReportKey = "MoneyTreeLayer.report";
const char* const kPaidStartKey = "MoneyTreeLayer.paidStart";
const char* const kShakeKey = "MoneyTreeLayer.shake";
const char* const kTreeKey = "yaoqianshuKey";
// The attribute id that the handler in onEnter waits for before it rewrites the tribute value.
constexpr int kTributeAttribute = 136;

const Color4B kWhite(255, 255, 255, 255);
const Color4B kOutline(27, 0, 57, 255);
const Color4B kGreen(6, 255, 0, 255);
const Color4B kBrownOutline(81, 46, 0, 255);
const Color4B kYellow(255, 228, 0, 255);


std::string column(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

// A missing row or cell reads as 0. Without a VIP row the silver maximum is therefore 0 as well,
// and tapTree stops at its daily limit check.
int32_t integer(Dictionary* row, const char* key) { return std::atoi(column(row, key).c_str()); }

// Entry `index` of a ";" list; "" when the list is shorter.
std::string entry(const std::string& list, int index, const char* separator) {
  // Guards the negative index that paidParams produces for type 0, which would otherwise become a
  // huge unsigned value.
  if (index < 0) return std::string();
  const std::vector<std::string> parts = Tool::splistStr(list, separator);
  return static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)] : std::string();
}

// The multiplier is given in ten-thousandths: a base of 200 with "15000" gives 200 * 1.5 = 300.
// The cast drops any fraction, and an empty string gives 0.
int32_t multiplied(int32_t base, const std::string& tenThousandths) {
  // Single precision, as the table's multipliers have always been applied.
  const float factor = static_cast<float>(std::atof(tenThousandths.c_str())) / 10000.0f;
  return static_cast<int32_t>(static_cast<float>(base) * factor);
}

int32_t tribute() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[4] : 0;
}

// Returns a reference, so callers can write the store's cool-down as well as read it. Any type
// other than 1 or 2 reaches the third one.
int32_t& coolStatic(int type) {
  return type == 1 ? MarketManger::m_coolTime1 : type == 2 ? MarketManger::m_coolTime2 : MarketManger::m_coolTime3;
}

// The tree's skeleton data, read once per process under its cache key.
const SkeletonData* treeData(float scale) {
  static std::map<std::string, std::unique_ptr<SkeletonData>> cache;
  auto it = cache.find(kTreeKey);
  if (it == cache.end()) {
    std::unique_ptr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile("actions/acts/yaoqianshu.atlas");
    std::unique_ptr<SkeletonData> data =
        atlas != nullptr ? SkeletonData::createFromJsonFile("actions/acts/yaoqianshu.json", atlas.get(), scale) : nullptr;
    // A failed load is cached as null too, so the files are not tried again. The scale of the
    // first call is built into the data, and later calls get that same data whatever scale they
    // pass.
    it = cache.emplace(kTreeKey, std::move(data)).first;
  }
  return it->second.get();
}

}  // namespace

// Empty by default, in which case tapTree draws from lrand48; setting it makes the rolls
// repeatable.
std::function<long()> MoneyTreeLayer::randomSource;

MoneyTreeLayer* MoneyTreeLayer::create() { return createWithInit<MoneyTreeLayer>(); }

// The table's chances are in ten-thousandths and the roll is in whole percent, so they are divided
// by 100: 2550 becomes 25.
MoneyTreeLayer::TapParams MoneyTreeLayer::freeParams(Dictionary* row) {
  TapParams p;
  p.silverPerTap = integer(row, "freeclickmoney");
  p.critThreshold = integer(row, "freecrit") / 100;
  p.critSilver = multiplied(p.silverPerTap, column(row, "freecritmoney"));
  p.ingotThreshold = integer(row, "freegoldprobability") / 100;
  p.ingotsPerTap = integer(row, "freegoldnum");
  return p;
}

// The ";" lists hold one entry per offering, and the crit columns split each entry again by ","
// per grade, counted from 0. With "1000,2000;3000,4000", type 2 and grade 1 pick "4000", a
// threshold of 40. A type of 0 or a short list leaves the values at 0.
MoneyTreeLayer::TapParams MoneyTreeLayer::paidParams(Dictionary* row, int type, int grade) {
  TapParams p;
  const int t = type - 1;
  p.silverPerTap = std::atoi(entry(column(row, "clickmoney"), t, ";").c_str());
  p.critThreshold = std::atoi(entry(entry(column(row, "crit"), t, ";"), grade, ",").c_str()) / 100;
  p.critSilver = multiplied(p.silverPerTap, entry(entry(column(row, "critmoney"), t, ";"), grade, ","));
  p.ingotThreshold = std::atoi(entry(column(row, "goldprobability"), t, ";").c_str()) / 100;
  p.ingotsPerTap = std::atoi(entry(column(row, "gold"), t, ";").c_str());
  return p;
}

// One roll b from 0 to 99 decides everything, with ingots tested before crits. With thresholds of
// 5 and 25, rolls 1 to 5 give ingots and 6 to 25 a crit; once the ingot limit is reached, 1 to 25
// all give a crit. A roll of 0 is plain, so a threshold of n means exactly n chances in 100.
MoneyTreeLayer::Gain MoneyTreeLayer::roll(int b, const TapParams& params, int32_t silverToday, int32_t silverMax,
                                          int32_t ingotsToday, int32_t ingotMax) {
  Gain gain;
  if (b != 0 && ingotsToday < ingotMax && params.ingotThreshold >= b) {
    gain.kind = GAIN_INGOTS;
    gain.amount = std::min(params.ingotsPerTap, ingotMax - ingotsToday);
  } else if (b != 0 && params.critThreshold >= b) {
    gain.kind = GAIN_CRIT;
    gain.amount = std::min(params.critSilver, silverMax - silverToday);
  } else {
    gain.kind = GAIN_PLAIN;
    // Cut to what is left of the day: at 990 of 1000, a tap worth 50 gives 10. The caller must
    // have checked that the maximum is not yet reached, or the amount would not be positive.
    gain.amount = std::min(params.silverPerTap, silverMax - silverToday);
  }
  return gain;
}

bool MoneyTreeLayer::init() {
  if (!TabLayer::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // The page was laid out for 945 units between the 110 and 225 strips, so a screen 1280 high
  // gives a scale of exactly 1.
  m_Scale = (height - 110.0f - 225.0f) / 945.0f;
  const float s = m_Scale;

  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int vip = player != nullptr ? player->vipLevel : 0;
  // Read once for the page: the limits and free parameters are taken from this row here, and
  // loadPaidParams takes the paid ones from it later.
  m_VipRow = MarketManger::getMoneyTreeData(vip);
  if (m_VipRow == nullptr) platform::log("money tree: no row for VIP %d, the tree gives nothing", vip);
  m_SilverMax = integer(m_VipRow.get(), "maxmoney");
  m_IngotMax = integer(m_VipRow.get(), "maxgold");
  m_Params[0] = freeParams(m_VipRow.get());
  m_MinInterval = integer(m_VipRow.get(), "arg1");
  // Starting from now means the first tap, too, must wait out the minimum interval.
  m_LastTap = ShopClock::nowMillis();

  // The tree and its tap area.
  NodeTool::addSprite("imgMarketTree.png", Vec2(0.5f, 0.5f), Vec2(width / 2.0f, (height - 335.0f) / 2.0f), this);
  // The animated tree is only for show. If its data fails to load, m_Tree stays unset and the page
  // still takes taps through the button below.
  if (const SkeletonData* data = treeData(0.8f * s)) {
    if (SkeletonAnimation* tree = SkeletonAnimation::createWithData(data)) {
      tree->setAnchorPoint(Vec2(0.5f, 0));
      tree->setPosition(Vec2(width / 2.0f, 550.0f * s));
      tree->update(0);
      tree->setContentSize(data->getBounds().size);
      addChild(tree);
      m_Tree = tree;
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* area = createControlButton("imgMarketTree.png", nullptr, nullptr, this, handler, Size(533, 530), false,
                                                TREE_TAG, 1.0f, 1.0f)) {
    // An invisible button over the picture catches the taps; its position and width also set where
    // drawGain lets the numbers rise.
    area->setOpacity(0);
    area->setPosition(Vec2(width / 2.0f, 525.0f * s));
    addChild(area);
  }

  // The silver bar.
  if (Sprite* frame = NodeTool::addSprite("imgSilverProgBg.png", Vec2(0.5f, 0), Vec2(width / 2.0f, 848.0f * s), this)) {
    if (Sprite* line = Sprite::createWithSpriteFrameName("imgSilverProg.png")) {
      m_Bar = ProgressTimer::create(line);
      if (m_Bar != nullptr) {
        m_Bar->setType(ProgressTimer::Type::BAR);
        // The midpoint at the left edge and a change rate along x alone make the bar fill from
        // left to right at full height.
        m_Bar->setMidpoint(Vec2(0, 0.5f));
        m_Bar->setBarChangeRate(Vec2(1, 0));
        m_Bar->setAnchorPoint(Vec2(0, 1));
        m_Bar->setPosition(Vec2(38, 49));
        m_Bar->setTag(BAR_TAG);
        frame->addChild(m_Bar);
        const Size size = m_Bar->getContentSize();
        // A child of the bar and centred on it; the maximum is written at once, before any info
        // answer has come.
        m_SilverText = NodeTool::addLabel(NodeTool::kSystemFont, "0/" + std::to_string(m_SilverMax), kWhite, 17,
                                          Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), m_Bar);
      }
    }
  }

  // The VIP hint, while a higher level exists.
  if (configRow(GlobalData::getInstance()->m_VipConfig, vip + 1) != nullptr) {
    m_VipHint = NodeTool::addNode(Size(357, 24), Vec2(0.5f, 0), Vec2(353, 838.0f * s), this);
    const std::string nextMax = column(MarketManger::getMoneyTreeData(vip + 1), "maxmoney");
    const std::pair<std::string, Color4B> parts[] = {{"升级到", kWhite},
                                                     {"VIP" + std::to_string(vip + 1), kYellow},
                                                     {"每日最多可获得", kWhite},
                                                     {nextMax, kYellow},
                                                     {"银两", kWhite}};
    // The coloured pieces are laid end to end, each starting where the measured width of the ones
    // before it ends.
    float x = 0;
    for (const auto& [text, colour] : parts) {
      if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, text, colour, 18, Vec2(0, 0), Vec2(x, 0), m_VipHint)) {
        x += label->getContentSize().width;
      }
    }
  }

  if (ControlButton* help = createControlButton("imgBtnHelper1.png", nullptr, nullptr, this, handler, Size(57, 55), true,
                                                HELP_TAG, 1.0f, 1.0f)) {
    help->setPosition(Vec2(49, 891.0f * s));
    addChild(help);
  }
  // addOffering and onBtnTouch both get the offering type as tag / 100, so these three tags must
  // divide to 1, 2 and 3.
  addOffering(FRUIT_TAG, "imgGongGuo.png", "贡果", 188, 204.0f * s);
  addOffering(INCENSE_TAG, "imgGongXiang.png", "贡香", 360, 214.0f * s);
  addOffering(SACRIFICE_TAG, "imgGongSheng.png", "贡牲", 530, 196.0f * s);

  ControlButton* exchange = ShopWidgets::titledButton("btnBackgroundBlue.png", "兑换", 32, Color4B(0, 0, 0, 255), 2,
                                                      Size(123, 50), EXCHANGE_TAG, Vec2(560, 40.0f * s), this, handler);
  // This row is laid out from the right: the value ends 10 units left of the button, and the
  // fallback of 500 stands in when there is no button.
  const float exchangeLeft = exchange != nullptr ? 560.0f - exchange->getContentSize().width / 2.0f : 500.0f;
  m_TributeValue = NodeTool::addLabel(NodeTool::kSystemFont, "0", kYellow, 22, Vec2(1, 0.5f), Vec2(exchangeLeft - 10.0f, 40.0f * s), this);
  if (m_TributeValue != nullptr) m_TributeValue->enableOutline(kOutline, 2);
  m_TributeCaption = NodeTool::addLabel(NodeTool::kTitleFont, "当前贡奉值：", kWhite, 24, Vec2(1, 0.5f), Vec2(exchangeLeft - 10.0f, 40.0f * s), this);
  if (m_TributeCaption != nullptr) m_TributeCaption->enableOutline(kOutline, 2);
  // Must follow the creation of both labels, because it also moves the caption to the left end of
  // the value.
  refreshTributeValue();

  // A fixed pool of labels for the rising numbers, so rapid taps create no nodes. A hidden label
  // counts as free.
  for (int i = 0; i < GAIN_LABELS; ++i) {
    // Glyphs are cut in 35 by 60 cells counted from '.', so '.' draws the first cell and '0' the
    // third. The leading "." that tapTree adds to an amount is therefore a picture, not a decimal
    // point.
    LabelAtlas* label = LabelAtlas::create("", "fonts/imgWhiteNum.png", 35, 60, '.');
    if (label == nullptr) continue;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setScale(0.5f);
    label->setVisible(false);
    addChild(label, 10);
    m_GainLabels.push_back(label);
  }

  m_CountdownLabel = NodeTool::addLabel(NodeTool::kTitleFont, "倒计时：0秒", Color4B(255, 0, 0, 255), 26, Vec2(0, 0), Vec2(41, 794.0f * s), nullptr);
  if (m_CountdownLabel != nullptr) {
    m_CountdownLabel->setVisible(false);
    addChild(m_CountdownLabel, 100);
  }
  return true;
}

ControlButton* MoneyTreeLayer::addOffering(int tag, const char* picture, const char* name, float x, float y) {
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  ControlButton* button = createControlButton(picture, nullptr, nullptr, this, handler, Size(92, 65), true, tag, 1.0f, 1.0f);
  if (button == nullptr) return nullptr;
  button->setPosition(Vec2(x, y));
  addChild(button);
  const int type = tag / 100;
  // Walks down from the button's lower edge, and each label created moves it on by its height plus
  // 2. A label that could not be made leaves no gap.
  float below = y - button->getContentSize().height / 2.0f;
  // The labels are children of the page and not of the button, so hiding the button does not hide
  // its name or cool-down.
  if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, name, kWhite, 30, Vec2(0.5f, 1), Vec2(x, below), this)) {
    label->enableOutline(kOutline, 2);
    below -= label->getContentSize().height + 2.0f;
  }
  Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "冷却倒计时", kGreen, 18, Vec2(0.5f, 1), Vec2(x, below), this);
  if (caption != nullptr) {
    caption->enableOutline(kBrownOutline, 2);
    caption->setVisible(false);
    below -= caption->getContentSize().height + 2.0f;
  }
  Label* time = NodeTool::addLabel(NodeTool::kTitleFont, "00:00:00", kGreen, 18, Vec2(0.5f, 1), Vec2(x, below), this);
  if (time != nullptr) {
    time->enableOutline(kBrownOutline, 2);
    time->setVisible(false);
  }
  // Stored even when null; showCool tests both pointers before using them.
  m_CoolCaption[static_cast<size_t>(type - 1)] = caption;
  m_CoolTime[static_cast<size_t>(type - 1)] = time;
  return button;
}

ControlButton* MoneyTreeLayer::getButton(int tag) const { return getChildByTag<ControlButton*>(tag); }

// Takes the offering type from 1 to 3 and gives null outside it, so the array is not read out of
// range.
Label* MoneyTreeLayer::getCoolCaption(int type) const {
  return type >= 1 && type <= 3 ? m_CoolCaption[static_cast<size_t>(type - 1)] : nullptr;
}

Label* MoneyTreeLayer::getCoolTime(int type) const {
  return type >= 1 && type <= 3 ? m_CoolTime[static_cast<size_t>(type - 1)] : nullptr;
}

void MoneyTreeLayer::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  switch (button->getTag()) {
    case TREE_TAG:
      // The tree plays no button sound here, unlike the other buttons of this switch.
      tapTree();
      break;
    case FRUIT_TAG:
    case INCENSE_TAG:
    case SACRIFICE_TAG:
      SoundHelper::playBtnEffect();
      pressOffering(button->getTag() / 100);
      break;
    case EXCHANGE_TAG:
      SoundHelper::playBtnEffect();
      if (MoneyTreeExchangeTributeUI* popup = MoneyTreeExchangeTributeUI::create()) popup->show();
      break;
    case HELP_TAG:
      SoundHelper::playBtnEffect();
      Switchboard::get().hub.openHelp(17);
      break;
    default:
      break;
  }
}

void MoneyTreeLayer::tapTree() {
  // Done before the interval check, so a tap that comes too soon still hides the offerings and
  // restarts the idle count.
  m_IdleSeconds = 0;
  showOrHideGongBtn(false);
  const int64_t now = ShopClock::nowMillis();
  // Ignored taps do not move m_LastTap, so fast tapping is thinned out and not blocked. With an
  // interval of 200 ms, taps at 0, 150 and 300 count at 0 and 300.
  if (now - m_LastTap < m_MinInterval) return;
  m_LastTap = now;
  // Checked before the tally, so taps past the daily silver limit are not counted or reported. It
  // also ends ingot gains for the day.
  if (m_TodaySilver >= m_SilverMax) {
    MessageTip::ShowNotice("今日已达上限");
    return;
  }
  ++MarketManger::m_clickNum;
  const TapParams& params = m_Params[m_Paid ? 1 : 0];
  const long random = randomSource ? randomSource() : lrand48();
  // Brings any value into 0 to 99, even a negative one from an injected source: -7 becomes 93.
  const int b = static_cast<int>(((random % 100) + 100) % 100);
  const Gain gain = roll(b, params, m_TodaySilver, m_SilverMax, m_TodayIngots, m_IngotMax);
  if (gain.kind == GAIN_INGOTS) {
    ++MarketManger::m_dollarClickNum;
    // The gain goes into both the day's total shown here and the tally to be reported, and the two
    // must grow together.
    m_TodayIngots += gain.amount;
    MarketManger::m_dollarNum += gain.amount;
  } else {
    if (gain.kind == GAIN_CRIT) ++MarketManger::m_critClickNum;
    MarketManger::m_silverNum += gain.amount;
    updateSilverNum(m_TodaySilver + gain.amount);
  }
  drawGain(gain.kind, "." + std::to_string(gain.amount));
  // The tree's movement is limited to one start per half second, so quick taps do not keep
  // restarting it; the gains themselves are not held back.
  if (!m_Shaking) {
    if (auto* tree = dynamic_cast<SkeletonAnimation*>(m_Tree)) tree->setAnimation(0, "effect", false);
    m_Shaking = true;
    scheduleOnce([this](float) { m_Shaking = false; }, 0.5f, kShakeKey);
  }
}

// The order of the tests matters: a running cool-down comes first, then an active paid period,
// then unreported free taps. The type indexes m_Cool as type - 1 and must be 1 to 3.
void MoneyTreeLayer::pressOffering(int type) {
  if (m_Cool[static_cast<size_t>(type - 1)] > 0) {
    if (MoneyTreeEliminateCoolUI* popup = MoneyTreeEliminateCoolUI::create(type)) popup->show();
  } else if (m_Paid) {
    MessageTip::ShowNotice("上贡生效期内，不能再次上贡");
  } else if (MarketManger::m_clickNum >= 1) {
    // Free taps have to be reported before an offering, because startPayClick zeroes the tallies.
    // The player presses again afterwards; if the send was refused, the tallies remain and the
    // next press tries once more.
    sendCheckMsg(1);
    MessageTip::ShowNotice("结算免费点击战果，请稍后");
  } else if (MoneyTreePayTributeUI* popup = MoneyTreePayTributeUI::create(type, m_TodaySilver >= m_SilverMax)) {
    popup->show();
    // The page lives as long as its scene.
    popup->m_CloseCallback = [this, alive = ShopWidgets::sceneToken()](bool donated) {
      // The paid period starts when the pop-up closes with a donation, and not if the scene has
      // gone by then.
      if (donated && !alive.expired()) startPayClick();
    };
  }
}

// Clears the counts of taps, crits and ingot hits and both sums as one set, since a report carries
// them together.
void MoneyTreeLayer::resetClickNum() {
  MarketManger::m_clickNum = 0;
  MarketManger::m_critClickNum = 0;
  MarketManger::m_dollarClickNum = 0;
  MarketManger::m_dollarNum = 0;
  MarketManger::m_silverNum = 0;
}

void MoneyTreeLayer::sendCheckMsg(int kind) {
  // A paid period is reported even with no taps in it, so that its end is still settled; free play
  // with nothing tallied sends nothing.
  if (MarketManger::m_clickNum > 0 || m_Paid) {
    auto request = std::make_unique<ReqMoneyTreeCheckMessage>();
    request->type = static_cast<int8_t>(kind);
    // The order is fixed by the message: taps, crits, ingot hits, silver, ingots.
    request->counts = {MarketManger::m_clickNum, MarketManger::m_critClickNum, MarketManger::m_dollarClickNum,
                       MarketManger::m_silverNum, MarketManger::m_dollarNum};
    // The tallies stay for the next report when the send is refused or one still waits.
    if (!checkAsk().send(std::move(request), AwaitedAnswer().answer(ResMoneyTreeCheckMessage::_ID))) return;
    // Counts the end-of-period answers still owed to this page; onCheckAnswer shows a result for
    // these alone.
    if (kind == 2) ++m_ResultsDue;
  }
  // Zeroed when sent: an answer that never comes loses these taps for the server.
  m_Paid = false;
  resetClickNum();
}

void MoneyTreeLayer::OnSchedule(float /*dt*/) {
  // Free taps are reported on this timer, while paid ones gather until tickDown closes the period.
  if (!m_Paid) sendCheckMsg(1);
}

void MoneyTreeLayer::tickDown(float /*dt*/) {
  if (m_PaidCountdown > 0) {
    --m_PaidCountdown;
    // Copied to the store so that onInfo can resume the period when the page is entered again.
    MarketManger::m_clickTickDown = m_PaidCountdown;
    refreshClickTickDown();
  } else {
    refreshClickTickDown();
    // Reached one tick after the countdown hits 0, so taps in that last second still use the paid
    // odds. A refused send leaves m_Paid set, and the next tick tries again.
    if (m_Paid) {
      MarketManger::m_TributeType = 0;
      sendCheckMsg(2);
    }
  }
  for (int type = 1; type <= 3; ++type) {
    int32_t& cool = m_Cool[static_cast<size_t>(type - 1)];
    if (cool > 0) {
      --cool;
      // The cool-down pop-up reads the store and not m_Cool, so the count has to be written
      // through.
      coolStatic(type) = cool;
    }
    showCool(type, cool);
  }
  ++m_IdleSeconds;
  ControlButton* fruit = getButton(FRUIT_TAG);
  // The offerings come back after three quiet ticks, once the taps are reported and outside a paid
  // period. The fruit button stands for all three, since they are shown and hidden together.
  if (m_IdleSeconds >= 3 && !m_Paid && MarketManger::m_clickNum <= 0 && fruit != nullptr && !fruit->isVisible()) {
    showOrHideGongBtn(true);
  }
}

void MoneyTreeLayer::showCool(int type, int32_t seconds) {
  Label* caption = getCoolCaption(type);
  Label* time = getCoolTime(type);
  if (seconds > 0) {
    if (caption != nullptr) {
      caption->setString("冷却倒计时");
      caption->setVisible(true);
    }
    if (time != nullptr) {
      time->setString(ShopWidgets::clockText(seconds));
      time->setVisible(true);
    }
    return;
  }
  // Clears the store as well, so nothing later picks up a stale cool-down for this offering.
  coolStatic(type) = 0;
  if (time != nullptr) time->setVisible(false);
  if (caption == nullptr) return;
  // With no cool-down running, the second offering's caption is used to announce a free turn; the
  // other two just hide theirs.
  if (type == 2 && m_FreeIncense > 0) {
    caption->setString("此次免贡奉值");
    caption->setVisible(true);
  } else {
    caption->setVisible(false);
  }
}

// Redraws from m_Cool without counting down, so new values appear at once and not at the next
// tick.
void MoneyTreeLayer::refreshCoolTime() {
  for (int type = 1; type <= 3; ++type) showCool(type, m_Cool[static_cast<size_t>(type - 1)]);
}

void MoneyTreeLayer::showOrHideGongBtn(bool show) {
  ControlButton* fruit = getButton(FRUIT_TAG);
  // Returns early when nothing would change, as each tap on the tree calls this.
  if (fruit != nullptr && fruit->isVisible() == show) return;
  for (int tag : {FRUIT_TAG, INCENSE_TAG, SACRIFICE_TAG}) {
    if (ControlButton* button = getButton(tag)) {
      button->setVisible(show);
      button->setEnabled(show);
    }
  }
}

void MoneyTreeLayer::loadPaidParams() {
  // Needs the tribute type and grade in the store, so it runs after a donation answer or when
  // onInfo finds a period still running.
  m_Params[1] = paidParams(m_VipRow.get(), MarketManger::m_TributeType, MarketManger::m_ShengLi);
}

void MoneyTreeLayer::startPayClick() {
  for (int tag : {TREE_TAG, FRUIT_TAG, INCENSE_TAG, SACRIFICE_TAG, EXCHANGE_TAG}) {
    if (ControlButton* button = getButton(tag)) button->setEnabled(false);
  }
  // The paid report must hold paid taps alone, so counting starts again from zero here.
  resetClickNum();
  const Size window(static_cast<float>(GlobalData::ScreenWidth), static_cast<float>(GlobalData::ScreenHeight));
  LayerColor* lock = LayerColor::create(Color4B(0, 0, 0, 0), window.width, window.height);
  if (lock != nullptr) {
    // The page itself can be shifted by a tab switch; converting the screen's origin keeps the
    // lock over the whole window.
    lock->setPosition(convertToNodeSpace(Vec2(0, 0)));
    addChild(lock, LOCK_Z_ORDER);
    lock->runAction(FadeTo::create(0.3f, 0));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch while swallowing is on keeps it from the page below until the lock is
    // removed.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lock);
    const char* numbers[] = {"imgBattleNum3.png", "imgBattleNum2.png", "imgBattleNum1.png"};
    for (int i = 0; i < 3; ++i) {
      Sprite* number = NodeTool::addSprite(numbers[i], Vec2(0.5f, 0.5f), Vec2(window.width / 2.0f, window.height / 2.0f), lock);
      if (number == nullptr) continue;
      number->setScale(1.5f);
      number->setOpacity(0);
      // Number i waits i seconds and then fades in and out for half a second each, so 3, 2 and 1
      // follow one another over three seconds.
      number->runAction(Sequence::create(DelayTime::create(static_cast<float>(i)), FadeIn::create(0.5f), FadeOut::create(0.5f), nullptr));
    }
  }
  // The callback holds its own reference, so the lock still exists when it is removed at the end
  // of the delay.
  RefPtr<Node> held(lock);
  scheduleOnce([this, held](float) {
    // Taken from the store only after the count-in, so the paid seconds start when tapping becomes
    // possible again.
    m_PaidCountdown = MarketManger::m_clickTickDown;
    m_Paid = true;
    for (int tag : {TREE_TAG, FRUIT_TAG, INCENSE_TAG, SACRIFICE_TAG, EXCHANGE_TAG}) {
      if (ControlButton* button = getButton(tag)) button->setEnabled(true);
    }
    if (m_CountdownLabel != nullptr) m_CountdownLabel->setVisible(true);
    refreshClickTickDown();
    if (held != nullptr) held->removeFromParent();
  }, PAID_START_SECONDS, kPaidStartKey);
}

void MoneyTreeLayer::updateSilverNum(int32_t silver) {
  m_TodaySilver = silver;
  refreshProgValue();
}

// The product is formed in 64 bits: 30,000,000 * 100 would not fit in 32. The division drops the
// fraction, so 999 of 1000 shows 99 percent and the bar is full only at the maximum.
void MoneyTreeLayer::refreshProgValue() {
  // A maximum of 0 shows an empty bar instead of dividing by it.
  const float percent = m_SilverMax > 0 ? static_cast<float>(static_cast<int64_t>(m_TodaySilver) * 100 / m_SilverMax) : 0.0f;
  if (m_Bar != nullptr) m_Bar->setPercentage(percent);
  if (m_SilverText != nullptr) m_SilverText->setString(std::to_string(m_TodaySilver) + "/" + std::to_string(m_SilverMax));
}

void MoneyTreeLayer::refresh() {
  refreshProgValue();
  refreshCoolTime();
}

void MoneyTreeLayer::refreshTributeValue() {
  if (m_TributeValue == nullptr) return;
  m_TributeValue->setString(std::to_string(tribute()));
  if (m_TributeCaption != nullptr) {
    // The value is anchored at its right end and grows to the left, so the caption moves to the
    // value's left edge whenever the digits change.
    m_TributeCaption->setPositionX(m_TributeValue->getPositionX() - m_TributeValue->getContentSize().width);
  }
}

void MoneyTreeLayer::refreshClickTickDown() {
  if (m_CountdownLabel == nullptr) return;
  if (m_PaidCountdown > 0) {
    m_CountdownLabel->setString("倒计时：" + std::to_string(m_PaidCountdown) + "秒");
    m_CountdownLabel->setVisible(true);
  } else {
    m_CountdownLabel->setVisible(false);
  }
}

void MoneyTreeLayer::drawGain(int kind, const std::string& text) {
  LabelAtlas* label = nullptr;
  for (LabelAtlas* candidate : m_GainLabels) {
    if (!candidate->isVisible()) {
      label = candidate;
      break;
    }
  }
  // With all labels in flight the number is simply not drawn; the gain has already been counted.
  if (label == nullptr) return;
  const ControlButton* area = getButton(TREE_TAG);
  const float areaWidth = area != nullptr ? area->getContentSize().width : 533.0f;
  const float areaX = area != nullptr ? area->getPositionX() : static_cast<float>(GlobalData::ScreenWidth) / 2.0f;
  // Where the number flies is no roll: it leaves the injected source to the taps.
  const long random = lrand48();
  // At least 1, since the remainder below divides by it.
  const int span = std::max(1, static_cast<int>(areaWidth));
  // Starts at a random x across the tap area, from its left edge up to one unit short of its
  // width.
  label->setPosition(Vec2(areaX - areaWidth / 2.0f + static_cast<float>(((random % span) + span) % span), 600));
  label->setOpacity(0);
  label->setScale(0.7f);
  label->setString(text);
  label->setColor(kind == GAIN_CRIT ? Color3B(255, 0, 0) : kind == GAIN_INGOTS ? Color3B(255, 210, 0) : Color3B(219, 219, 219));
  label->setVisible(true);
  // Rises and fades over 0.6 seconds. The final Hide also returns the label to the pool, because
  // drawGain looks for invisible ones.
  label->runAction(Sequence::create(FadeIn::create(0.2f), MoveBy::create(0.2f, Vec2(0, 30)),
                                    Spawn::create(MoveBy::create(0.2f, Vec2(0, 30)), FadeOut::create(0.2f), nullptr),
                                    Hide::create(), nullptr));
}

void MoneyTreeLayer::flyIngots() {
  const float s = (static_cast<float>(GlobalData::ScreenHeight) - 335.0f) / 945.0f;
  const Vec2 starts[] = {{121, 800 * s}, {220, 679 * s}, {368, 605 * s}, {565, 659 * s}, {653, 752 * s}};
  for (const Vec2& start : starts) {
    Sprite* ingot = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), start, this);
    if (ingot == nullptr) continue;
    // Five ingots leave different points, meet near the silver bar and then remove themselves, so
    // nothing has to track them.
    ingot->runAction(Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.3f, Vec2(565, 885 * s)), RemoveSelf::create(), nullptr));
  }
}

void MoneyTreeLayer::onInfo() {
  // Local copies are taken from the store, which holds the reported totals; taps not yet reported
  // are not part of them.
  m_TodaySilver = MarketManger::m_getSilverNum;
  m_TodayIngots = MarketManger::m_getDollarNum;
  m_FreeIncense = MarketManger::m_GongXiangTimes;
  m_Cool = {MarketManger::m_coolTime1, MarketManger::m_coolTime2, MarketManger::m_coolTime3};
  m_PaidCountdown = MarketManger::m_clickTickDown;
  if (m_PaidCountdown > 0 && MarketManger::m_TributeType > 0) {
    // A paid period left running resumes with its unreported tallies.
    m_Paid = true;
    // Loads the odds again, since a page that has just been built holds none for the paid set,
    // then adds the unreported gains to the day's totals.
    loadPaidParams();
    m_TodaySilver += MarketManger::m_silverNum;
    m_TodayIngots += MarketManger::m_dollarNum;
  } else {
    // No paid period is running, so leftover tallies are dropped and counting starts afresh.
    resetClickNum();
  }
  refresh();
}

void MoneyTreeLayer::onCheckAnswer(Message* message) {
  const auto* answer = static_cast<ResMoneyTreeCheckMessage*>(message);
  // The reported totals replace the local estimate for silver and ingots alike.
  m_TodaySilver = MarketManger::m_getSilverNum;
  m_TodayIngots = MarketManger::m_getDollarNum;
  refreshProgValue();
  // A free report needs no more than the new totals; type 2 closes a paid period and goes on to
  // the result.
  if (answer->type != 2) return;
  m_Paid = false;
  // Without a report of its own outstanding the page opens no result, so a repeated answer does
  // not show a second one.
  if (m_ResultsDue <= 0) return;
  --m_ResultsDue;
  const auto& r = answer->results;
  // The last two results are passed in reverse order, index 3 before index 2; keep that when
  // changing the call.
  if (MoneyTreePayClickResultUI* popup = MoneyTreePayClickResultUI::create(r[0], r[1], r[3], r[2])) {
    popup->show();
    popup->m_CloseCallback = [this, alive = ShopWidgets::sceneToken()](bool) {
      if (!alive.expired()) flyIngots();
    };
  }
}

void MoneyTreeLayer::onEnter() {
  TabLayer::onEnter();
  // Asked with every page of the market: a result code there is another page's, not this info's.
  if (m_Info.send(std::make_unique<ReqMoneyTreeInfoMessage>(), AwaitedAnswer().answer(ResMoneyTreeInfoMessage::_ID).codesRefuse(false),
                  [this](PendingRequest::Outcome, Message*) { setOfferingsEnabled(true); })) {
    // Offerings stay disabled while the info is awaited, since the cool-downs and paid state are
    // not yet known. The outcome callback enables them again whatever the outcome was.
    setOfferingsEnabled(false);
  }
  m_Handlers.add(MessageHandle(ResMoneyTreeInfoMessage::_ID, [this](Message*) { onInfo(); }, kInfoHandler));
  m_Handlers.add(MessageHandle(ResAttbuteMessage::_ID, [this](Message* message) {
    // Other attribute changes arrive with the same message and are passed over.
    if (static_cast<ResAttbuteMessage*>(message)->attrId == kTributeAttribute) refreshTributeValue();
  }, kAttrHandler));
  m_Handlers.add(MessageHandle(ResResetDonateTimeMessage::_ID, [this](Message*) {
    // Takes over the store's three cool-downs and the free-turn count, then redraws at once.
    m_Cool = {MarketManger::m_coolTime1, MarketManger::m_coolTime2, MarketManger::m_coolTime3};
    m_FreeIncense = MarketManger::m_GongXiangTimes;
    refreshCoolTime();
  }, kResetHandler));
  // Prepares the paid odds as soon as the donation is answered; the period itself begins in
  // startPayClick.
  m_Handlers.add(MessageHandle(ResDonateMessage::_ID, [this](Message*) { loadPaidParams(); }, kDonateHandler));
  m_Handlers.add(MessageHandle(ResMoneyTreeCheckMessage::_ID, [this](Message* message) { onCheckAnswer(message); }, kCheckHandler));
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kTickKey);
  schedule([this](float dt) { OnSchedule(dt); }, 5.0f, kReportKey);
}

void MoneyTreeLayer::setOfferingsEnabled(bool enabled) {
  for (int tag : {FRUIT_TAG, INCENSE_TAG, SACRIFICE_TAG}) {
    if (ControlButton* button = getButton(tag)) button->setEnabled(enabled);
  }
}

void MoneyTreeLayer::onExit() {
  m_Info.cancel();
  // Re-enabled by hand because the wait has just been cancelled, so the buttons are not left
  // disabled for the next entry.
  setOfferingsEnabled(true);
  // A paid period's tallies stay in the store for the next entry.
  if (MarketManger::m_clickNum > 0 && !m_Paid) sendCheckMsg(1);
  // Handlers and timers are dropped here and added again in onEnter, so coming back to the page
  // does not double them.
  m_Handlers.removeAll();
  unschedule(kTickKey);
  unschedule(kReportKey);
  TabLayer::onExit();
}
