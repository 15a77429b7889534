/*
 * Shows one confirm popup in any of 21 numbered modes, each described by a row of the table in
 * modeOf. create stores the target and the numbers first, then init builds the content area, the
 * two buttons and the mode's own layout, which also fixes the price shown. A tap on confirm runs
 * the row's check, builds its request and sends it in the row's manner. Answers come back by
 * message handlers: shared success codes close the popup, while modes 10 and 21 register handlers
 * of their own. Several steps close the popup midway, so the handlers hold a reference to it until
 * they return.
 */
#include "social/FriendPromptUI.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "events/model/BrightSummitManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/BackpackMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/MiningMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SummitMessages.h"
#include "shop/model/MarketManger.h"
#include "social/FriendBattleUI.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/TextInputUI.h"

using platform::Color4B;
using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

const Color4B kTextColor(88, 49, 31, 255);
const Color4B kOutline(23, 57, 125, 255);
const char* const kReenableKey = "FriendPromptUI.reenable";
// Layouts place their texts in this area's own coordinates, not the popup's. The middle height is
// 105, so mode 3, for example, puts its three lines at 145, 105 and 65.
const Size kContentSize(600.0f, 210.0f);
constexpr float kContentBottom = 176.0f;

// Modes run from 1 to this number. create and getTitle refuse anything outside the range, and
// modeOf indexes its table without a check, so a new mode needs both a new row there and a higher
// count here.
constexpr int kModeCount = 21;


// Without a current player the balance counts as 0, so a check against any positive price refuses
// instead of reading through null.
int64_t silver() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}

int64_t ingots() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

// With no current player the level is 0, which makes hirePrice charge its surcharge for each level
// of the target.
int64_t playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

// The bought-counter attribute and the challenge-counter attribute of modes 14 to 16, and the kind
// of ReqBuyNumberMessage.
struct ChallengeRow {
  int16_t bought;
  int16_t left;
  int8_t kind;
  const char* item;
};
// Rows are indexed by mode - 14, so mode 15 reads the second one. The lambdas shared by modes 14
// to 16 dereference the result without a check. That holds because they are installed for those
// three modes alone; reusing them for another mode would read through null.
const ChallengeRow* challengeRow(int mode) {
  static const ChallengeRow rows[] = {
      {AttributeId::SectContestChallengesBought, AttributeId::SectContestChallengesLeft, 7, "门派比武次数购买"},
      {AttributeId::SoloContestChallengesBought, AttributeId::SoloContestChallengesLeft, 5, "个人比武次数购买"},
      {AttributeId::TeamContestChallengesBought, AttributeId::TeamContestChallengesLeft, 4, "组队比武切磋"},
  };
  if (mode < 14 || mode > 16) return nullptr;
  return &rows[mode - 14];
}

// One purchase to report once the server confirms it.
struct Purchase {
  std::string item;
  int64_t price;
};

// The quantity reported is 1 for each entry, so several goods bought together go out as separate
// entries, each with its own price.
void report(const std::vector<Purchase>& purchases) {
  for (const Purchase& p : purchases) umeng::MobClickCpp::buy(p.item, 1, static_cast<double>(p.price));
}

// Mode 21's row "6" of the data table: base price, step, most places.
struct ArtPlaceRow {
  int64_t base = 0;
  int64_t step = 0;
  int64_t most = 0;
};
// A missing row leaves all three values at 0. Mode 21 then finds that the places owned are not
// below the most allowed, shows the maximum text and hides the confirm button, so no purchase at
// price 0 is offered.
ArtPlaceRow artPlaceRow() {
  ArtPlaceRow row;
  platform::RefPtr<platform::Dictionary> table = loadConfigTable("Config/LsDataConfig.xml");
  const platform::Dictionary* six = configRow(table, 6);
  if (six == nullptr) {
    platform::log("FriendPromptUI: Config/LsDataConfig.xml has no row 6");
    return row;
  }
  row.base = configInt(six, "data1");
  row.step = configInt(six, "data2");
  row.most = configInt(six, "data3");
  return row;
}

// Decodes one UTF-8 character at `i`; false on a broken sequence.
bool nextCodePoint(const std::string& text, size_t& i, char32_t& out) {
  // The lead byte gives both the length and the first payload bits. For the bytes E4 B8 80 the
  // length is 3 and the payload 4; adding 38 gives 0x138 and adding 00 gives 0x4E00, the first
  // ideograph isPlainName accepts.
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  if (lead < 0x80) {
    out = lead;
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    out = lead & 0x1F;
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    out = lead & 0x0F;
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    out = lead & 0x07;
    length = 4;
  } else {
    return false;
  }
  // The length promised by the lead byte is checked against the end of the text before any
  // following byte is read, so a character cut off at the end counts as broken.
  if (i + length > text.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xC0) != 0x80) return false;
    out = (out << 6) | (byte & 0x3F);
  }
  // The index moves on after success only; a caller that gets false must stop, as isPlainName
  // does, or it would meet the same byte again.
  i += length;
  return true;
}

// ASCII letters and digits and the ideographs U+4E00 to U+9FFF, at least one.
bool isPlainName(const std::string& text) {
  if (text.empty()) return false;
  size_t i = 0;
  // Each successful decode moves i by at least one byte, so the loop ends. One character outside
  // the ranges refuses the whole name: the bytes C3 A9 decode to U+00E9, which is neither an ASCII
  // letter nor an ideograph in the range.
  while (i < text.size()) {
    char32_t c = 0;
    if (!nextCodePoint(text, i, c)) return false;
    const bool ascii = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    if (!ascii && !(c >= 0x4E00 && c <= 0x9FFF)) return false;
  }
  return true;
}

}  // namespace

// ---- the modes

// One mode of the popup: its title, its texts, the check its confirmation makes, the request it
// sends and how, and what it reports once the server confirms it. The answers that close the popup
// are the success codes below, heard in every mode.
struct FriendPromptUI::Mode {
  // The manner decides who owns the wait and what happens to the popup: confirm switches on it,
  // and sendPurchase uses it to choose the spinner. A row with a Purchase manner must fill answer
  // and report, and a row with Wait must fill answer and waiter, because these are called without
  // a null check.
  enum class Sending {
    Nothing,       // the confirmation sends nothing
    Plain,         // sent without a wait
    ThenRest,      // sent without a wait; the confirm button rests for REENABLE_SECONDS
    Purchase,      // a purchase: the popup closes, its wait and its report outlive it
    QuietPurchase, // the same without the spinner
    Wait,          // waits on the popup (`waiter`) for `answer`
  };

  const char* title;
  // Fills the content area and sets the price shown.
  void (*layout)(FriendPromptUI& popup);
  // The tip that refuses the confirmation, or "" to go on; null for none.
  std::string (*refusal)(const FriendPromptUI& popup);
  // The request the confirmation sends; null (or a null request) sends nothing.
  std::unique_ptr<Message> (*request)(const FriendPromptUI& popup);
  Sending sending;
  // The answer a purchase or a wait waits for.
  AwaitedAnswer (*answer)(const FriendPromptUI& popup);
  // What a purchase reports once its answer has come (read before it is sent).
  std::vector<Purchase> (*report)(const FriendPromptUI& popup);
  // Points to the PendingRequest member of the popup that does the waiting, so modes 19 and 20 can
  // share m_Fight while mode 9 uses m_SavePartners.
  PendingRequest FriendPromptUI::*waiter;
  // Run after the request left.
  void (*afterSent)();
};

// ---- rules

int64_t FriendPromptUI::friendCapPrice(int64_t expansionsBought) { return (expansionsBought + 1) * 100; }

// The base is 1500 for each level of the target, plus 15000 for each level the target stands above
// the player. A level 30 target hired at level 25 costs 45000 + 75000 = 120000; a level 20 target
// costs that same player 30000.
int64_t FriendPromptUI::hirePrice(int64_t targetLevel, int64_t playerLevel) {
  if (targetLevel > playerLevel) return targetLevel * 1500 + (targetLevel - playerLevel) * 15000;
  return targetLevel * 1500;
}

int32_t FriendPromptUI::challengePrice(int64_t purchasesMade) {
  // The price depends on how many purchases were made before this one: none gives 10, two give 50.
  // From six on it stays at 200, and a negative count is treated as none, so the index can't leave
  // the array.
  static const int32_t prices[] = {10, 30, 50, 70, 100, 150, 200};
  if (purchasesMade < 0) return prices[0];
  if (purchasesMade >= 6) return 200;
  return prices[purchasesMade];
}

// The first repeat, with one earlier challenge, costs 10000000 silver, and the price grows by the
// same amount with each further one. Zero earlier challenges cost nothing.
int64_t FriendPromptUI::demonKingPrice(int64_t earlierChallenges) { return earlierChallenges * 10000000LL; }

// The sign of the argument doesn't matter: both 2 and -2 give 3000000, and 0 gives 1000000. Mode
// 20 repeats this formula in its text, so the two must be changed together.
int64_t FriendPromptUI::worldBossPrice(int64_t remaining) { return (std::llabs(remaining) + 1) * 1000000LL; }

// Returns the tip to show, or an empty string when the name may be sent. The name filter runs
// first, then the length, then the character check, so a name that breaks several rules gets the
// tip of the first one. Without a Tool the name is refused, since the filter can't be asked.
std::string FriendPromptUI::renameRefusal(const std::string& name) {
  Tool* tool = Tool::getInstance();
  if (tool == nullptr || !tool->isOkCreateName(name.c_str())) return "该角色名不合法";
  if (TextInputUI::utf16Length(name) > 5) return "名字最多只能取5个字";
  if (!isPlainName(name)) return "该角色名不合法";
  return "";
}

// ---- creation

FriendPromptUI::FriendPromptUI() = default;
FriendPromptUI::~FriendPromptUI() = default;

FriendPromptUI* FriendPromptUI::create(int mode, const MyFriendBean* friendRecord, const MemberBean* member,
                                       std::unique_ptr<ReqBattleListMessage> partners, int64_t value, int int1,
                                       int int2, int int3, int int4) {
  if (mode < 1 || mode > kModeCount) {
    platform::log("FriendPromptUI::create: no mode %d", mode);
    return nullptr;
  }
  auto* popup = new (std::nothrow) FriendPromptUI();
  if (popup == nullptr) return nullptr;
  // The fields from here on must be filled before init is called, because init builds the content
  // at once, and the title, the layout and the price read the mode, the target and the numbers.
  popup->m_Mode = mode;
  // The friend record wins over the member record; only the id and the level are kept.
  if (friendRecord != nullptr) {
    popup->m_TargetId = friendRecord->playerId;
    popup->m_TargetLevel = friendRecord->level;
  } else if (member != nullptr) {
    popup->m_TargetId = member->playerId;
    popup->m_TargetLevel = member->level;
  }
  popup->m_Partners = std::move(partners);
  popup->m_Value = value;
  popup->m_Int1 = int1;
  popup->m_Int2 = int2;
  popup->m_Int3 = int3;
  popup->m_Int4 = int4;
  if (!popup->init()) {
    platform::log("FriendPromptUI::create: set-up failed for mode %d", mode);
    // The popup hasn't been handed to the autorelease pool yet, so the reference from new is
    // dropped here by hand.
    popup->release();
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

platform::Node* FriendPromptUI::getBackground() {
  return NodeTool::createCentredPopupBoard();
}

platform::Node* FriendPromptUI::getTitle() {
  if (m_Mode < 1 || m_Mode > kModeCount) return nullptr;
  return platform::Sprite::createWithSpriteFrameName(modeOf(m_Mode).title);
}

// The close button is kept in a member and is returned from there; the others are found among the
// children by tag. The result is null when no such button exists, as with MIDDLE_TAG in a mode
// that adds no middle button.
platform::ControlButton* FriendPromptUI::getButton(int tag) const {
  if (tag == CLOSE_TAG) return m_CloseButton;
  return dynamic_cast<platform::ControlButton*>(getChildByTag(tag));
}

bool FriendPromptUI::init() {
  platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images10.plist");
  // This second sheet is loaded for mode 8 alone; onExit asks for the removal of both textures
  // whatever the mode was.
  if (m_Mode == 8) platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images27.plist");
  if (!PopUI::init()) return false;
  // The popup's own close button runs this popup's handler, under tag 5.
  m_CloseButtonCloses = false;
  showCloseButton(CLOSE_TAG);
  m_CloseButton->addTargetWithActionForControlEvents(
      this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
      platform::Control::EventType::TOUCH_UP_INSIDE);
  return buildContent();
}

void FriendPromptUI::addButtons() {
  struct Button {
    int tag;
    const char* caption;
    float x;
  };
  // Mode 9 asks whether to save, so its two buttons are captioned with save and don't save; the
  // tags, and with them the handling, stay the same.
  const bool save = m_Mode == 9;
  const Button buttons[] = {
      {CANCEL_TAG, save ? "不保存" : "取  消", m_Size.width / 2.0f - 190.0f},
      {CONFIRM_TAG, save ? "保  存" : "确  认", m_Size.width / 2.0f + 190.0f},
  };
  for (const Button& b : buttons) {
    platform::Label* caption = platform::Label::createWithTTF(b.caption, "fonts/SIMLI.TTF", 32.0f);
    caption->enableOutline(kOutline, 3);
    platform::ControlButton* button = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(189.0f, 70.0f),
                                                       Vec2(0.5f, 0.5f), Vec2(b.x, 80.0f), nullptr);
    if (button == nullptr) continue;
    button->setTag(b.tag);
    button->addTargetWithActionForControlEvents(
        this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
        platform::Control::EventType::TOUCH_UP_INSIDE);
    addChild(button, true);
  }
}

// Adds a single middle button and, except for one caption, hides cancel and confirm. The exception
// is mode 3's caption, where the middle button is a third choice beside the other two. The test
// compares the caption's text, so rewording it in mode 3 without changing it here would hide the
// hire button.
void FriendPromptUI::hideSideButtons(const char* middleCaption) {
  if (middleCaption != nullptr && std::string(middleCaption) != "查看上阵") {
    // The buttons are hidden rather than removed and are looked up by tag, so addButtons must have
    // run before a layout calls this.
    for (int tag : {CANCEL_TAG, CONFIRM_TAG}) {
      if (platform::ControlButton* button = getButton(tag)) button->setVisible(false);
    }
  }
  platform::Label* caption = platform::Label::createWithTTF(middleCaption, "fonts/SIMLI.TTF", 32.0f);
  caption->enableOutline(kOutline, 3);
  platform::ControlButton* button = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(189.0f, 70.0f),
                                                     Vec2(0.5f, 0.5f), Vec2(m_Size.width / 2.0f, 80.0f), nullptr);
  if (button == nullptr) return;
  button->setTag(MIDDLE_TAG);
  button->addTargetWithActionForControlEvents(
      this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
      platform::Control::EventType::TOUCH_UP_INSIDE);
  addChild(button, true);
}

void FriendPromptUI::addText(const std::string& text, float y) {
  // Texts are data: never a format.
  NodeTool::addLabel(NodeTool::kSystemFont, text, kTextColor, m_Mode <= 9 ? 34 : 36, Vec2(0.5f, 0.5f),
                     Vec2(kContentSize.width / 2.0f, y), m_Content);
}

void FriendPromptUI::addBoxText(const std::string& text, const Size& box, bool centred) {
  platform::Label* label = platform::Label::createWithSystemFont(
      text, "DroidSansFallback", m_Mode <= 9 ? 34.0f : 36.0f, box,
      centred ? platform::TextHAlignment::CENTER : platform::TextHAlignment::LEFT, platform::TextVAlignment::CENTER);
  label->setTextColor(kTextColor);
  label->setPosition(Vec2(kContentSize.width / 2.0f, kContentSize.height / 2.0f));
  m_Content->addChild(label);
}

// Lays lead, picture and tail side by side in a helper node, with x as the running width, then
// centres the node by the total. Parts of 200, 40 and 160 make 400, so the line starts at (600 -
// 400) / 2 = 100. A picture that can't be loaded takes no width and the text closes up.
void FriendPromptUI::addPriceLine(const std::string& lead, const char* picture, const std::string& tail, float y) {
  platform::Node* line = platform::Node::create();
  float x = 0.0f;
  const int size = m_Mode <= 9 ? 34 : 36;
  platform::Label* first = NodeTool::addLabel(NodeTool::kSystemFont, lead, kTextColor, size, Vec2(0.0f, 0.5f),
                                              Vec2(x, 0.0f), line);
  x += first->getContentSize().width;
  if (platform::Sprite* icon = NodeTool::addSprite(picture, Vec2(0.0f, 0.5f), Vec2(x, 0.0f), line)) {
    x += icon->getContentSize().width;
  }
  platform::Label* last = NodeTool::addLabel(NodeTool::kSystemFont, tail, kTextColor, size, Vec2(0.0f, 0.5f),
                                             Vec2(x, 0.0f), line);
  x += last->getContentSize().width;
  line->setPosition(Vec2((kContentSize.width - x) / 2.0f, y));
  m_Content->addChild(line);
}

// Used by modes 2 and 18. If the frame or the field can't be created, m_EditBox stays null, so
// whoever reads the name checks it first and takes an empty string instead.
void FriendPromptUI::addInputField() {
  platform::Scale9Sprite* frame =
      platform::Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", Rect(25, 25, 1, 1));
  if (frame == nullptr) return;
  m_EditBox = platform::EditBox::create(Size(530.0f, 65.0f), frame);
  if (m_EditBox == nullptr) return;
  // This limit serves both modes that use the field; the shorter limit for a rename is checked by
  // renameRefusal on confirm.
  m_EditBox->setMaxLength(20);
  m_EditBox->setPlaceHolder("请输入角色名");
  m_EditBox->setFontSize(25.0f);
  m_EditBox->setFontColor(platform::Color3B(97, 97, 97));
  m_EditBox->setPlaceholderFontColor(platform::Color3B(97, 97, 97));
  m_EditBox->setPosition(Vec2(kContentSize.width / 2.0f, kContentSize.height / 2.0f));
  m_Content->addChild(m_EditBox);
}

namespace {

// Success codes of ResSucceedMessage that close the popup, in every mode; 68 (the rename) is
// the popup's own below.
struct Success {
  int32_t code;
  const char* tipText;  // null: none
  bool setsResult;
};
// onSucceed takes the row whose code matches and closes the popup, showing the tip if there is
// one. The last column decides whether the close counts as a completed action: code 10 closes
// without it, the others with it. Code 95 of mode 21 is not listed, as that mode handles it
// itself.
const Success kSuccesses[] = {
    {10, nullptr, false},           {46, nullptr, true},     {49, "扩充好友上限成功", true},
    {50, "雇佣玩家成功", true},     {51, "设置出战玩家成功", true}, {52, "赠送成功", true},
    {53, nullptr, true},
};
constexpr int32_t kRenamed = 68;

// Both helpers follow the refusal rule: an empty string means go on. A balance equal to the price
// is enough.
std::string shortOfIngots(int64_t price, const char* text) { return ingots() < price ? text : ""; }
std::string shortOfSilver(int64_t price) { return silver() < price ? "银两不足" : ""; }

// Serves the modes whose request carries nothing but the target's id: hiring, gift, ending a
// friendship and expelling a member. Request must have a playerId field and derive from Message.
template <class Request>
std::unique_ptr<Message> toTarget(const FriendPromptUI& popup) {
  auto request = std::make_unique<Request>();
  request->playerId = popup.getTargetId();
  return request;
}

std::vector<Purchase> onePurchase(const char* item, int64_t price) { return {{item, price}}; }

Size wideBox() { return Size(kContentSize.width - 90.0f, kContentSize.height - 50.0f); }

}  // namespace

// Returns the row for a mode, which must lie in 1 to kModeCount. The table is built on the first
// call and stays for the program's life, so references to a row remain valid after the popup is
// gone. The lambdas capture nothing, so they convert to plain function pointers, and they may use
// the popup's private members because they are written inside one of its member functions.
const FriendPromptUI::Mode& FriendPromptUI::modeOf(int mode) {
  using S = Mode::Sending;
  // 14 to 16: one more sect, solo or team contest challenge (the popup itself checks no ingots)
  const auto challenge = [] {
    return Mode{"tishiTitle.png",
                [](FriendPromptUI& p) {
                  // The price is kept in m_ShownPrice, so the report later names the same amount
                  // the player saw even if the bought counter has changed by then.
                  p.m_ShownPrice = challengePrice(PlayerManager::getAttribute(challengeRow(p.m_Mode)->bought));
                  p.addBoxText("购买一次挑战次数花费" + std::to_string(p.m_ShownPrice) + "元宝", wideBox(), true);
                },
                nullptr,
                [](const FriendPromptUI& p) -> std::unique_ptr<Message> {
                  auto request = std::make_unique<ReqBuyNumberMessage>();
                  request->kind = challengeRow(p.m_Mode)->kind;
                  return request;
                },
                S::Purchase,
                [](const FriendPromptUI& p) {
                  const int16_t bought = challengeRow(p.m_Mode)->bought;
                  const int16_t left = challengeRow(p.m_Mode)->left;
                  // Attribute messages arrive for many reasons, so the wait accepts one only if it
                  // concerns this mode's bought or remaining counter. The two ids are captured by
                  // value because the popup is closed before the answer arrives.
                  return AwaitedAnswer().answer(ResAttbuteMessage::_ID, [bought, left](const Message& message) {
                    const auto* change = dynamic_cast<const ResAttbuteMessage*>(&message);
                    return change != nullptr && (change->attrId == bought || change->attrId == left);
                  });
                },
                [](const FriendPromptUI& p) { return onePurchase(challengeRow(p.m_Mode)->item, p.m_ShownPrice); },
                nullptr, nullptr};
  };
  static const Mode modes[] = {
      // 1: one more friend place
      {"kuochongTitle.png",
       [](FriendPromptUI& p) {
         const float mid = kContentSize.height / 2.0f;
         // With two expansions already bought the price shown is (2 + 1) * 100 = 300 ingots, and
         // the check on confirm uses this same figure.
         p.m_ShownPrice = friendCapPrice(PlayerManager::getAttribute(AttributeId::FriendExpansionsBought));
         p.addPriceLine("花费", "imgMainSceneGoldIngot.png", "×" + std::to_string(p.m_ShownPrice) + "，增加一个好友上限",
                        mid + 25.0f);
         p.addText("确定购买？", mid - 25.0f);
       },
       [](const FriendPromptUI& p) { return shortOfIngots(p.m_ShownPrice, "操作失败，元宝不足"); },
       [](const FriendPromptUI&) -> std::unique_ptr<Message> { return std::make_unique<ReqExtensionFriendMessage>(); },
       S::ThenRest, nullptr, nullptr, nullptr, nullptr},
      // 2: a friend by name
      {"tianjiaTitle.png", [](FriendPromptUI& p) { p.addInputField(); }, nullptr,
       [](const FriendPromptUI& p) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqApplyFriendByNameMessage>();
         // The name goes out as typed; this mode has no refusal of its own.
         request->name = p.m_EditBox != nullptr ? p.m_EditBox->getText() : std::string();
         return request;
       },
       S::ThenRest, nullptr, nullptr, nullptr, nullptr},
      // 3: hire a partner for today
      {"guyongTitle.png",
       [](FriendPromptUI& p) {
         const float mid = kContentSize.height / 2.0f;
         p.m_ShownPrice = hirePrice(p.m_TargetLevel, playerLevel());
         p.addPriceLine("雇佣该玩家需要花费", "imgMainSceneSilverIngot.png", "×" + std::to_string(p.m_ShownPrice),
                        mid + 40.0f);
         p.addText("雇佣后今日可以随你出战", mid);
         p.addText("确定雇佣?", mid - 40.0f);
         p.hideSideButtons("查看上阵");
       },
       [](const FriendPromptUI& p) { return shortOfSilver(p.m_ShownPrice); }, toTarget<ReqHirePlayerMessage>,
       S::ThenRest, nullptr, nullptr, nullptr, nullptr},
      // 4: the rebate
      {"huhuiTitle.png",
       [](FriendPromptUI& p) {
         p.addBoxText("充值后所有好友都将获得5%的元宝返利，以邮件形式自动发送。", Size(570.0f, 130.0f), true);
         p.hideSideButtons("我知道了");
       },
       nullptr, nullptr, S::Nothing, nullptr, nullptr, nullptr, nullptr},
      // 5: a gift
      {"zengliTitle.png",
       [](FriendPromptUI& p) {
         // The amount stands here for the check and again, written out, in the text below, so both
         // must change together. Modes 10, 13 and 17 pair a fixed price with a fixed text in the
         // same way.
         p.m_ShownPrice = 29999;
         p.addBoxText("您将花费29999银两，同时好友会收到一颗1级随机类型宝石，确定赠礼？", Size(570.0f, 130.0f), true);
       },
       [](const FriendPromptUI& p) { return shortOfSilver(p.m_ShownPrice); }, toTarget<ReqSendPresentMessage>,
       S::ThenRest, nullptr, nullptr, nullptr, nullptr},
      // 6: end a friendship
      {"deleteTitle.png", [](FriendPromptUI& p) { p.addText("你确定要和他/她断绝关系吗？", kContentSize.height / 2.0f); },
       nullptr, toTarget<ReqDelFriendMessage>, S::ThenRest, nullptr, nullptr, nullptr, nullptr},
      // 7: expel a guild member
      {"deleteGangTitle.png", [](FriendPromptUI& p) { p.addText("你确定要踢出该成员吗？", kContentSize.height / 2.0f); },
       nullptr, toTarget<ReqExitMessage>, S::Plain, nullptr, nullptr, nullptr, nullptr},
      // 8: the token
      {"lingpaiTitle.png",
       [](FriendPromptUI& p) {
         p.addBoxText("令牌可增加武学资质，在[比武切磋][兑换商店]内兑换。当令牌在背包物品栏内，点击可穿戴",
                      Size(580.0f, 150.0f), false);
         p.hideSideButtons("确 定");
       },
       nullptr, nullptr, S::Nothing, nullptr, nullptr, nullptr, nullptr},
      // 9: save the battle partners; a copy goes, so that after a refusal the same choice can be
      // saved again
      {"saveBuzhenTit.png", [](FriendPromptUI& p) { p.addText("确定要保存该阵容出战吗？", kContentSize.height / 2.0f); },
       nullptr,
       [](const FriendPromptUI& p) -> std::unique_ptr<Message> {
         // Without a partner list the request is null, and confirm then stops before anything is
         // sent.
         if (p.m_Partners == nullptr) return nullptr;
         return p.m_Partners->clone();
       },
       S::Wait, [](const FriendPromptUI&) { return AwaitedAnswer().success(51); }, nullptr, &FriendPromptUI::m_SavePartners, nullptr},
      // 10: ten more backpack places
      {"addPackageTit.png",
       [](FriendPromptUI& p) {
         // Each purchase adds ten places up to 200, and the division drops the remainder: with a
         // count of 150 five purchases remain, with 195 none. At zero the layout hides the confirm
         // button, so the request can't be sent from here.
         const int remaining = (200 - EquipManager::getBagCount()) / 10;
         if (remaining != 0) {
           p.m_ShownPrice = 150;
           p.addBoxText("购买一次增加10格背包空间，花费150元宝，剩余购买次数" + std::to_string(remaining) + "次", wideBox(),
                        false);
         } else {
           p.addBoxText("剩余购买次数为0", wideBox(), false);
           p.hideSideButtons("确  定");
         }
         // The purchase is sent without a wait, so this handler is what notices its success: the
         // capacity attribute changing brings the tip and closes the popup. It holds the popup by
         // plain reference and so must not outlive it.
         p.registerMsgHandle(MessageHandle(
             ResAttbuteMessage::_ID,
             [&p](Message* message) {
               auto* change = dynamic_cast<ResAttbuteMessage*>(message);
               if (change == nullptr || change->attrId != AttributeId::EquipBagCapacityChange) return;
               MessageTip::ShowNotice("购买成功，背包空间提升了");
               p.closeLayer();
             },
             p.uniqueKey("maxBackpackGridNum")));
       },
       nullptr, [](const FriendPromptUI&) -> std::unique_ptr<Message> { return std::make_unique<ReqExpansionBackMessage>(); },
       S::Plain, nullptr, nullptr, nullptr, nullptr},
      // 11: refresh the market's goods
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         p.m_ShownPrice = MarketManger::getRefreshCost();
         p.addBoxText("你是否花费" + std::to_string(p.m_ShownPrice) + "元宝刷新商品列表？", wideBox(), false);
       },
       [](const FriendPromptUI& p) { return shortOfIngots(p.m_ShownPrice, "元宝不足"); },
       [](const FriendPromptUI&) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqRefreshGoodsMessage>();
         // The same request type serves two shops: kind 1 here is answered by ResSellGoodsMessage,
         // kind 2 in mode 17 by ResExchangeGoodsMessage. Kind and awaited answer must be kept in
         // step.
         request->shopKind = 1;
         return request;
       },
       S::Purchase, [](const FriendPromptUI&) { return AwaitedAnswer().answer(ResSellGoodsMessage::_ID); },
       [](const FriendPromptUI& p) { return onePurchase("商品刷新", p.m_ShownPrice); }, nullptr, nullptr},
      // 12: buy every market good
      {"tishiTitle.png", [](FriendPromptUI& p) { p.addBoxText("你确定要全部购买道具吗?", wideBox(), true); },
       [](const FriendPromptUI&) -> std::string {
         // Goods are priced in two currencies, so each total is checked against its own balance,
         // ingots first. Goods at 30 and 50 ingots and one at 2000 silver need 80 ingots and 2000
         // silver; with 70 ingots the ingot tip appears, whatever the silver.
         int64_t ingotTotal = 0;
         int64_t silverTotal = 0;
         MarketManger::foreach([&ingotTotal, &silverTotal](SellGoods* goods) {
           if (goods->priceType == 1) ingotTotal += goods->price;
           if (goods->priceType == 2) silverTotal += goods->price;
         });
         if (ingots() < ingotTotal) return "元宝不足";
         return shortOfSilver(silverTotal);
       },
       [](const FriendPromptUI&) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqShopGoodsMessage>();
         request->slot = 0;
         return request;
       },
       S::Purchase, [](const FriendPromptUI&) { return AwaitedAnswer().code(10301); },
       // The names are read before the goods are emptied.
       [](const FriendPromptUI&) {
         std::vector<Purchase> purchases;
         MarketManger::foreach([&purchases](SellGoods* goods) {
           // Goods paid in silver are left out, so the report contains ingot purchases alone. The
           // name is looked for among the equipment first and among the props if no row is found
           // there.
           if (goods->priceType != 1) return;
           platform::Dictionary* row = EquipManager::getBaseData(goods->itemId);
           if (row == nullptr) row = PropsManager::getBaseData(goods->itemId);
           purchases.push_back({configText(row, "name"), goods->price});
         });
         return purchases;
       },
       nullptr, [] { MarketManger::clearSellGoods(); }},
      // 13: a paid forging refresh
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         p.m_ShownPrice = 20;
         p.addBoxText("今日免费刷新次数已经用完，再度刷新需要消耗20元宝。", wideBox(), false);
       },
       [](const FriendPromptUI& p) { return shortOfIngots(p.m_ShownPrice, "元宝不足"); },
       [](const FriendPromptUI&) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqForgeEquipMessage>();
         request->op = 1;
         return request;
       },
       S::Purchase, [](const FriendPromptUI&) { return AwaitedAnswer().answer(ResEverydayEquipMessage::_ID); },
       [](const FriendPromptUI& p) { return onePurchase("装备打造刷新购买次数", p.m_ShownPrice); }, nullptr, nullptr},
      challenge(), challenge(), challenge(),
      // 17: refresh the contest exchange shop
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         p.m_ShownPrice = 50;
         p.addBoxText("需要消耗50元宝，是否继续？", wideBox(), true);
       },
       nullptr,
       [](const FriendPromptUI&) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqRefreshGoodsMessage>();
         request->shopKind = 2;
         return request;
       },
       S::QuietPurchase, [](const FriendPromptUI&) { return AwaitedAnswer().answer(ResExchangeGoodsMessage::_ID); },
       [](const FriendPromptUI& p) { return onePurchase("比武切磋兑换刷新", p.m_ShownPrice); }, nullptr, nullptr},
      // 18: rename with a rename item
      {"useTitle.png",
       [](FriendPromptUI& p) {
         // The rename shares the name field with mode 2, but its text is also checked by
         // renameRefusal before the item is used.
         p.addInputField();
         NodeTool::addLabel(NodeTool::kSystemFont, "(使用后重新登录可刷新数据)", kTextColor, 22, Vec2(1.0f, 0.0f),
                            Vec2(kContentSize.width, 0.0f), p.m_Content);
       },
       [](const FriendPromptUI& p) { return renameRefusal(p.m_EditBox != nullptr ? p.m_EditBox->getText() : std::string()); },
       [](const FriendPromptUI& p) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqUseGoodsMessage>();
         // For this mode create's value argument carries the id of the item to use, and the new
         // name travels as the request's text.
         request->itemId = p.m_Value;
         request->text = p.m_EditBox != nullptr ? p.m_EditBox->getText() : std::string();
         return request;
       },
       S::Plain, nullptr, nullptr, nullptr, nullptr},
      // 19: the mine's demon king again
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         // The price and the text are worked out separately from m_Int3. With 3 earlier challenges
         // the price is 30000000 and the text says 3000万, which is the same sum, as 万 stands for
         // 10000. The widening to 64 bits comes before the multiplication, so the product doesn't
         // overflow an int.
         p.m_ShownPrice = demonKingPrice(p.m_Int3);
         p.addBoxText("再次挑战妖王需要消耗银两" + std::to_string(static_cast<int64_t>(p.m_Int3) * 1000) + "万", wideBox(),
                      true);
       },
       [](const FriendPromptUI& p) { return shortOfSilver(p.m_ShownPrice); },
       [](const FriendPromptUI& p) -> std::unique_ptr<Message> {
         auto request = std::make_unique<ReqFightYaoWangMessage>();
         request->mineId = p.m_Int1;
         request->kingId = p.m_Int2;
         return request;
       },
       S::Wait, [](const FriendPromptUI&) { return AwaitedAnswer().answer(ResYWFightResultMessage::_ID); }, nullptr, &FriendPromptUI::m_Fight,
       nullptr},
      // 20: the world boss again
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         // With m_Int4 at -2 the price is 3 * 1000000 and the text shows 3 * 100 = 300万, the same
         // amount in units of 10000.
         p.m_ShownPrice = worldBossPrice(p.m_Int4);
         p.addBoxText("再次挑战妖王需要消耗银两" + std::to_string((std::llabs(static_cast<int64_t>(p.m_Int4)) + 1) * 100) +
                          "万",
                      wideBox(), true);
       },
       [](const FriendPromptUI& p) { return shortOfSilver(p.m_ShownPrice); },
       [](const FriendPromptUI&) -> std::unique_ptr<Message> { return std::make_unique<ReqAttackWorldBossMessage>(); },
       S::Wait, [](const FriendPromptUI&) { return AwaitedAnswer().answer(ResWorldBossResultMessage::_ID); }, nullptr, &FriendPromptUI::m_Fight,
       nullptr},
      // 21: one more formation-art place
      {"tishiTitle.png",
       [](FriendPromptUI& p) {
         const ArtPlaceRow row = artPlaceRow();
         const int64_t places = BrightSummitManager::getLearnSpace();
         if (places < row.most) {
           // The price climbs by one step for each place beyond eight. With a base of 100 and a
           // step of 20, for example, a player who has 10 places would pay 100 + 20 * 2 = 140.
           p.m_ShownPrice = row.base + row.step * (places - 8);
           p.addBoxText("确认使用" + std::to_string(p.m_ShownPrice) + "元宝增加一个奇门遁甲容量吗？", wideBox(), false);
         } else {
           p.addBoxText("已达到最大容量了", wideBox(), false);
           p.hideSideButtons("确  定");
         }
         // Code 95 is handled here because onSucceed ignores codes it doesn't list. Other success
         // messages reach this handler too, so the tag is checked before the popup is closed.
         p.registerMsgHandle(MessageHandle(
             ResSucceedMessage::_ID,
             [&p](Message* message) {
               auto* answer = dynamic_cast<ResSucceedMessage*>(message);
               if (answer == nullptr || answer->tag != 95) return;
               MessageTip::ShowNotice("购买成功，奇门遁甲容量提升了");
               p.closeLayer();
             },
             p.uniqueKey("maxQMDJSpace")));
       },
       nullptr,
       [](const FriendPromptUI&) -> std::unique_ptr<Message> { return std::make_unique<ReqBuyZhenFaLimitMessage>(); },
       S::Plain, nullptr, nullptr, nullptr, nullptr},
  };
  // This guards the number of rows, not their order. Rows are found by position, so one inserted
  // in the middle would shift each later mode to the wrong row.
  static_assert(sizeof(modes) / sizeof(modes[0]) == kModeCount, "one row per mode");
  return modes[mode - 1];
}

bool FriendPromptUI::buildContent() {
  // The order matters: layouts add their texts to m_Content, and some hide the buttons that
  // addButtons has made. A false result here makes init fail, and create then returns null.
  m_Content = NodeTool::addNode(kContentSize, Vec2(0.5f, 0.0f), Vec2(m_Size.width / 2.0f, kContentBottom), nullptr);
  if (m_Content == nullptr) return false;
  addChild(m_Content, true);
  addButtons();
  modeOf(m_Mode).layout(*this);
  return true;
}

// ---- on screen

void FriendPromptUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); },
                                  uniqueKey("onReqFriend")));
}

void FriendPromptUI::onSucceed(Message* message) {
  auto* answer = dynamic_cast<ResSucceedMessage*>(message);
  // Success messages are broadcast by type, so one may come while this popup isn't showing; it is
  // then left alone.
  if (answer == nullptr || !m_IsShowing) return;
  // closeLayer may drop the last other reference to the popup, so this one keeps it alive until
  // the handler returns.
  platform::RefPtr<FriendPromptUI> self(this);
  if (answer->tag == kRenamed) {
    // Without a name field this popup did not ask for the rename, so it neither touches the
    // player's name nor closes.
    if (m_EditBox == nullptr) return;
    // The new name is taken from the field, not from the answer, and must be read before the popup
    // is closed.
    if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) player->name = m_EditBox->getText();
    closeLayer();
    MessageTip::ShowNotice("改名成功");
    return;
  }
  for (const Success& success : kSuccesses) {
    if (success.code != answer->tag) continue;
    if (success.tipText != nullptr) MessageTip::ShowNotice(success.tipText);
    // The flag is set before closeLayer, so it is already in place while the closing runs.
    if (success.setsResult) m_ClosedByAction = true;
    closeLayer();
    return;
  }
}

void FriendPromptUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  platform::RefPtr<FriendPromptUI> self(this);
  SoundHelper::playBtnEffect();
  // Cancel, close and middle all close the popup; no request is sent on these paths. The local
  // reference above keeps m_Mode readable for the mode 3 check that follows the closing.
  if (tag == CLOSE_TAG || tag == CANCEL_TAG || tag == MIDDLE_TAG) closeLayer();
  if (tag == CONFIRM_TAG) confirm();
  // In mode 3 the middle button leads on to the battle partners popup, opened after this one has
  // been told to close.
  if (tag == MIDDLE_TAG && m_Mode == 3) {
    if (FriendBattleUI* partners = FriendBattleUI::create()) {
      partners->show();
      partners->m_CloseCallback = [](bool) {};
    }
  }
}

// Keeps a quick second tap from sending the same request again in the modes that send without
// waiting for an answer. The button comes back after the delay whether or not the server has
// answered, so a refused request can be tried again.
void FriendPromptUI::disableConfirm() {
  platform::ControlButton* button = getButton(CONFIRM_TAG);
  if (button == nullptr) return;
  button->setEnabled(false);
  scheduleOnce(
      [this](float) {
        // The button is looked up again by tag when the time is up, instead of keeping a pointer
        // to it across the delay.
        if (platform::ControlButton* again = getButton(CONFIRM_TAG)) again->setEnabled(true);
      },
      REENABLE_SECONDS, kReenableKey);
}

bool FriendPromptUI::sendPurchase(std::unique_ptr<Message> request, const Mode& mode) {
  // The popup closes at once: the wait and its report outlive it, and the report goes only with
  // this purchase's own answer.
  PendingRequest purchase;
  purchase.setSpinner(mode.sending == Mode::Sending::Purchase);
  // The list is read before sending because the popup closes and, in mode 12, the goods are
  // emptied right after. The callback holds its own copy and never touches the popup, which may be
  // gone when the answer comes.
  const std::vector<Purchase> purchases = mode.report(*this);
  const bool sent = purchase.send(std::move(request), mode.answer(*this), {},
                                  [purchases](PendingRequest::Outcome outcome, Message*) {
                                    if (outcome == PendingRequest::Outcome::Answered) report(purchases);
                                  });
  // If the request couldn't be sent, the popup stays open for another try, and the false result
  // keeps confirm from running afterSent.
  if (sent) closeLayer();
  return sent;
}

// Check first, then build, then send: a refusal shows its tip and leaves the popup open, with no
// request made. Rows without a request, such as modes 4 and 8, end here without effect.
void FriendPromptUI::confirm() {
  const Mode& mode = modeOf(m_Mode);
  if (mode.refusal != nullptr) {
    const std::string refusal = mode.refusal(*this);
    if (!refusal.empty()) {
      MessageTip::ShowNotice(refusal);
      return;
    }
  }
  if (mode.request == nullptr) return;
  std::unique_ptr<Message> request = mode.request(*this);
  if (request == nullptr) return;
  switch (mode.sending) {
    case Mode::Sending::Nothing:
      break;
    case Mode::Sending::Plain:
      PendingRequest::sendWithoutWait(std::move(request));
      break;
    case Mode::Sending::ThenRest:
      PendingRequest::sendWithoutWait(std::move(request));
      disableConfirm();
      break;
    case Mode::Sending::Purchase:
    case Mode::Sending::QuietPurchase:
      // afterSent runs only if the request really left. For mode 12 this means the market's goods
      // are cleared after a successful send and are kept when sending fails. Reading the row after
      // the popup has closed is fine, because the table is static.
      if (sendPurchase(std::move(request), mode) && mode.afterSent != nullptr) mode.afterSent();
      break;
    case Mode::Sending::Wait:
      (this->*mode.waiter).send(std::move(request), mode.answer(*this));
      break;
  }
}

void FriendPromptUI::onExit() {
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images10.pvr.ccz");
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images27.pvr.ccz");
  // PopUI's exit removes "onReqFriend", "maxBackpackGridNum" and "maxQMDJSpace".
  PopUI::onExit();
}
