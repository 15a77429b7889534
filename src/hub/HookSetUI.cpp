/*
 * Builds the settings popup, loads its boxes from the stored record and the device switches, and
 * writes the player's choices back. init creates the rows and ends in refresh; touches arrive in
 * onBtnTouch, which flips a box or closes the popup, saving first for the save button. Ticks live
 * in the buttons themselves until onSave turns them into a new GuaJiSetBean. The record in
 * GlobalData both feeds refresh and decides whether a request goes out. Music and sound stay apart
 * from it, in GlobalData's static switches and the KeyValueStore.
 */
#include "hub/HookSetUI.h"

#include <cctype>

#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images11.plist";
const char* const kTexture = "Images/Images11.pvr.ccz";
const Color4B kHeading(77, 19, 17, 255);
const Color4B kRowText(125, 82, 53, 255);
const Color4B kInviteText(125, 83, 52, 255);
constexpr float kBoxX = 495.0f;
// Index of the chat switch in the record's settings; nonzero means chat is closed, matching a
// ticked box.
constexpr size_t kChatFlag = 5;
// The flags the popup neither shows nor sets; they travel as the server last sent them.
constexpr size_t kCarriedFlags[] = {4, 6, 7, 8};

// Box tags in the order of m_Boxes.
constexpr int kBoxTags[] = {HookSetUI::WHITE_TAG, HookSetUI::GREEN_TAG, HookSetUI::BLUE_TAG, HookSetUI::PURPLE_TAG,
                            HookSetUI::CHAT_TAG,  HookSetUI::MUSIC_TAG, HookSetUI::SOUND_TAG};

// The position of a tag in kBoxTags is its index in m_Boxes: BLUE_TAG (300) gives 2, MUSIC_TAG
// (700) gives 5, and an unlisted tag such as 600 gives -1.
int boxIndex(int tag) {
  for (size_t i = 0; i < sizeof(kBoxTags) / sizeof(kBoxTags[0]); ++i) {
    if (kBoxTags[i] == tag) return static_cast<int>(i);
  }
  return -1;
}

Label* rowLabel(const std::string& text, const Color4B& color, int size, float x, float y, Node* parent) {
  return NodeTool::addLabel(NodeTool::kSystemFont, text, color, size, Vec2(0, 0.5f), Vec2(x, y), parent);
}

}  // namespace

HookSetUI* HookSetUI::create() { return createWithInit<HookSetUI>(); }

Node* HookSetUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* HookSetUI::getTitle() { return Sprite::createWithSpriteFrameName("hangUpTitle.png"); }

bool HookSetUI::init() {
  // The sheet is loaded before PopUI::init so that its frames are registered before the base class
  // or the code below looks up a picture by name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;

  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);

  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(590, 750), Vec2(0.5f, 0.5f),
                                                  Vec2(335, 540), nullptr);
  if (outer != nullptr) {
    addChild(outer, true);
    // Centred in the outer frame: (295, 375) is half of 590 x 750, which leaves a margin of 10 on
    // each side.
    m_Panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(570, 730), Vec2(0.5f, 0.5f),
                                        Vec2(295, 375), outer);
  }
  // The rows below are added to the panel without further checks, so building stops here; a
  // missing outer frame also ends here, as m_Panel then stays null.
  if (m_Panel == nullptr) return false;

  const struct {
    const char* text;
    float y;
  } headings[] = {{"自动卖出装备设置", 675}, {"聊天设置", 355}, {"音乐设置", 165}};
  for (const auto& heading : headings) {
    NodeTool::addLabel(NodeTool::kTitleFont, heading.text, kHeading, 28, Vec2(0, 0), Vec2(15, heading.y), m_Panel);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "(关闭聊天后可省略一些流量)", kRowText, 22, Vec2(0, 0), Vec2(150, 355), m_Panel);

  const struct {
    const char* text;
    Color4B color;
    float y;
    int tag;
  } rows[] = {{"白色装备", Color4B(0, 0, 0, 255), 630, WHITE_TAG},    {"绿色装备", Color4B(25, 135, 12, 255), 565, GREEN_TAG},
              {"蓝色装备", Color4B(61, 126, 175, 255), 500, BLUE_TAG}, {"紫色装备", Color4B(100, 12, 151, 255), 435, PURPLE_TAG},
              {"关闭聊天", kRowText, 310, CHAT_TAG},                  {"关闭音乐", kRowText, 120, MUSIC_TAG},
              {"关闭音效", kRowText, 55, SOUND_TAG}};
  const float panelWidth = m_Panel->getContentSize().width;
  for (const auto& row : rows) {
    if (Line* line = Line::create(Color4B(208, 156, 101, 255), 300, 1, LINE_DASHED, 10, 10)) {
      line->setPosition(Vec2((panelWidth - 300.0f) / 2.0f, row.y));
      m_Panel->addChild(line);
    }
    rowLabel(row.text, row.color, 24, 35, row.y, m_Panel);
    // The index is used unchecked, so a tag added to rows must also be in kBoxTags, and m_Boxes
    // must have room for it; otherwise -1 would become a huge index.
    m_Boxes[static_cast<size_t>(boxIndex(row.tag))] = addCheckItem(row.tag, row.y);
  }

  Label* allow = rowLabel("允许", kInviteText, 24, 35, 245, m_Panel);
  // The number box starts where the label ends. Without a label, 48 is taken, two characters at
  // size 24, giving boxX = 83 and afterBox = 203.
  const float boxX = 35.0f + (allow != nullptr ? allow->getContentSize().width : 48.0f);
  if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", Rect(26, 26, 1, 1))) {
    frame->setContentSize(Size(130, 40));
    m_Threshold = EditBox::create(Size(120, 40), frame);
  }
  float afterBox = boxX + 120.0f;
  if (m_Threshold != nullptr) {
    m_Threshold->setAnchorPoint(Vec2(0, 0.5f));
    m_Threshold->setPosition(Vec2(boxX, 245));
    m_Threshold->setInputMode(EditBox::InputMode::NUMERIC);
    m_Threshold->setMaxLength(6);
    m_Panel->addChild(m_Threshold);
  }
  rowLabel("战斗力以上的玩家邀请入队", kInviteText, 24, afterBox, 245, m_Panel);

  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"取  消", CANCEL_TAG, 335 - 160}, {"保  存", SAVE_TAG, 335 + 160}};
  // The buttons stand 160 to either side of 335, the middle of the 670 wide popup, at x = 175 and
  // x = 495.
  for (const auto& entry : buttons) {
    ControlButton* button = createControlButton(
        "btnBackgroundBlue.png", nullptr, nullptr, this,
        [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Size(188, 70), true, entry.tag,
        1.0f, 1.0f);
    if (button == nullptr) continue;
    button->setTitleForState(entry.title, Control::State::NORMAL);
    button->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    button->setTitleTTFSizeForState(30, Control::State::NORMAL);
    if (Label* title = button->getTitleLabel()) title->enableOutline(Color4B(23, 57, 125, 255), 3);
    button->setPosition(Vec2(entry.x, 100));
    addChild(button, true);
  }
  // Comes last because it writes into the boxes and the threshold field created above.
  refresh();
  return true;
}

void HookSetUI::onExit() {
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}

// Needs m_Panel. A null result is stored in m_Boxes as it is; the check-state methods accept it
// and isChecked reports it as unticked.
ControlButton* HookSetUI::addCheckItem(int tag, float y) {
  ControlButton* box = createControlButton(
      "imgHookBox03.png", nullptr, nullptr, this,
      [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Size(52, 52), false, tag, 1.0f,
      1.0f);
  if (box == nullptr) return nullptr;
  if (Sprite* tick = Sprite::createWithSpriteFrameName("imgHook03.png")) {
    tick->setPosition(Vec2(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f));
    // TICK_TAG has the same value as WHITE_TAG, but the two don't clash: the tick is looked up
    // among the children of one box.
    box->addChild(tick, 1, TICK_TAG);
  }
  box->setPosition(Vec2(kBoxX, y));
  m_Panel->addChild(box);
  setBtnCheckState(box, false);
  return box;
}

// The button's selected flag is the state that onSave reads, and the tick is just its picture.
// Changing the state through this method keeps the two in step.
void HookSetUI::setBtnCheckState(ControlButton* button, bool ticked) {
  if (button == nullptr) return;
  button->setSelected(ticked);
  if (Node* tick = button->getChildByTag(TICK_TAG)) tick->setVisible(ticked);
}

void HookSetUI::onUpdateChecked(ControlButton* button) {
  if (button != nullptr) setBtnCheckState(button, !button->isSelected());
}

ControlButton* HookSetUI::getCheckBox(int tag) const {
  const int index = boxIndex(tag);
  return index < 0 ? nullptr : m_Boxes[static_cast<size_t>(index)];
}

bool HookSetUI::isChecked(int tag) const {
  ControlButton* box = getCheckBox(tag);
  return box != nullptr && box->isSelected();
}

// Overwrites the boxes, so ticks that were not saved are lost when this runs on an open popup.
void HookSetUI::refresh() {
  // Music and sound live on the device: they are known before the server's record comes.
  setBtnCheckState(getCheckBox(MUSIC_TAG), GlobalData::DisableMusic);
  setBtnCheckState(getCheckBox(SOUND_TAG), GlobalData::DisableSound);
  const int flagTags[] = {WHITE_TAG, GREEN_TAG, BLUE_TAG, PURPLE_TAG};
  const GuaJiSetBean* stored = GlobalData::getInstance()->m_GuaJiSetting.get();
  if (stored == nullptr) {
    for (int tag : flagTags) setBtnCheckState(getCheckBox(tag), false);
    setBtnCheckState(getCheckBox(CHAT_TAG), false);
    // An empty field is read back by readThreshold as 0.
    if (m_Threshold != nullptr) m_Threshold->setText("");
    return;
  }
  // settings[0] to settings[3] follow the order of flagTags; onSave writes them with the same
  // order, so both lists must change together.
  for (size_t i = 0; i < 4; ++i) setBtnCheckState(getCheckBox(flagTags[i]), stored->settings[i] != 0);
  setBtnCheckState(getCheckBox(CHAT_TAG), stored->settings[kChatFlag] != 0);
  // readThreshold skips the leading blank, so 5000 is shown as " 5000" and read back as 5000.
  if (m_Threshold != nullptr) m_Threshold->setText(" " + std::to_string(stored->inviteFightPower));
}

int32_t HookSetUI::readThreshold(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The sign is consumed either way: "+12" gives 12, while "-12" is read to its end and then
  // returned as 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // isdigit needs a value in the unsigned char range; a byte of a multi-byte character can be
  // negative as a plain char, hence the cast.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;  // the box holds 6 characters; a long text stays in range
  }
  return negative ? 0 : static_cast<int32_t>(value);
}

// Music and sound are not part of the record, so a change to those two alone counts as unchanged
// here.
bool HookSetUI::isSettingsChanged(const GuaJiSetBean& record) {
  const GuaJiSetBean* stored = GlobalData::getInstance()->m_GuaJiSetting.get();
  if (stored == nullptr) return true;
  for (size_t i : {0, 1, 2, 3, 5, 6}) {
    if (record.settings[i] != stored->settings[i]) return true;
  }
  return record.inviteFightPower != stored->inviteFightPower;
}

void HookSetUI::onSave() {
  auto record = std::make_unique<GuaJiSetBean>();
  const int flagTags[] = {WHITE_TAG, GREEN_TAG, BLUE_TAG, PURPLE_TAG};
  for (size_t i = 0; i < 4; ++i) record->settings[i] = isChecked(flagTags[i]) ? 1 : 0;
  record->settings[kChatFlag] = isChecked(CHAT_TAG) ? 1 : 0;
  // Borrowed from GlobalData, not owned; null as long as no record is stored.
  const GuaJiSetBean* stored = GlobalData::getInstance()->m_GuaJiSetting.get();
  // Zeroing the flags this popup does not show would switch off what the server set there.
  if (stored != nullptr) {
    for (size_t i : kCarriedFlags) record->settings[i] = stored->settings[i];
  }
  record->inviteFightPower = readThreshold(m_Threshold != nullptr ? m_Threshold->getText() : std::string());

  // The device switches are applied and stored before the early return below, so they take effect
  // even when nothing has to go to the server.
  GlobalData::DisableMusic = isChecked(MUSIC_TAG);
  GlobalData::DisableSound = isChecked(SOUND_TAG);
  KeyValueStore* store = KeyValueStore::getInstance();
  store->setBoolForKey("DisableMusic", GlobalData::DisableMusic);
  store->setBoolForKey("DisableSound", GlobalData::DisableSound);
  if (GlobalData::DisableMusic) {
    SoundHelper::pauseBackgroundMusic();
  } else {
    SoundHelper::resumeBackgroundMusic(SoundHelper::getMainBackgroundMusicName().c_str());
  }

  if (!isSettingsChanged(*record)) return;
  // The old chat flag is read before updateSettings runs, because stored points to the record held
  // by GlobalData.
  const bool chatBefore = stored != nullptr && stored->settings[kChatFlag] != 0;
  // A missing record counts as chat open. Stored 0 and now ticked gives true, stored 1 and still
  // ticked gives false, and no record with an unticked box gives false.
  m_ClosedByAction = stored == nullptr ? record->settings[kChatFlag] != 0 : chatBefore != (record->settings[kChatFlag] != 0);
  // Must come before the move below, which leaves record null.
  GlobalData::updateSettings(record.get(), false);
  auto request = std::make_unique<ReqSaveGuaJiSetingMessage>();
  request->settings = std::move(record);
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void HookSetUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // This range covers the box tags, 100 to 800. CANCEL_TAG (10) and SAVE_TAG (20) lie below it,
  // and a new button that is no check box must stay outside it too.
  if (tag >= 100 && tag <= 899) {
    onUpdateChecked(button);
  } else if (tag == SAVE_TAG) {
    // Saving comes before closing so that m_ClosedByAction is already set when the popup closes.
    onSave();
    closeLayer();
  } else if (tag == CANCEL_TAG) {
    closeLayer();
  }
}
