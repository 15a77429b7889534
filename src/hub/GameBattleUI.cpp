/*
 * Runs the lower panel of a scene, which shows either the battle log or one of three chat
 * channels. switchUI picks the area and the mode, then updateButtons and changeTalkBox bring the
 * titles, pictures and input row in line with m_ChatMode. Log lines, received messages and the
 * player's own private lines all end in appendLine, which stacks them in an area and scrolls old
 * ones out. Outgoing text goes through sendChat, which acts on the current channel in m_LayType.
 * The private chat partner is kept in GlobalData, where sending, receiving and the input's
 * placeholder share it.
 */
#include "hub/GameBattleUI.h"

#include <chrono>
#include <memory>

#include "battle/BattleBoseInfoUI.h"
#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "hub/HookSetUI.h"
#include "hub/SelectChatPlayerUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/labels/TextMetrics.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/CommandMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneBase.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

constexpr int kAreaTag = 100;  // + area index, in BattleUIType order
const char* const kTextFont = "DroidSansFallback";
const char* const kTitleFont = "fonts/SIMLI.TTF";
constexpr float kTextSize = 22.0f;
constexpr float kInputWidth = 516.0f;
constexpr float kInputHeight = 46.0f;
const Color4B kBlueOutline(23, 57, 125, 255);
const Color4B kRedOutline(122, 23, 101, 255);
const Color4B kChosenOutline(6, 28, 135, 255);
const Color3B kBlack(0, 0, 0);
const Color3B kWhite(255, 255, 255);
const Color3B kMe(0, 15, 219);
const Color3B kSender(131, 255, 254);
const Color3B kTitles(255, 221, 60);
const char* const kBlue = "btnBackgroundBlue.png";
const char* const kYellow = "btnBackgroundYellow.png";
const char* const kRed = "btnBackgroundRed.png";
constexpr size_t kChatClosedFlag = 5;  // the sixth hook flag


RichElementText* piece(const Color3B& color, const std::string& text) {
  return RichElementText::create(0, color, 255, text, kTextFont, kTextSize);
}

// The private channel is not handled here, because its placeholder names the partner and is put
// together in switchUI.
const char* placeholderFor(BattleUIType type) {
  switch (type) {
    case BATTLE_UI_GANG: return "请输入帮派聊天内容";
    case BATTLE_UI_WORLD: return "请输入世界聊天内容";
    default: return "请输入聊天内容";
  }
}

}  // namespace

// A steady clock is not moved when the device's time is changed, so waits measured with it hold.
// Its start is arbitrary: only differences between two readings mean anything.
int GameBattleUI::steadySeconds() {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// The time source of the world chat wait, held as a replaceable function; sendChat reads an empty
// one as time 0.
std::function<int()> GameBattleUI::clockSeconds = GameBattleUI::steadySeconds;

// Keeps the getters inside the four-element arrays: a value outside 0 to 3 falls back to index 0.
size_t GameBattleUI::areaIndex(BattleUIType area) {
  const int value = static_cast<int>(area);
  return value >= 0 && value <= 3 ? static_cast<size_t>(value) : 0;
}

// Order matters here: the bar and the areas must exist before updateButtons and the touch test,
// which use them without a null check. Pictures that fail to load are skipped, so the code that
// uses them later tests for null.
bool GameBattleUI::init() {
  if (!Layer::init()) return false;
  const float W = static_cast<float>(GlobalData::ScreenWidth);
  const float H = static_cast<float>(GlobalData::ScreenHeight);
  const float s = H / 1280.0f;

  m_ChatBg = Sprite::createWithSpriteFrameName("imgChatLogBg.png");
  m_LogBg = Sprite::createWithSpriteFrameName("imgBattleLogBg.png");
  // Both backgrounds take the same place, and updateButtons shows one or the other according to
  // the mode.
  for (Sprite* bg : {m_ChatBg, m_LogBg}) {
    if (bg == nullptr) continue;
    bg->setAnchorPoint(Vec2(0.5f, 1.0f));
    bg->setPosition(Vec2(W / 2.0f, H - 790.0f));
    addChild(bg);
  }
  if (m_ChatBg != nullptr) m_ChatBg->setVisible(false);

  if (Sprite* plate = Sprite::createWithSpriteFrameName("imgBattleMapNameBg.png")) {
    const Size size = plate->getContentSize();
    // The plate is placed by its centre, hence the half height. On a screen 1280 high s is 1 and
    // the plate's top edge lies at 1280 - 110 - 2.5 = 1167.5.
    plate->setPosition(Vec2(W / 2.0f, H - 110.0f - 2.5f * s - size.height / 2.0f));
    addChild(plate);
    m_MapName = Label::createWithTTF("", kTitleFont, 32);
    if (m_MapName != nullptr) {
      m_MapName->setTextColor(Color4B(0, 0, 0, 255));
      m_MapName->enableOutline(Color4B(255, 150, 0, 255), 1);
      m_MapName->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
      plate->addChild(m_MapName);
    }
  }

  // Each row holds the addresses of the member pointers, so that one loop can build both plates
  // and fill the members in. The plates stay hidden until refreshGangInfo has names and counts to
  // show.
  const struct {
    Sprite** plate;
    Label** label;
    Vec2 anchor;
    float x;
    const char* text;
  } teams[] = {{&m_LeftPlate, &m_LeftTeam, Vec2(0, 1), 108.0f, "队伍名称:左"},
               {&m_RightPlate, &m_RightTeam, Vec2(1, 1), W - 108.0f, "队伍名称:右"}};
  for (const auto& team : teams) {
    Sprite* plate = Sprite::createWithSpriteFrameName("imgBattleTeamNameBg.png");
    if (plate == nullptr) continue;
    plate->setAnchorPoint(team.anchor);
    plate->setPosition(Vec2(team.x, H - 722.0f));
    plate->setVisible(false);
    addChild(plate);
    *team.plate = plate;
    const Size size = plate->getContentSize();
    Label* label = Label::createWithSystemFont(team.text, kTextFont, kTextSize);
    if (label != nullptr) {
      label->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
      plate->addChild(label);
      *team.label = label;
    }
  }
  // The right plate's picture is mirrored, its text is not.
  if (m_RightPlate != nullptr) m_RightPlate->setFlippedX(true);

  m_BossPanel = BattleBoseInfoUI::create();
  if (m_BossPanel != nullptr) {
    m_BossPanel->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_BossPanel->setPosition(Vec2(W / 2.0f, 0.0f));
    addChild(m_BossPanel, 1);
  }

  buildButtonBar();
  buildTalkRow();
  buildAreas();

  m_TouchListener = EventListenerTouchOneByOne::create();
  m_TouchListener->setSwallowTouches(true);
  // Only a touch that begins on the visible chat area is taken, and swallowed; any other passes on
  // to what lies below.
  m_TouchListener->onTouchBegan = [this](Touch* touch, Event*) { return chatTouchHits(touch->getLocation()); };
  m_TouchListener->onTouchEnded = [this](Touch* touch, Event*) {
    // The end point is tested again, so a finger dragged off the chat area before lifting opens
    // nothing.
    if (chatTouchHits(touch->getLocation())) openPicker();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_TouchListener, this);

  updateButtons();
  return true;
}

ControlButton* GameBattleUI::makeBarButton(int tag, const char* frame, const char* title, float x) {
  ControlButton* button = createControlButton(
      frame, nullptr, nullptr, this, [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); },
      Size(108, 46), true, tag, 1.0f, 1.0f);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(Vec2(0, 0.5f));
  button->setPosition(Vec2(x, 23));
  // The button must be in the bar before setBarButton runs, since that method finds it by its tag.
  m_ButtonBar->addChild(button, 0, tag);
  setBarButton(tag, frame, title, tag == MODE_TAG ? kRedOutline : kBlueOutline);
  return button;
}

// Restyles one bar button. A null frame leaves the background as it is. The title replaces the old
// label altogether, so a caller that passes an empty title must have updateButtons write the words
// afterwards.
void GameBattleUI::setBarButton(int tag, const char* frame, const std::string& title, const Color4B& outline) {
  auto* button = dynamic_cast<ControlButton*>(m_ButtonBar != nullptr ? m_ButtonBar->getChildByTag(tag) : nullptr);
  if (button == nullptr) return;
  if (frame != nullptr) {
    if (Scale9Sprite* bg = Scale9Sprite::createWithSpriteFrameName(frame)) {
      bg->setContentSize(Size(108, 46));
      button->setBackgroundSpriteForState(bg, Control::State::NORMAL);
    }
  }
  if (Label* label = Label::createWithTTF(title, kTitleFont, 20)) {
    // The channel buttons get the thinner outline in chat mode. The range test takes GANG_TAG to
    // lie between PRIVATE_TAG and WORLD_TAG, with MODE_TAG outside, so renumbering the tags would
    // change which buttons it covers.
    label->enableOutline(outline, tag >= PRIVATE_TAG && tag <= WORLD_TAG && m_ChatMode ? 2 : 3);
    button->setTitleLabelForState(label, Control::State::NORMAL);
  }
  button->setTitleForState(title, Control::State::NORMAL);
}

void GameBattleUI::buildButtonBar() {
  m_ButtonBar = Layer::create();
  m_ButtonBar->setContentSize(Size(450, 46));
  m_ButtonBar->setPosition(Vec2(269, 148));
  addChild(m_ButtonBar, 2);
  // The buttons are anchored at their left edge and stand 111 apart, which leaves 3 points between
  // buttons 108 wide; the last ends at 444 of the bar's 450.
  makeBarButton(PRIVATE_TAG, kBlue, "副本地图", 3);
  makeBarButton(GANG_TAG, kBlue, "挂机设置", 114);
  makeBarButton(WORLD_TAG, kBlue, "快速战斗", 225);
  makeBarButton(MODE_TAG, kRed, "世界聊天", 336);
}

void GameBattleUI::buildTalkRow() {
  const float W = static_cast<float>(GlobalData::ScreenWidth);
  m_TalkRow = Layer::create();
  m_TalkRow->setName("chat");
  m_TalkRow->setContentSize(Size(W, kInputHeight));
  m_TalkRow->setPosition(Vec2(0, 200));
  addChild(m_TalkRow, 2);
  if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("imgChatEditTextBg.png")) {
    m_InputBox = EditBox::create(Size(kInputWidth, kInputHeight), frame);
  }
  if (m_InputBox != nullptr) {
    m_InputBox->setAnchorPoint(Vec2(0, 0));
    m_InputBox->setPosition(Vec2(108, 0));
    m_InputBox->setMaxLength(MAX_CHAT_UNITS);
    m_InputBox->setFontSize(kTextSize);
    m_InputBox->setPlaceHolder("请输入聊天内容");
    m_TalkRow->addChild(m_InputBox, 0, INPUT_TAG);
  }
  ControlButton* speak = createControlButton(
      "btnChatSpeak.png", nullptr, nullptr, this,
      [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); }, Size(72, 33), true, SPEAK_TAG,
      1.0f, 1.0f);
  if (speak != nullptr) {
    // Given as left edge plus half the width and bottom plus half the height, since the button is
    // placed by its centre. The input ends at 108 + 516 = 624, 8 points before the button's left
    // edge.
    speak->setPosition(Vec2(632 + 36, 7 + 16.5f));
    m_TalkRow->addChild(speak, 0, SPEAK_TAG);
  }
}

void GameBattleUI::buildAreas() {
  const float W = static_cast<float>(GlobalData::ScreenWidth);
  const float H = static_cast<float>(GlobalData::ScreenHeight);
  // On a screen 1280 high this is 1280 - 1015 - 46 - 5 = 214. The log area is 260 high from y 205
  // and the chat areas 214 high from y 251, so they share the top edge 465; the chat areas start
  // higher to leave room for the input row.
  const float A = static_cast<float>(static_cast<int>(H - 1015.0f - kInputHeight - 5.0f));
  for (size_t i = 0; i < m_Areas.size(); ++i) {
    Layer* area = Layer::create();
    if (i == BATTLE_UI_LOG) {
      area->setContentSize(Size(W, A + kInputHeight));
      area->setPosition(Vec2(0, 205));
    } else {
      area->setContentSize(Size(W, A));
      // An area not in use is both hidden and parked 720 points to the right; switchUI changes the
      // two together.
      area->setPosition(Vec2(720, kInputHeight + 205));
      area->setVisible(false);
    }
    addChild(area, 1, kAreaTag + static_cast<int>(i));
    m_Areas[i] = area;
  }
}

void GameBattleUI::onEnter() {
  Layer::onEnter();
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  Dictionary* copies = GlobalData::getInstance()->m_GameCopyConfig;
  if (player != nullptr && copies != nullptr) {
    // When the stage has no row in the table the previous map name stays; a row without a name
    // clears it.
    if (Dictionary* row = copies->dictionaryForKey(std::to_string(player->stage))) {
      const String* name = row->valueForKey("scean");
      setMapName(name != nullptr ? name->getString() : std::string());
    }
  }
  // A player who left his guild while on guild chat is told once and moves to world chat, so
  // the next scene does not tell him again.
  if (m_LayType == BATTLE_UI_GANG && !playerInGuild()) {
    MessageTip::ShowNotice("请先加入帮派或创建一个新帮派");
    // Calling switchUI with guild chat would only refuse and leave m_LayType as it was, so the
    // change to world chat is made here.
    switchUI(BATTLE_UI_WORLD);
    return;
  }
  // Applies the remembered type again, so the panel comes up in a new scene as it was left in the
  // last one.
  switchUI(m_LayType);
}

bool GameBattleUI::playerInGuild() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->hasGang != 0;
}

// Adds a line below the earlier ones of an area and scrolls up when the area is full. m_Used is
// the height filled so far, counted down from the top and including the gaps. The area owns the
// lines and m_Lines holds plain pointers in order from the top, so a line must leave both at once.
void GameBattleUI::appendLine(size_t area, const std::vector<RichElementText*>& pieces) {
  if (pieces.empty()) return;
  Layer* layer = m_Areas[area];
  auto& lines = m_Lines[area];
  int& used = m_Used[area];
  const int T = static_cast<int>(layer->getContentSize().height);

  auto* line = RichText::create();
  // The fixed width makes long text wrap instead of widening the line; the true height is known
  // only after formatText.
  line->ignoreContentAdaptWithSize(false);
  line->setContentSize(Size(LINE_WIDTH, 25));
  for (auto* element : pieces) {
    if (element != nullptr) line->pushBackElement(element);
  }
  line->setAnchorPoint(Vec2(0, 0));
  line->formatText();
  lines.push_back(line);
  layer->addChild(line);

  const float h = line->getTextSize().height;
  float c = static_cast<float>(used);
  if (c > 0) c += LINE_GAP;
  used = static_cast<int>(c + h);
  line->setPosition(Vec2(LINE_X, static_cast<float>(T - used)));

  // What the new line hangs over the bottom. Take an area 214 high, lines of 25 and, for the
  // example, a gap of 3: the eighth line brings the used height to 221, so d is 7.
  const int d = used - T;
  if (d <= 0) return;
  const bool chat = area != BATTLE_UI_LOG;
  float shift = static_cast<float>(d);
  // First every line moves up by the overhang, and those whose top passes the area's edge are
  // dropped. In the example the first line's top reaches 221 and it goes. The index is not
  // advanced after a removal, because the next line has moved into its place.
  for (size_t i = 0; i < lines.size();) {
    RichText* block = lines[i];
    block->setPositionY(block->getPositionY() + shift);
    const float top = block->getPositionY() + block->getTextSize().height;
    if (top > static_cast<float>(T)) {
      block->removeFromParentAndCleanup(true);
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (i == 0) {
      // The first line that stays is pulled up to the edge, and the lines after it move by the
      // enlarged shift. In the example its top is at 193, so g is 21, the shift becomes 28 and the
      // used height 221 - 28 = 193, which is seven lines with six gaps.
      const float g = static_cast<float>(T) - top;
      if (chat) platform::log("posY=%f,size.height=%f", block->getPositionY(), block->getTextSize().height);
      block->setPositionY(block->getPositionY() + g);
      shift = static_cast<float>(static_cast<int>(shift + g));
      used -= static_cast<int>(shift);
      if (chat) platform::log("needMove += %f", g);
    }
    ++i;
  }
  // Every line scrolled out: nothing is used any more.
  if (lines.empty()) used = 0;
}

void GameBattleUI::addBattleLog(const std::vector<RichElementText*>& pieces) { appendLine(BATTLE_UI_LOG, pieces); }

void GameBattleUI::addMsg(const std::vector<RichElementText*>& pieces, BattleUIType channel) {
  // Any channel other than private or world lands in the guild area, the log type included; log
  // lines have to come through addBattleLog.
  size_t area = BATTLE_UI_GANG;
  if (channel == BATTLE_UI_PRIVATE || channel == BATTLE_UI_WORLD) area = static_cast<size_t>(channel);
  appendLine(area, pieces);
}

void GameBattleUI::setMapName(const std::string& text) {
  if (m_MapName != nullptr) m_MapName->setString(text);
}

// Only stores the names; they appear with the next refreshGangInfo that has both counts at 0 or
// above.
void GameBattleUI::setGangName(const std::string& left, const std::string& right) {
  m_LeftGangName = left;
  m_RightGangName = right;
}

void GameBattleUI::refreshGangInfo(int leftCount, int rightCount) {
  // A negative count on either side is the signal to hide both plates.
  if (leftCount < 0 || rightCount < 0) {
    if (m_LeftPlate != nullptr) m_LeftPlate->setVisible(false);
    if (m_RightPlate != nullptr) m_RightPlate->setVisible(false);
    return;
  }
  // Without both names the plates are left as they are, shown or hidden.
  if (m_LeftGangName.empty() || m_RightGangName.empty()) return;
  if (m_LeftTeam != nullptr) m_LeftTeam->setString(m_LeftGangName + ":" + std::to_string(leftCount));
  if (m_RightTeam != nullptr) m_RightTeam->setString(m_RightGangName + ":" + std::to_string(rightCount));
  if (m_LeftPlate != nullptr) m_LeftPlate->setVisible(true);
  if (m_RightPlate != nullptr) m_RightPlate->setVisible(true);
}

void GameBattleUI::refreshData() {
  if (m_BossPanel != nullptr) m_BossPanel->refresh();
}

void GameBattleUI::resetBossChallenge() {
  if (m_BossPanel != nullptr) m_BossPanel->resetChallenge();
}

void GameBattleUI::setLayType(BattleUIType type) {
  // Stored before the switch, so guild chat that switchUI refuses is still the remembered type,
  // and onEnter deals with it in the next scene.
  m_LayType = type;
  switchUI(type);
}

// The one place that changes mode and area together. Any type that is not a chat channel counts as
// the log.
void GameBattleUI::switchUI(BattleUIType type) {
  const bool chat = type == BATTLE_UI_WORLD || type == BATTLE_UI_GANG || type == BATTLE_UI_PRIVATE;
  if (!chat) {
    m_ChatMode = false;
    m_LayType = type;
    m_Areas[BATTLE_UI_LOG]->setVisible(true);
    m_Areas[BATTLE_UI_LOG]->setPositionX(0);
    for (size_t i = 1; i < m_Areas.size(); ++i) {
      m_Areas[i]->setVisible(false);
      m_Areas[i]->setPositionX(720);
    }
    // The titles are emptied here and written by updateButtons, which therefore has to follow; the
    // same holds for the channel loop at the end.
    for (int tag : {PRIVATE_TAG, GANG_TAG, WORLD_TAG}) setBarButton(tag, kBlue, "", kBlueOutline);
    updateButtons();
    return;
  }
  if (type == BATTLE_UI_GANG && !playerInGuild()) {
    MessageTip::ShowNotice("请先加入帮派或创建一个新帮派");
    // Returns before anything is changed, so a refused switch leaves the current channel and mode
    // on screen.
    return;
  }
  m_ChatMode = true;
  m_LayType = type;
  if (m_InputBox != nullptr) {
    if (type == BATTLE_UI_PRIVATE) {
      // Every scene takes the panel in, off screen but for the battle screens: only there has
      // the player seen the private lines.
      if (SceneBase::screenIdOf(getParent()) == ScreenId::Battle) GlobalData::HintNewChatMsg = false;
      // A partner counts only with both a name and an id; sendChat and ReciveChatMsg make the same
      // test.
      const bool target = !GlobalData::m_LastPrivateChatRoleName.empty() && GlobalData::m_LastPrivateChatPlayerID != 0;
      m_InputBox->setPlaceHolder(target ? "和" + GlobalData::m_LastPrivateChatRoleName + "私聊" : "私聊");
    } else {
      m_InputBox->setPlaceHolder(placeholderFor(type));
    }
  }
  for (size_t i = 0; i < m_Areas.size(); ++i) {
    const bool shown = i == static_cast<size_t>(type);
    m_Areas[i]->setVisible(shown);
    m_Areas[i]->setPositionX(shown ? 0 : 720);
  }
  const struct {
    int tag;
    BattleUIType type;
  } channels[] = {{PRIVATE_TAG, BATTLE_UI_PRIVATE}, {GANG_TAG, BATTLE_UI_GANG}, {WORLD_TAG, BATTLE_UI_WORLD}};
  for (const auto& channel : channels) {
    const bool chosen = channel.type == type;
    setBarButton(channel.tag, chosen ? kYellow : kBlue, "", chosen ? kChosenOutline : kBlueOutline);
  }
  updateButtons();
}

void GameBattleUI::updateButtons() {
  // Both title lists run in the order of the tags below. The last title names the mode the button
  // leads to, not the current one: world chat while the log is shown, the battle log while
  // chatting.
  static const char* const kLogTitles[] = {"副本地图", "挂机设置", "快速战斗", "世界聊天"};
  static const char* const kChatTitles[] = {"个人聊天", "帮派聊天", "世界聊天", "战斗日志"};
  const char* const* titles = m_ChatMode ? kChatTitles : kLogTitles;
  const int tags[] = {PRIVATE_TAG, GANG_TAG, WORLD_TAG, MODE_TAG};
  for (size_t i = 0; i < 4; ++i) {
    auto* button = dynamic_cast<ControlButton*>(m_ButtonBar->getChildByTag(tags[i]));
    if (button == nullptr) continue;
    // The channel colours set by switchUI stay; only the words follow the mode.
    if (Label* label = button->getTitleLabel()) label->setString(titles[i]);
    button->setTitleForState(titles[i], Control::State::NORMAL);
  }
  if (m_ChatBg != nullptr) m_ChatBg->setVisible(m_ChatMode);
  if (m_LogBg != nullptr) m_LogBg->setVisible(!m_ChatMode);
  if (m_BossPanel != nullptr) m_BossPanel->setBossInfoBg(m_ChatMode);
  changeTalkBox();
}

void GameBattleUI::changeTalkBox() {
  m_ShowTalk = m_ChatMode;
  if (m_TalkRow != nullptr) m_TalkRow->setVisible(m_ShowTalk);
}

// Measures the height of one line by laying out a blank with the same width and font as a real
// line; the probe is not added to any parent.
int GameBattleUI::getLogTxtHeightNum() const {
  RichText* probe = RichText::create();
  probe->ignoreContentAdaptWithSize(false);
  probe->setContentSize(Size(LINE_WIDTH, 25));
  probe->pushBackElement(piece(kBlack, " "));
  probe->formatText();
  return static_cast<int>(probe->getTextSize().height);
}

void GameBattleUI::onButtonClick(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  auto* scene = dynamic_cast<SceneBase*>(getParent());
  // The scene hears of the press before it is acted on, whichever button it was. The panel also
  // works under a parent that is no SceneBase; the scene is then simply not told.
  if (scene != nullptr) scene->onBattlePanelPress();
  switch (button->getTag()) {
    case PRIVATE_TAG:
      // The three left buttons have two meanings: outside chat mode they open a function, in chat
      // mode they choose a channel, and pressing the current channel does nothing.
      if (!m_ChatMode) {
        if (scene != nullptr) scene->onBattlePanelCopyMap();
      } else if (m_LayType != BATTLE_UI_PRIVATE) {
        switchUI(BATTLE_UI_PRIVATE);
      }
      break;
    case GANG_TAG:
      if (!m_ChatMode) {
        if (HookSetUI* settings = HookSetUI::create()) {
          settings->show();
          // The panel lives as long as the login, longer than the popup.
          settings->m_CloseCallback = [this](bool chatChanged) {
            // The line is added only if the chat switch itself was changed, not for other
            // settings.
            if (!chatChanged) return;
            showChatSwitchLine(chatClosed());
          };
        }
      } else if (m_LayType != BATTLE_UI_GANG) {
        switchUI(BATTLE_UI_GANG);
      }
      break;
    case WORLD_TAG:
      if (!m_ChatMode) {
        Switchboard::get().battle.openQuickBattle();
      } else if (m_LayType != BATTLE_UI_WORLD) {
        switchUI(BATTLE_UI_WORLD);
      }
      break;
    case MODE_TAG:
      if (!m_ChatMode) {
        m_ChatMode = true;
        // Chat mode opens on world chat, whichever channel was used last.
        switchUI(BATTLE_UI_WORLD);
      } else {
        m_ChatMode = false;
        switchUI(BATTLE_UI_LOG);
      }
      updateButtons();
      break;
    case SPEAK_TAG: sendChat(); break;
    default: break;
  }
}

void GameBattleUI::showChatSwitchLine(bool closed) {
  const char* text = closed ? "聊天已关闭" : "聊天已打开";
  // The piece is built anew in each round, so that every area's line has an element of its own.
  for (BattleUIType area : {BATTLE_UI_PRIVATE, BATTLE_UI_GANG, BATTLE_UI_WORLD}) addMsg({piece(kBlack, text)}, area);
}

bool GameBattleUI::chatClosed() const {
  const GuaJiSetBean* settings = GlobalData::getInstance()->m_GuaJiSetting.get();
  // Before the server's settings record arrives the chat counts as open.
  return settings != nullptr && settings->settings[kChatClosedFlag] != 0;
}

// Counts as UTF-16 does: characters from U+10000 on take two units, so one Chinese character and
// one emoji make 3.
int GameBattleUI::utf16Units(const std::string& text) {
  int units = 0;
  for (char32_t c : decodeUtf8(text)) units += c >= 0x10000 ? 2 : 1;
  return units;
}

// Sends the request and reports whether it went out. On false the callers return or skip the
// clearing, so the player keeps the text.
bool GameBattleUI::sendLine(std::unique_ptr<Message> request) {
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) < 0) {
    // The link is down: the line stays in the input to be sent again.
    MessageTip::ShowNotice("网络连接已断开，发送失败");
    return false;
  }
  return true;
}

// The checks run in a fixed order: filter, empty text, command, chat switch, length and then the
// rules of the channel. Moving the command test further down would subject commands to the chat
// switch and the length limit.
void GameBattleUI::sendChat() {
  if (m_InputBox == nullptr) return;
  const std::string input = m_InputBox->getText();
  std::string text = input;
  const std::string filtered = Tool::getInstance()->isHeifa(input);
  // A text the filter returns unchanged is found in the input and passes. One that cannot be found
  // there was altered: the player is told, and the filtered text goes on in its place.
  if (input.find(filtered) == std::string::npos) {
    MessageTip::ShowNotice("输入的内容含有非法字符！");
    text = filtered;
  }
  if (text.empty()) return;
  // Tabs and line breaks become single blanks, which keeps the message on one line without
  // changing its length.
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  // Reading the first character relies on the empty test above.
  if (text[0] == '#') {
    auto command = std::make_unique<ReqGMCommMessage>();
    command->command = text;
    platform::log("send gm command:%s", text.c_str());
    if (sendLine(std::move(command))) m_InputBox->setText("");
    return;
  }
  if (chatClosed()) {
    m_InputBox->setText("");
    return;
  }
  // Checked again although the input box has the same limit, because the filter may have changed
  // the text.
  if (utf16Units(text) > MAX_CHAT_UNITS) {
    MessageTip::ShowNotice("您的发言内容超过20个字");
    m_InputBox->setText("");
    return;
  }
  switch (m_LayType) {
    case BATTLE_UI_PRIVATE: {
      const bool target = !GlobalData::m_LastPrivateChatRoleName.empty() && GlobalData::m_LastPrivateChatPlayerID != 0;
      if (!target) {
        MessageTip::ShowNotice("请先选择私聊对象");
        // The input is kept here, so the text is still there once a partner has been chosen.
        return;
      }
      auto request = std::make_unique<ReqMsgPlayerMessage>();
      request->playerId = GlobalData::m_LastPrivateChatPlayerID;
      request->text = text;
      if (!sendLine(std::move(request))) return;
      // The player's own private line is drawn here, and only after the send went through; the
      // world and guild cases add no line of their own.
      addMsg({piece(kMe, "我 "), piece(kBlack, "悄悄地对 "), piece(kMe, GlobalData::m_LastPrivateChatRoleName),
              piece(kBlack, " 说："), piece(kBlack, text)},
             BATTLE_UI_PRIVATE);
      m_InputBox->setText("");
      break;
    }
    case BATTLE_UI_WORLD: {
      const int now = clockSeconds ? clockSeconds() : 0;
      const int last = PlayerManager::getLastTalkTime();
      // 0: nothing said yet in this login.
      if (last != 0 && now - last <= WORLD_INTERVAL - 1) {
        MessageTip::ShowNotice("两次发言需要间隔10秒");
        m_InputBox->setText("");
        return;
      }
      auto request = std::make_unique<ReqMsgWorkMessage>();
      request->text = text;
      if (!sendLine(std::move(request))) return;
      // Noted only after a successful send, so a failed one does not cost the player a wait.
      PlayerManager::setLastTalkTime(now);
      m_InputBox->setText("");
      break;
    }
    case BATTLE_UI_GANG: {
      auto request = std::make_unique<ReqGangMsgMessage>();
      request->text = text;
      if (!sendLine(std::move(request))) return;
      m_InputBox->setText("");
      break;
    }
    // With the log as the current type nothing is sent and the input is left alone.
    default: break;
  }
}

void GameBattleUI::ReciveChatMsg(ResMsgMessage* message) {
  if (message == nullptr) return;
  PlayerInfo* me = PlayerManager::getCurrentPlayer();
  // Without a current player the message counts as coming from someone else.
  const bool fromOther = me == nullptr || message->senderId != me->playerId;
  GlobalData* data = GlobalData::getInstance();
  BattleUIType area;
  switch (message->channel) {
    case 1: area = BATTLE_UI_PRIVATE; break;
    case 2: area = BATTLE_UI_WORLD; break;
    case 3: area = BATTLE_UI_GANG; break;
    // A message on an unknown channel is dropped before it touches any state.
    default: return;
  }
  if (fromOther) {
    if (area == BATTLE_UI_PRIVATE) {
      Scene* running = Director::getInstance()->getRunningScene();
      // The player sees the line only if the running scene is the battle screen, this panel is in
      // that scene and private chat is the open channel. If any of these fails, the hint is set
      // and the running scene is told.
      const bool shownHere = SceneBase::screenIdOf(running) == ScreenId::Battle && getParent() == running &&
                             m_ChatMode && m_LayType == BATTLE_UI_PRIVATE;
      if (!shownHere) {
        GlobalData::HintNewChatMsg = true;
        if (auto* scene = dynamic_cast<SceneBase*>(running)) scene->onUnseenPrivateChat();
      }
      // The first sender becomes the partner only while none is chosen; later senders do not
      // replace a partner, so a reply being typed keeps its addressee.
      if (GlobalData::m_LastPrivateChatRoleName.empty() || GlobalData::m_LastPrivateChatPlayerID == 0) {
        if (!message->senderName.empty() && message->senderId != 0) {
          GlobalData::m_LastPrivateChatPlayerID = message->senderId;
          GlobalData::m_LastPrivateChatRoleName = message->senderName;
          if (m_InputBox != nullptr) m_InputBox->setPlaceHolder("和" + message->senderName + "私聊");
        }
      }
    }
    // Only other players are recorded, so the player's own echoed messages do not enter the list.
    data->addChatPlayers(area, message->senderId, message->senderName, message->headId, message->fightPower,
                         message->level);
  }
  const std::vector<int32_t> ids(message->titleIds.begin(), message->titleIds.end());
  std::vector<RichElementText*> line{piece(kSender, message->senderName)};
  const std::string titles = TitleManager::getTitleString(ids);
  if (!titles.empty()) line.push_back(piece(kTitles, titles));
  line.push_back(piece(kWhite, area == BATTLE_UI_PRIVATE ? "悄悄地对我说:" : "说："));
  line.push_back(piece(kWhite, message->text));
  if (area == BATTLE_UI_WORLD) platform::log("msg:%s", message->text.c_str());
  addMsg(line, area);
}

const std::vector<RichText*>& GameBattleUI::getLines(BattleUIType area) const { return m_Lines[areaIndex(area)]; }

int GameBattleUI::getUsedHeight(BattleUIType area) const { return m_Used[areaIndex(area)]; }

Layer* GameBattleUI::getArea(BattleUIType area) const { return m_Areas[areaIndex(area)]; }

// Tells whether a point in world coordinates lies on the open chat area. The world area's height
// stands for all three channels, since buildAreas gives them the same size. On a screen 1280 high
// the box runs from y 256 to 470 and from x 0 to 720.
bool GameBattleUI::chatTouchHits(const Vec2& world) const {
  if (m_LayType == BATTLE_UI_LOG || !m_ChatMode) return false;
  const Vec2 p = convertToNodeSpace(world);
  const float bottom = kInputHeight + 210.0f;
  const float height = m_Areas[BATTLE_UI_WORLD]->getContentSize().height;
  return p.x >= 0 && p.x <= 720 && p.y >= bottom && p.y <= bottom + height;
}

void GameBattleUI::openPicker() {
  // The type passed on is a chat channel, because chatTouchHits turns down the log.
  if (SelectChatPlayerUI* picker = SelectChatPlayerUI::create(m_LayType)) picker->show();
}
