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
const Size kContentSize(600.0f, 210.0f);
constexpr float kContentBottom = 176.0f;

const char* const kTitles[] = {
    "kuochongTitle.png", "tianjiaTitle.png", "guyongTitle.png",  "huhuiTitle.png",   "zengliTitle.png",
    "deleteTitle.png",   "deleteGangTitle.png", "lingpaiTitle.png", "saveBuzhenTit.png", "addPackageTit.png",
    "tishiTitle.png",    "tishiTitle.png",   "tishiTitle.png",   "tishiTitle.png",   "tishiTitle.png",
    "tishiTitle.png",    "tishiTitle.png",   "useTitle.png",     "tishiTitle.png",   "tishiTitle.png",
    "tishiTitle.png",
};

void tip(const char* text) { MessageTip::Show(text, MessageTip::NOTICE_COLOR, 1.0f); }

int64_t silver() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}

int64_t ingots() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

int64_t playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

bool send(std::unique_ptr<Message> request) { return PendingRequest::sendWithoutWait(std::move(request)); }

// The bought-counter attribute and the challenge-counter attribute of modes 14 to 16, and the kind
// of ReqBuyNumberMessage.
struct ChallengeRow {
  int16_t bought;
  int16_t left;
  int8_t kind;
  const char* item;
};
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

void report(const std::vector<Purchase>& purchases) {
  for (const Purchase& p : purchases) umeng::MobClickCpp::buy(p.item, 1, static_cast<double>(p.price));
}

// What a confirmed purchase of `mode` reports once the server confirms it.
std::vector<Purchase> purchasesOf(int mode, int64_t shownPrice) {
  std::vector<Purchase> purchases;
  if (mode == 12) {
    MarketManger::foreach([&purchases](SellGoods* goods) {
      if (goods->priceType != 1) return;
      platform::Dictionary* row = EquipManager::getBaseData(goods->itemId);
      if (row == nullptr) row = PropsManager::getBaseData(goods->itemId);
      purchases.push_back({configText(row, "name"), goods->price});
    });
  } else if (const ChallengeRow* row = challengeRow(mode)) {
    purchases.push_back({row->item, shownPrice});
  } else if (mode == 11) {
    purchases.push_back({"商品刷新", shownPrice});
  } else if (mode == 13) {
    purchases.push_back({"装备打造刷新购买次数", shownPrice});
  } else if (mode == 17) {
    purchases.push_back({"比武切磋兑换刷新", shownPrice});
  }
  return purchases;
}

// The answer that confirms a purchase of `mode`.
AwaitedAnswer purchaseAnswerOf(int mode) {
  AwaitedAnswer awaited;
  if (const ChallengeRow* row = challengeRow(mode)) {
    const int16_t bought = row->bought;
    const int16_t left = row->left;
    return awaited.answer(ResAttbuteMessage::_ID, [bought, left](const Message& message) {
      const auto* change = dynamic_cast<const ResAttbuteMessage*>(&message);
      return change != nullptr && (change->attrId == bought || change->attrId == left);
    });
  }
  switch (mode) {
    case 11: return awaited.answer(ResSellGoodsMessage::_ID);
    case 12: return awaited.code(10301);
    case 13: return awaited.answer(ResEverydayEquipMessage::_ID);
    case 17: return awaited.answer(ResExchangeGoodsMessage::_ID);
    default: return awaited;
  }
}

// Mode 21's row "6" of the data table: base price, step, most places.
struct ArtPlaceRow {
  int64_t base = 0;
  int64_t step = 0;
  int64_t most = 0;
};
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
  if (i + length > text.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xC0) != 0x80) return false;
    out = (out << 6) | (byte & 0x3F);
  }
  i += length;
  return true;
}

// ASCII letters and digits and the ideographs U+4E00 to U+9FFF, at least one.
bool isPlainName(const std::string& text) {
  if (text.empty()) return false;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    if (!nextCodePoint(text, i, c)) return false;
    const bool ascii = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    if (!ascii && !(c >= 0x4E00 && c <= 0x9FFF)) return false;
  }
  return true;
}

}  // namespace

// ---- rules

int64_t FriendPromptUI::friendCapPrice(int64_t expansionsBought) { return (expansionsBought + 1) * 100; }

int64_t FriendPromptUI::hirePrice(int64_t targetLevel, int64_t playerLevel) {
  if (targetLevel > playerLevel) return targetLevel * 1500 + (targetLevel - playerLevel) * 15000;
  return targetLevel * 1500;
}

int32_t FriendPromptUI::challengePrice(int64_t purchasesMade) {
  static const int32_t prices[] = {10, 30, 50, 70, 100, 150, 200};
  if (purchasesMade < 0) return prices[0];
  if (purchasesMade >= 6) return 200;
  return prices[purchasesMade];
}

int64_t FriendPromptUI::demonKingPrice(int64_t earlierChallenges) { return earlierChallenges * 10000000LL; }

int64_t FriendPromptUI::worldBossPrice(int64_t remaining) { return (std::llabs(remaining) + 1) * 1000000LL; }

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
  if (mode < 1 || mode > 21) {
    platform::log("FriendPromptUI::create: no mode %d", mode);
    return nullptr;
  }
  auto* popup = new (std::nothrow) FriendPromptUI();
  if (popup == nullptr) return nullptr;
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
  if (m_Mode < 1 || m_Mode > 21) return nullptr;
  return platform::Sprite::createWithSpriteFrameName(kTitles[m_Mode - 1]);
}

platform::ControlButton* FriendPromptUI::getButton(int tag) const {
  if (tag == CLOSE_TAG) return m_CloseButton;
  return dynamic_cast<platform::ControlButton*>(getChildByTag(tag));
}

bool FriendPromptUI::init() {
  platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images10.plist");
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

void FriendPromptUI::hideSideButtons(const char* middleCaption) {
  if (middleCaption != nullptr && std::string(middleCaption) != "查看上阵") {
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

void FriendPromptUI::addInputField() {
  platform::Scale9Sprite* frame =
      platform::Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", Rect(25, 25, 1, 1));
  if (frame == nullptr) return;
  m_EditBox = platform::EditBox::create(Size(530.0f, 65.0f), frame);
  if (m_EditBox == nullptr) return;
  m_EditBox->setMaxLength(20);
  m_EditBox->setPlaceHolder("请输入角色名");
  m_EditBox->setFontSize(25.0f);
  m_EditBox->setFontColor(platform::Color3B(97, 97, 97));
  m_EditBox->setPlaceholderFontColor(platform::Color3B(97, 97, 97));
  m_EditBox->setPosition(Vec2(kContentSize.width / 2.0f, kContentSize.height / 2.0f));
  m_Content->addChild(m_EditBox);
}

bool FriendPromptUI::buildContent() {
  m_Content = NodeTool::addNode(kContentSize, Vec2(0.5f, 0.0f), Vec2(m_Size.width / 2.0f, kContentBottom), nullptr);
  if (m_Content == nullptr) return false;
  addChild(m_Content, true);
  addButtons();

  const float middle = kContentSize.height / 2.0f;
  const Size wide(kContentSize.width - 90.0f, kContentSize.height - 50.0f);
  switch (m_Mode) {
    case 1:
      m_ShownPrice = friendCapPrice(PlayerManager::getAttribute(AttributeId::FriendExpansionsBought));
      addPriceLine("花费", "imgMainSceneGoldIngot.png", "×" + std::to_string(m_ShownPrice) + "，增加一个好友上限",
                   middle + 25.0f);
      addText("确定购买？", middle - 25.0f);
      break;
    case 2:
      addInputField();
      break;
    case 3:
      m_ShownPrice = hirePrice(m_TargetLevel, playerLevel());
      addPriceLine("雇佣该玩家需要花费", "imgMainSceneSilverIngot.png", "×" + std::to_string(m_ShownPrice),
                   middle + 40.0f);
      addText("雇佣后今日可以随你出战", middle);
      addText("确定雇佣?", middle - 40.0f);
      hideSideButtons("查看上阵");
      break;
    case 4:
      addBoxText("充值后所有好友都将获得5%的元宝返利，以邮件形式自动发送。", Size(570.0f, 130.0f), true);
      hideSideButtons("我知道了");
      break;
    case 5:
      m_ShownPrice = 29999;
      addBoxText("您将花费29999银两，同时好友会收到一颗1级随机类型宝石，确定赠礼？", Size(570.0f, 130.0f), true);
      break;
    case 6:
      addText("你确定要和他/她断绝关系吗？", middle);
      break;
    case 7:
      addText("你确定要踢出该成员吗？", middle);
      break;
    case 8:
      addBoxText("令牌可增加武学资质，在[比武切磋][兑换商店]内兑换。当令牌在背包物品栏内，点击可穿戴",
                 Size(580.0f, 150.0f), false);
      hideSideButtons("确 定");
      break;
    case 9:
      addText("确定要保存该阵容出战吗？", middle);
      break;
    case 10: {
      const int remaining = (200 - EquipManager::getBagCount()) / 10;
      if (remaining != 0) {
        m_ShownPrice = 150;
        addBoxText("购买一次增加10格背包空间，花费150元宝，剩余购买次数" + std::to_string(remaining) + "次", wide, false);
      } else {
        addBoxText("剩余购买次数为0", wide, false);
        hideSideButtons("确  定");
      }
      registerMsgHandle(MessageHandle(
          ResAttbuteMessage::_ID,
          [this](Message* message) {
            auto* change = dynamic_cast<ResAttbuteMessage*>(message);
            if (change == nullptr || change->attrId != AttributeId::EquipBagCapacityChange) return;
            tip("购买成功，背包空间提升了");
            closeLayer();
          },
          uniqueKey("maxBackpackGridNum")));
      break;
    }
    case 11:
      m_ShownPrice = MarketManger::getRefreshCost();
      addBoxText("你是否花费" + std::to_string(m_ShownPrice) + "元宝刷新商品列表？", wide, false);
      break;
    case 12:
      addBoxText("你确定要全部购买道具吗?", wide, true);
      break;
    case 13:
      m_ShownPrice = 20;
      addBoxText("今日免费刷新次数已经用完，再度刷新需要消耗20元宝。", wide, false);
      break;
    case 14:
    case 15:
    case 16:
      m_ShownPrice = challengePrice(PlayerManager::getAttribute(challengeRow(m_Mode)->bought));
      addBoxText("购买一次挑战次数花费" + std::to_string(m_ShownPrice) + "元宝", wide, true);
      break;
    case 17:
      m_ShownPrice = 50;
      addBoxText("需要消耗50元宝，是否继续？", wide, true);
      break;
    case 18:
      addInputField();
      NodeTool::addLabel(NodeTool::kSystemFont, "(使用后重新登录可刷新数据)", kTextColor, 22, Vec2(1.0f, 0.0f),
                         Vec2(kContentSize.width, 0.0f), m_Content);
      break;
    case 19:
      m_ShownPrice = demonKingPrice(m_Int3);
      addBoxText("再次挑战妖王需要消耗银两" + std::to_string(static_cast<int64_t>(m_Int3) * 1000) + "万", wide, true);
      break;
    case 20:
      m_ShownPrice = worldBossPrice(m_Int4);
      addBoxText("再次挑战妖王需要消耗银两" + std::to_string((std::llabs(static_cast<int64_t>(m_Int4)) + 1) * 100) + "万",
                 wide, true);
      break;
    case 21: {
      const ArtPlaceRow row = artPlaceRow();
      const int64_t places = BrightSummitManager::getLearnSpace();
      if (places < row.most) {
        m_ShownPrice = row.base + row.step * (places - 8);
        addBoxText("确认使用" + std::to_string(m_ShownPrice) + "元宝增加一个奇门遁甲容量吗？", wide, false);
      } else {
        addBoxText("已达到最大容量了", wide, false);
        hideSideButtons("确  定");
      }
      registerMsgHandle(MessageHandle(
          ResSucceedMessage::_ID,
          [this](Message* message) {
            auto* answer = dynamic_cast<ResSucceedMessage*>(message);
            if (answer == nullptr || answer->tag != 95) return;
            tip("购买成功，奇门遁甲容量提升了");
            closeLayer();
          },
          uniqueKey("maxQMDJSpace")));
      break;
    }
    default:
      return false;
  }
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
  if (answer == nullptr || !m_IsShowing) return;
  platform::RefPtr<FriendPromptUI> self(this);
  switch (answer->tag) {
    case 10:
      closeLayer();
      break;
    case 46:
    case 53:
      m_ClosedByAction = true;
      closeLayer();
      break;
    case 49:
      tip("扩充好友上限成功");
      m_ClosedByAction = true;
      closeLayer();
      break;
    case 50:
      tip("雇佣玩家成功");
      m_ClosedByAction = true;
      closeLayer();
      break;
    case 51:
      tip("设置出战玩家成功");
      m_ClosedByAction = true;
      closeLayer();
      break;
    case 52:
      tip("赠送成功");
      m_ClosedByAction = true;
      closeLayer();
      break;
    case 68:
      if (m_EditBox != nullptr) {
        if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) player->name = m_EditBox->getText();
        closeLayer();
        tip("改名成功");
      }
      break;
    default:
      break;
  }
}

void FriendPromptUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  platform::RefPtr<FriendPromptUI> self(this);
  SoundHelper::playBtnEffect();
  if (tag == CLOSE_TAG || tag == CANCEL_TAG || tag == MIDDLE_TAG) closeLayer();
  if (tag == CONFIRM_TAG) confirm();
  if (tag == MIDDLE_TAG && m_Mode == 3) {
    if (FriendBattleUI* partners = FriendBattleUI::create()) {
      partners->show();
      partners->m_CloseCallback = [](bool) {};
    }
  }
}

void FriendPromptUI::disableConfirm() {
  platform::ControlButton* button = getButton(CONFIRM_TAG);
  if (button == nullptr) return;
  button->setEnabled(false);
  scheduleOnce(
      [this](float) {
        if (platform::ControlButton* again = getButton(CONFIRM_TAG)) again->setEnabled(true);
      },
      REENABLE_SECONDS, kReenableKey);
}

bool FriendPromptUI::sendPurchase(std::unique_ptr<Message> request, bool spinner) {
  // The popup closes at once: the wait and its report outlive it, and the report goes only with
  // this purchase's own answer.
  PendingRequest purchase;
  purchase.setSpinner(spinner);
  const std::vector<Purchase> purchases = purchasesOf(m_Mode, m_ShownPrice);
  const bool sent = purchase.send(std::move(request), purchaseAnswerOf(m_Mode), {},
                                  [purchases](PendingRequest::Outcome outcome, Message*) {
                                    if (outcome == PendingRequest::Outcome::Answered) report(purchases);
                                  });
  if (sent) closeLayer();
  return sent;
}

void FriendPromptUI::confirm() {
  switch (m_Mode) {
    case 1:
      if (ingots() < m_ShownPrice) {
        tip("操作失败，元宝不足");
        return;
      }
      send(std::make_unique<ReqExtensionFriendMessage>());
      disableConfirm();
      break;
    case 2: {
      auto request = std::make_unique<ReqApplyFriendByNameMessage>();
      request->name = m_EditBox != nullptr ? m_EditBox->getText() : std::string();
      send(std::move(request));
      disableConfirm();
      break;
    }
    case 3: {
      if (silver() < m_ShownPrice) {
        tip("银两不足");
        return;
      }
      auto request = std::make_unique<ReqHirePlayerMessage>();
      request->playerId = m_TargetId;
      send(std::move(request));
      disableConfirm();
      break;
    }
    case 5: {
      if (silver() < m_ShownPrice) {
        tip("银两不足");
        return;
      }
      auto request = std::make_unique<ReqSendPresentMessage>();
      request->playerId = m_TargetId;
      send(std::move(request));
      disableConfirm();
      break;
    }
    case 6: {
      auto request = std::make_unique<ReqDelFriendMessage>();
      request->playerId = m_TargetId;
      send(std::move(request));
      disableConfirm();
      break;
    }
    case 7: {
      auto request = std::make_unique<ReqExitMessage>();
      request->playerId = m_TargetId;
      send(std::move(request));
      break;
    }
    case 9:
      // A copy goes: after a refusal the same choice can be saved again.
      if (m_Partners != nullptr) m_SavePartners.send(m_Partners->clone(), AwaitedAnswer().success(51));
      break;
    case 10:
      send(std::make_unique<ReqExpansionBackMessage>());
      break;
    case 11: {
      if (ingots() < m_ShownPrice) {
        tip("元宝不足");
        return;
      }
      auto request = std::make_unique<ReqRefreshGoodsMessage>();
      request->shopKind = 1;
      sendPurchase(std::move(request), true);
      break;
    }
    case 12: {
      int64_t ingotTotal = 0;
      int64_t silverTotal = 0;
      MarketManger::foreach([&ingotTotal, &silverTotal](SellGoods* goods) {
        if (goods->priceType == 1) ingotTotal += goods->price;
        if (goods->priceType == 2) silverTotal += goods->price;
      });
      if (ingots() < ingotTotal) {
        tip("元宝不足");
        return;
      }
      if (silver() < silverTotal) {
        tip("银两不足");
        return;
      }
      // The names for the report are read before the goods are emptied.
      auto request = std::make_unique<ReqShopGoodsMessage>();
      request->slot = 0;
      if (sendPurchase(std::move(request), true)) MarketManger::clearSellGoods();
      break;
    }
    case 13: {
      if (ingots() < m_ShownPrice) {
        tip("元宝不足");
        return;
      }
      auto request = std::make_unique<ReqForgeEquipMessage>();
      request->op = 1;
      sendPurchase(std::move(request), true);
      break;
    }
    case 14:
    case 15:
    case 16: {
      auto request = std::make_unique<ReqBuyNumberMessage>();
      request->kind = challengeRow(m_Mode)->kind;
      sendPurchase(std::move(request), true);
      break;
    }
    case 17: {
      auto request = std::make_unique<ReqRefreshGoodsMessage>();
      request->shopKind = 2;
      sendPurchase(std::move(request), false);
      break;
    }
    case 18: {
      const std::string name = m_EditBox != nullptr ? m_EditBox->getText() : std::string();
      const std::string refusal = renameRefusal(name);
      if (!refusal.empty()) {
        MessageTip::Show(refusal, MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      auto request = std::make_unique<ReqUseGoodsMessage>();
      request->itemId = m_Value;
      request->text = name;
      send(std::move(request));
      break;
    }
    case 19: {
      if (silver() < m_ShownPrice) {
        tip("银两不足");
        return;
      }
      auto request = std::make_unique<ReqFightYaoWangMessage>();
      request->mineId = m_Int1;
      request->kingId = m_Int2;
      m_Fight.send(std::move(request), AwaitedAnswer().answer(ResYWFightResultMessage::_ID));
      break;
    }
    case 20:
      if (silver() < m_ShownPrice) {
        tip("银两不足");
        return;
      }
      m_Fight.send(std::make_unique<ReqAttackWorldBossMessage>(), AwaitedAnswer().answer(ResWorldBossResultMessage::_ID));
      break;
    case 21:
      send(std::make_unique<ReqBuyZhenFaLimitMessage>());
      break;
    default:
      break;
  }
}


void FriendPromptUI::onExit() {
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images10.pvr.ccz");
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images27.pvr.ccz");
  // PopUI's exit removes "onReqFriend", "maxBackpackGridNum" and "maxQMDJSpace".
  PopUI::onExit();
}
