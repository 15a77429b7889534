/*
 * Shows a popup with one edit box and sends its text as the request that belongs to the popup's
 * mode. A table row per mode supplies the title, board height, refusal texts, length limit and the
 * tag expected in the answer. The create overloads store mode and target before init builds the
 * controls; confirm then checks the text, sends it and remembers it in m_SentText with m_Waiting
 * set. While that flag is set, a success answer with the right tag applies the text or shows a tip
 * and closes the popup.
 */
#include "uikit/TextInputUI.h"

#include <memory>
#include <utility>

#include "core/GlobalData.h"
#include "character/model/PlayerManager.h"
#include "guild/model/GangManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/TeamMessages.h"
#include "social/model/TeamManager.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using platform::Color4B;
using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

const char* const kCostFont = "DroidSansFallback";
const Color4B kCostColor(78, 42, 27, 255);
const char* const kNoGuildKey = "TextInputUI.noGuild";

// What differs between modes as plain data. The limit counts UTF-16 units, not bytes, and
// successTag is compared with the tag of the server's answer.
struct ModeRow {
  const char* title;
  float boardHeight;
  int32_t successTag;
  const char* empty;
  const char* tooLong;
  int limit;
};

// Rows are found by position, so their order must follow the mode numbers: mode 2 reads rows[1],
// with limit 30 and tag 35. Modes outside 1 to 5 give null, which callers have to test for.
const ModeRow* modeRow(int mode) {
  static const ModeRow rows[] = {
      {"gangNoticeTitle.png", 540.0f, 17, "公告内容不能为空!", "公告内容不能超过130字!", 130},
      {"teamMessageTitle.png", 540.0f, 35, "留言内容不能为空!", "内容不能超过30字!", 30},
      {"oneMessageTitle.png", 540.0f, 44, "留言内容不能为空!", "留言内容不能超过50个字符!", 50},
      {"gangEmailTitle.png", 560.0f, 58, "邮件内容不能为空!", "邮件内容不能超过50个字符!", 50},
      {"oneMessageTitle.png", 540.0f, 44, "留言内容不能为空!", "留言内容不能超过50个字符!", 50},
  };
  if (mode < 1 || mode > 5) return nullptr;
  return &rows[mode - 1];
}

int64_t ownPlayerId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->playerId : 0;
}

// Sends the request; false (and the request destroyed) when the link refused it.
bool send(std::unique_ptr<Message> request) {
  // A zero result means only that the link took the request; the server's verdict comes later, in
  // onSucceed or onFailed.
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request), false) != 0) {
    platform::log("TextInputUI: the link is down, nothing sent");
    return false;
  }
  return true;
}

}  // namespace

// ---- creation

TextInputUI* TextInputUI::create(int mode, void* target) {
  if (mode < MODE_GANG_NOTICE || mode > MODE_GANG_MAIL) {
    platform::log("TextInputUI::create: mode %d takes no record", mode);
    return nullptr;
  }
  // The untyped pointer is read in MODE_PLAYER_MESSAGE alone, where it must point to an
  // OtherPlayerInfo because the cast checks nothing. Only the id is copied, so the record need not
  // outlive this call. A null record still gives a popup; confirm refuses to send from it.
  const auto* record = mode == MODE_PLAYER_MESSAGE ? static_cast<const OtherPlayerInfo*>(target) : nullptr;
  return build(mode, record != nullptr, record != nullptr ? record->playerId : 0);
}

TextInputUI* TextInputUI::create(int mode, long long targetId) {
  if (mode != MODE_MAIL_REPLY) {
    platform::log("TextInputUI::create: mode %d takes no player id", mode);
    return nullptr;
  }
  return build(mode, targetId != 0, targetId);
}

TextInputUI* TextInputUI::build(int mode, bool hasTarget, int64_t targetId) {
  auto* popup = new (std::nothrow) TextInputUI();
  if (popup == nullptr) return nullptr;
  // These fields have to be set before init, which rejects a mode without a table row and builds a
  // different layout for different modes.
  popup->m_Mode = mode;
  popup->m_HasTarget = hasTarget;
  popup->m_TargetId = targetId;
  if (!popup->init()) {
    platform::log("TextInputUI::create: set-up failed for mode %d", mode);
    popup->release();
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

int TextInputUI::textLimit(int mode) {
  const ModeRow* row = modeRow(mode);
  return row != nullptr ? row->limit : 0;
}

// Counts the UTF-16 units the UTF-8 text would take. One ASCII letter, one three-byte Chinese
// character and one four-byte character make 8 bytes and count as 1 + 1 + 2 = 4. A byte that fits
// no valid sequence counts as one unit, so malformed text still gets a length and the loop still
// advances.
size_t TextInputUI::utf16Length(const std::string& text) {
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else if (lead >= 0xE0) {
      // Bytes 0xF5 to 0xFF land in this branch too; they cannot start a character, so they keep
      // length 1.
      length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
      length = 2;
    }
    // The size test comes first so that the loop below cannot read past the end. A text cut off
    // after E4 B8 claims three bytes but has two, so each is counted alone, giving 2.
    bool valid = length > 1 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is examined again as a
    // possible start.
    if (!valid) length = 1;
    // A character beyond the basic plane is a surrogate pair.
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

// ---- the popup's parts

Size TextInputUI::getSize() {
  const ModeRow* row = modeRow(m_Mode);
  return row != nullptr ? Size(690.0f, row->boardHeight) : Size::ZERO;
}

platform::Node* TextInputUI::getBackground() {
  return NodeTool::createCentredPopupBoard();
}

platform::Node* TextInputUI::getTitle() {
  const ModeRow* row = modeRow(m_Mode);
  return row != nullptr ? platform::Sprite::createWithSpriteFrameName(row->title) : nullptr;
}

bool TextInputUI::init() {
  if (modeRow(m_Mode) == nullptr) return false;
  if (!PopUI::init()) return false;
  return buildContent();
}

bool TextInputUI::buildContent() {
  const float w = m_Size.width;
  const float h = m_Size.height;

  // Both buttons share one handler, which tells them apart by tag, so each needs its tag set.
  auto bind = [this](platform::ControlButton* button) {
    button->addTargetWithActionForControlEvents(
        this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
        platform::Control::EventType::TOUCH_UP_INSIDE);
  };

  platform::ControlButton* close = NodeTool::addBtn(nullptr, "imgBtnClose1.png", Size(80.0f, 80.0f),
                                                    Vec2(0.5f, 0.5f), Vec2(w - 17.0f, h - 19.0f), nullptr);
  if (close == nullptr) return false;
  close->setTag(CLOSE_TAG);
  bind(close);
  addChild(close, true);

  platform::Scale9Sprite* box = platform::Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", Rect(25, 25, 1, 1));
  if (box == nullptr) {
    platform::log("TextInputUI: no frame \"imgHookBox03.png\"");
    return false;
  }
  box->setPreferredSize(Size(530.0f, 135.0f));
  m_EditBox = platform::EditBox::create(Size(530.0f, 50.0f), box);
  if (m_EditBox == nullptr) return false;
  m_EditBox->setInputMode(platform::EditBox::InputMode::ANY);
  m_EditBox->setFontColor(platform::Color3B::WHITE);
  m_EditBox->setFontSize(30.0f);
  // This limit stays in force for the player message, mail reply and guild mail, whose cases below
  // set none of their own; it matches the 50 in their table rows.
  m_EditBox->setMaxLength(50);
  m_EditBox->setPlaceholderFontColor(platform::Color3B(97, 97, 97));

  platform::Label* caption = platform::Label::createWithTTF(m_Mode == MODE_GANG_MAIL ? "一键发送" : "保\t存",
                                                            "fonts/SIMLI.TTF", 30.0f);
  caption->enableOutline(Color4B(23, 57, 125, 255), 3);
  platform::ControlButton* save = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(189.0f, 70.0f),
                                                   Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 82.0f), nullptr);
  if (save == nullptr) return false;
  save->setTag(CONFIRM_TAG);
  bind(save);
  addChild(save, true);

  // These three modes carry a cost line above the edit box and so get taller panels.
  const bool message = m_Mode == MODE_PLAYER_MESSAGE || m_Mode == MODE_MAIL_REPLY || m_Mode == MODE_GANG_MAIL;
  const float outerY = (m_Mode == MODE_GANG_NOTICE || m_Mode == MODE_GANG_MAIL) ? 150.0f : 146.0f;
  const Size outerSize(620.0f, message ? 290.0f : 280.0f);
  const Size innerSize(600.0f, message ? 256.0f : 240.0f);
  const Rect innerInsets = m_Mode == MODE_GANG_MAIL ? Rect(40, 40, 1, 1) : Rect::ZERO;

  platform::Scale9Sprite* outer =
      NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, outerSize, Vec2(0.5f, 0.0f), Vec2(w / 2.0f, outerY), nullptr);
  if (outer == nullptr) return false;
  addChild(outer, true);
  platform::Scale9Sprite* inner =
      NodeTool::addScale9Sprite("imgBg34.png", innerInsets, innerSize, Vec2(0.5f, 0.5f),
                                Vec2(outerSize.width / 2.0f, outerSize.height / 2.0f), outer);
  if (inner == nullptr) return false;

  switch (m_Mode) {
    case MODE_GANG_NOTICE: {
      // Replaces the height of 50 given at creation, so that the box fills its 135-high
      // background.
      m_EditBox->setContentSize(Size(530.0f, 135.0f));
      m_EditBox->setPosition(Vec2(innerSize.width / 2.0f, innerSize.height / 2.0f));
      m_EditBox->setPlaceHolder("请编辑帮派公告");
      // The box accepts more than the 130 units of the table row, so an over-long notice can be
      // typed and it is confirm that turns it down.
      m_EditBox->setMaxLength(300);
      if (const GangBean* gang = GangManager::getMyGang()) m_EditBox->setText(gang->notice);
      break;
    }
    case MODE_TEAM_MESSAGE:
      m_EditBox->setContentSize(Size(530.0f, 135.0f));
      m_EditBox->setPosition(Vec2(innerSize.width / 2.0f, innerSize.height / 2.0f));
      m_EditBox->setPlaceHolder("请编辑组队留言");
      m_EditBox->setMaxLength(30);
      break;
    case MODE_PLAYER_MESSAGE:
    case MODE_MAIL_REPLY:
      m_EditBox->setContentSize(Size(555.0f, 148.0f));
      m_EditBox->setPosition(Vec2(innerSize.width / 2.0f, 97.0f));
      m_EditBox->setPlaceHolder("请编辑留言");
      m_EditBox->setReturnType(platform::EditBox::KeyboardReturnType::DONE);
      addCostLine(outer, "×3w，内容不能超过50字!");
      break;
    case MODE_GANG_MAIL:
      m_EditBox->setContentSize(Size(555.0f, 150.0f));
      m_EditBox->setAnchorPoint(Vec2(0.5f, 0.0f));
      // The inner panel starts (290 - 256) / 2 = 17 above the outer one's bottom edge. The box
      // therefore spans 41 to 191 in the outer panel, below the cost line centred at 210.
      m_EditBox->setPosition(Vec2(innerSize.width / 2.0f, 24.0f));
      m_EditBox->setPlaceHolder("请编辑邮件");
      m_EditBox->setReturnType(platform::EditBox::KeyboardReturnType::DONE);
      addCostLine(outer, "×15w，内容不能超过50字!");
      break;
    default:
      return false;
  }
  // The positions chosen in the switch are relative to the inner panel, so the box must be added
  // there and not to the popup itself.
  inner->addChild(m_EditBox);
  return true;
}

void TextInputUI::addCostLine(platform::Node* panel, const char* cost) {
  const float y = 210.0f;
  platform::Label* lead = NodeTool::addLabel(NodeTool::kSystemFont, "留言将花费", kCostColor, 26, Vec2(0.0f, 0.5f),
                                             Vec2(25.0f, y), panel);
  // x is the running left edge of the next part. If the lead text were 130 wide, the icon would
  // start at 155; without an icon the cost would start there instead.
  float x = 25.0f + lead->getContentSize().width;
  if (platform::Sprite* silver =
          NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.0f, 0.5f), Vec2(x, y), panel)) {
    x += silver->getContentSize().width;
  }
  NodeTool::addLabel(NodeTool::kSystemFont, cost, kCostColor, 26, Vec2(0.0f, 0.5f), Vec2(x, y), panel);
}

// ---- on screen

void TextInputUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); },
                                  uniqueKey("setNOTICE")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message* m) { onFailed(m); },
                                  uniqueKey("onNOTICEFailed")));
  // Closing goes through a zero-delay timer so that the popup is not taken down inside its own
  // onEnter.
  if (m_Mode == MODE_GANG_NOTICE && GangManager::getMyGang() == nullptr) {
    // The notice belongs to a guild the player no longer has: nothing to edit.
    scheduleOnce([this](float) { closeLayer(); }, 0.0f, kNoGuildKey);
  }
}

void TextInputUI::closeLayer() {
  // From here on a late answer is ignored, because both answer handlers require this flag.
  m_Waiting = false;
  PopUI::closeLayer();
}

void TextInputUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  if (tag != CONFIRM_TAG && tag != CLOSE_TAG) return;
  // Holds a reference until the handler returns, so that closing the popup cannot destroy it while
  // its own method is still running.
  platform::RefPtr<TextInputUI> self(this);
  SoundHelper::playBtnEffect();
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else {
    confirm();
  }
}

void TextInputUI::refuse(const char* text) { MessageUI::Show(text, "", MESSAGEUI_OK); }

void TextInputUI::confirm() {
  const ModeRow* row = modeRow(m_Mode);
  if (row == nullptr || m_EditBox == nullptr) return;
  // The guild can be lost while the popup is open, so it is looked up again at the moment of
  // sending, before the text is judged.
  if (m_Mode == MODE_GANG_NOTICE && GangManager::getMyGang() == nullptr) {
    closeLayer();
    return;
  }
  const std::string text = m_EditBox->getText();
  const size_t length = utf16Length(text);
  // Only a text with no characters counts as empty; one made of spaces has a length and goes on to
  // the next check.
  if (length == 0) {
    refuse(row->empty);
    return;
  }
  // The limit itself is allowed: a notice of 130 units passes and one of 131 is refused. A
  // four-byte character costs two units, so 25 of them fill a limit of 50.
  if (length > static_cast<size_t>(row->limit)) {
    refuse(row->tooLong);
    return;
  }
  if ((m_Mode == MODE_PLAYER_MESSAGE || m_Mode == MODE_MAIL_REPLY) && (!m_HasTarget || m_TargetId == 0)) {
    refuse("留言对象不存在");
    return;
  }

  bool sent = false;
  switch (m_Mode) {
    case MODE_GANG_NOTICE: {
      auto request = std::make_unique<ReqSetNoticeMessage>();
      request->notice = text;
      sent = send(std::move(request));
      break;
    }
    case MODE_TEAM_MESSAGE: {
      auto request = std::make_unique<ReqSetMsgMessage>();
      request->message = text;
      sent = send(std::move(request));
      // The player's own board text changes as soon as the link takes the request, ahead of the
      // answer. Only the first three entries are searched.
      if (sent) {
        const int64_t own = ownPlayerId();
        const std::vector<TeamPlayer*> players = TeamManager::getPlayers(nullptr);
        for (size_t i = 0; i < players.size() && i < 3; ++i) {
          if (players[i]->playerId == own) players[i]->boardMessage = text;
        }
      }
      break;
    }
    case MODE_PLAYER_MESSAGE:
    case MODE_MAIL_REPLY: {
      auto request = std::make_unique<ReqMailPlayerMessage>();
      request->playerId = m_TargetId;
      request->text = text;
      sent = send(std::move(request));
      break;
    }
    case MODE_GANG_MAIL: {
      auto request = std::make_unique<ReqSendGangMailMessage>();
      request->text = text;
      sent = send(std::move(request));
      break;
    }
    default:
      break;
  }
  // A request the link refused leaves the popup open and not waiting, with the text still in the
  // box for another tap. The sent text is copied because the box can be edited before the answer
  // arrives, and onSucceed must apply what was sent.
  if (sent) {
    m_Waiting = true;
    m_SentText = text;
  }
}

// ---- answers

int32_t TextInputUI::successTag() const {
  const ModeRow* row = modeRow(m_Mode);
  return row != nullptr ? row->successTag : 0;
}

void TextInputUI::onSucceed(Message* message) {
  auto* answer = dynamic_cast<ResSucceedMessage*>(message);
  // Only the answer to this popup's own request counts.
  if (answer == nullptr || !m_Waiting || answer->tag != successTag()) return;
  // Cleared before the answer is applied, so a second answer with the same tag does nothing.
  m_Waiting = false;
  platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
  // The cases are answer tags, not modes: 44 serves both the player message and the mail reply.
  switch (answer->tag) {
    case 17: {
      if (scene != nullptr) {
        // The running scene may show the notice in a label or in an edit box under this name; when
        // it has neither, only the guild record is updated. That record also fills the box the
        // next time a notice popup opens.
        platform::Node* shown = scene->getChildByName("m_pEditBox");
        if (auto* label = dynamic_cast<platform::Label*>(shown)) {
          label->setString(m_SentText);
        } else if (auto* box = dynamic_cast<platform::EditBox*>(shown)) {
          box->setText(m_SentText);
        }
      }
      if (GangBean* gang = GangManager::getMyGang()) gang->notice = m_SentText;
      break;
    }
    case 35: {
      // Each step down the tree is tested, so a scene without this board is left alone and just
      // the player's record changes.
      platform::Node* node = scene != nullptr ? scene->getChildByName("noticeUi") : nullptr;
      if (node != nullptr) node = node->getChildByName("messageBg");
      if (node != nullptr) node = node->getChildByTag(150);
      if (node != nullptr) node = node->getChildByTag(50);
      if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(m_SentText);
      m_ClosedByAction = true;
      if (TeamPlayer* own = TeamManager::getPlayer(ownPlayerId())) own->boardMessage = m_SentText;
      break;
    }
    case 44:
      MessageTip::Show("留言成功", MessageTip::NOTICE_COLOR, 1.0f);
      break;
    case 58:
      MessageTip::Show("邮件发送成功", MessageTip::NOTICE_COLOR, 1.0f);
      break;
    default:
      return;
  }
  closeLayer();
}

void TextInputUI::onFailed(Message* message) {
  auto* answer = dynamic_cast<ResFailureMessage*>(message);
  // Only the two modes that expect tag 44 react here. The popup stays open with its text, so the
  // player can try again.
  if (answer == nullptr || answer->tag != 44 || successTag() != 44 || !m_Waiting) return;
  m_Waiting = false;
  MessageTip::Show("留言失败", MessageTip::NOTICE_COLOR, 1.0f);
}
