/*
 * Lets the player choose a character type, type or roll a name, and ask the server to create the
 * character. creatUI lays out one page and one head button per type; head taps and page turns both
 * end in m_SelectedType, which counts from 1, while tags and page indexes count from 0.
 * presentPlayerNameID checks the choice and the name, sends the request and registers handlers for
 * the two possible answers. An error leaves the scene up for another try; a player record starts
 * the change to the next scene. onExit takes the handlers off and drops textures and name tables.
 */
#include "app/CreateActorScene.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "app/PlatformHelper.h"
#include "core/Tool.h"
#include "character/model/PlayerManager.h"
#include "hub/MainScene.h"
#include "hub/NewbiePlotScene.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/JniHelper.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kTipSeconds = 1.0f;
constexpr float kNameBarY = 155.0f;
const char* const kFirstNameTable = "Config/ActorFirstNameConfig.xml";
const char* const kLastNameTable = "Config/ActorLastNameConfig.xml";


std::string sheetName(int number) { return "Images/Images" + std::to_string(number); }

// A column of a random row of the table; empty when the table has no rows.
std::string randomColumn(const Dictionary* table, const char* column) {
  // The table is walked through a callback, so the rows are gathered first to let an index pick
  // one, each with the same chance.
  std::vector<Dictionary*> rows;
  forEachConfigRow(table, [&rows](const std::string&, Dictionary* row) { rows.push_back(row); });
  if (rows.empty()) return std::string();
  // Seeded on the first use and kept across calls, so each later pick continues the same sequence.
  static std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive: 40 rows give 0 to 39. Without the return above, an empty table
  // would make size() - 1 wrap round.
  std::uniform_int_distribution<size_t> pick(0, rows.size() - 1);
  return configText(rows[pick(generator)], column);
}

// Accepts ASCII letters and digits and the units from U+4E00 to U+9FFF, the main block of Chinese
// characters. Spaces, punctuation and other scripts fail.
bool allowedUnit(char16_t unit) {
  if (unit < 0x80) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
  }
  return unit >= 0x4E00 && unit <= 0x9FFF;
}

}  // namespace

CreateActorScene* CreateActorScene::create() { return createWithInit<CreateActorScene>(); }

// The heads stand in two staggered columns, odd types at x 663 and even ones at 540. Type 3 reads
// entry 2 and gives (663, 900); a type out of range gives the origin.
Vec2 CreateActorScene::headPosition(int type) {
  static const Vec2 kPositions[TYPE_COUNT] = {{663, 1050}, {540, 1000}, {663, 900}, {540, 850},
                                              {663, 750},  {540, 700},  {663, 600}, {540, 550}};
  if (type < 1 || type > TYPE_COUNT) return Vec2(0.0f, 0.0f);
  return kPositions[type - 1];
}

// Type 3 gives "Images/Images53.pvr.ccz", one of the sheets that init loads, and onExit uses the
// same key to drop it.
std::string CreateActorScene::roleSheetTexture(int type) { return sheetName(50 + type) + ".pvr.ccz"; }

// The order of the tests decides the answer: a name that is too long and also holds a bad
// character is Illegal, not TooLong. The length counts UTF-16 units, so a Chinese character and a
// Latin letter each count as one.
CreateActorScene::NameCheck CreateActorScene::checkName(const std::string& name) {
  if (!Tool::getInstance()->isOkCreateName(name.c_str())) return NameCheck::Illegal;
  // Invalid UTF-8 becomes U+FFFD and a character outside the BMP two surrogates: both fail.
  const std::u16string units = utf8ToUtf16(name);
  if (units.empty()) return NameCheck::Illegal;
  for (char16_t unit : units) {
    if (!allowedUnit(unit)) return NameCheck::Illegal;
  }
  if (units.size() > MAX_NAME_UNITS) return NameCheck::TooLong;
  return NameCheck::Ok;
}

// Null for an index out of range, and also for a head that createControlButton did not make.
ControlButton* CreateActorScene::getHeadButton(int index) const {
  return index >= 0 && index < TYPE_COUNT ? m_HeadButtons[static_cast<size_t>(index)] : nullptr;
}

bool CreateActorScene::init() {
  if (!SceneBase::init()) return false;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  // The sheets must be in the cache before creatUI, which finds its frames by name and leaves out
  // a sprite whose frame is missing.
  frames->addSpriteFramesWithFile(sheetName(36) + ".plist", sheetName(36) + ".pvr.ccz");
  for (int number = 51; number <= 58; ++number) {
    frames->addSpriteFramesWithFile(sheetName(number) + ".plist", sheetName(number) + ".pvr.ccz");
  }
  // onExit drops both tables, so they are loaded whenever they are absent. They must be there
  // before creatUI, which ends by rolling a first name.
  if (!m_FirstNames) m_FirstNames = loadConfigTable(kFirstNameTable);
  if (!m_LastNames) m_LastNames = loadConfigTable(kLastNameTable);
  creatUI();
  // Matches the ring, which creatUI places on the head of type 1.
  m_SelectedType = 1;
  return true;
}

void CreateActorScene::creatUI() {
  // A screen 1280 high gives s = 1 and leaves the root at y 0. A height of 1163 gives 1053 / 1170
  // = 0.9 and moves the root to -40; a taller screen moves it up.
  const float s = (static_cast<float>(GlobalData::ScreenHeight) - 110.0f) / 1170.0f;
  m_Root = Node::create();
  m_Root->setContentSize(Size(720.0f, 1280.0f));
  m_Root->setPosition(Vec2(0.0f, (1.0f - s) * -400.0f));
  addChild(m_Root);

  m_PageView = PageView::create();
  m_PageView->setContentSize(m_Root->getContentSize());
  m_PageView->removeAllPages();
  m_Root->addChild(m_PageView);
  m_PageView->addEventListener([this](Ref* sender, PageView::EventType event) { pageViewEvent(sender, event); });

  const Size page = m_PageView->getContentSize();
  const float w = page.width;
  const float h = page.height;
  for (int t = 1; t <= TYPE_COUNT; ++t) {
    Node* layout = Node::create();
    layout->setContentSize(page);
    Dictionary* type = PlayerManager::getTypeData(t);

    if (Sprite* picture = Sprite::createWithSpriteFrameName("1920" + std::to_string(t) + ".jpg")) {
      picture->setPosition(Vec2(w / 2.0f, h / 2.0f + 140.0f));
      layout->addChild(picture);
      const Size frame = picture->getContentSize();
      for (int strip = 0; strip < 2; ++strip) {
        Scale9Sprite* band = Scale9Sprite::createWithSpriteFrameName("createactor_bg2.png");
        if (band == nullptr) continue;
        band->setPreferredSize(Size(frame.width, band->getContentSize().height));
        // One frame serves both edges: the first band is mirrored by a scale of -1 and set near
        // the top of the picture, the second stands upright near the bottom.
        if (strip == 0) {
          band->setScaleY(-1.0f);
          band->setPosition(Vec2(frame.width / 2.0f, frame.height - 55.0f));
        } else {
          band->setPosition(Vec2(frame.width / 2.0f, 30.0f));
        }
        picture->addChild(band);
      }
    }
    if (Sprite* name = Sprite::createWithSpriteFrameName(std::to_string(18200 + t) + ".png")) {
      name->setPosition(Vec2(w / 2.0f - 50.0f, h / 2.0f + 100.0f));
      layout->addChild(name);
    }
    Label* text = Label::createWithSystemFont(configText(type, "description") + "\r\n\t" + configText(type, "teji"),
                                              "DroidSansFallback", 24.0f, Size(670.0f, 175.0f));
    text->setPosition(Vec2(w * 0.5f, 285.0f));
    layout->addChild(text);
    if (Sprite* badge = Sprite::createWithSpriteFrameName("createactor_m_bg.png")) {
      badge->setPosition(Vec2(95.0f, 950.0f));
      layout->addChild(badge);
      if (Sprite* mark = Sprite::createWithSpriteFrameName("m" + std::to_string(t) + ".png")) {
        mark->setPosition(Vec2(33.0f, 224.0f));
        badge->addChild(mark);
      }
    }
    // The page is added even when some of its sprites are missing, so page t - 1 stays the page of
    // type t.
    m_PageView->addPage(layout);

    // The tag is t - 1, the same as the page index, so onBtnTouch can pass it straight to
    // scrollToPage.
    ControlButton* head = createControlButton(
        "createactor_head.png", "createactor_head.png", nullptr, this,
        [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Size(0.0f, 0.0f), true, t - 1,
        1.0f, 1.0f);
    if (head != nullptr) {
      head->setPosition(headPosition(t));
      if (Sprite* face = Sprite::createWithSpriteFrameName("1800" + std::to_string(t) + ".png")) {
        const Size button = head->getContentSize();
        face->setPosition(Vec2(button.width / 2.0f, button.height / 2.0f));
        head->addChild(face);
      }
      m_Root->addChild(head);
    }
    // A null head is stored too, which keeps each slot tied to its type.
    m_HeadButtons[static_cast<size_t>(t - 1)] = head;
  }

  m_SelectRing = Sprite::createWithSpriteFrameName("createactor_seleted.png");
  if (m_SelectRing != nullptr) {
    m_SelectRing->setPosition(headPosition(1));
    // One full turn a second, without end; pageViewEvent later moves the ring while it spins.
    m_SelectRing->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    m_Root->addChild(m_SelectRing);
  }

  const float centreX = m_Root->getContentSize().width / 2.0f;
  if (Sprite* left = Sprite::createWithSpriteFrameName("createactor_name_bg.png")) {
    left->setAnchorPoint(Vec2(1.0f, 0.5f));
    left->setPosition(Vec2(centreX, kNameBarY));
    m_Root->addChild(left);
  }
  // The right half is the same frame mirrored. The left half hangs from its right edge and this
  // one from its left edge, with an overlap of 1 so that no gap shows at the join.
  if (Sprite* right = Sprite::createWithSpriteFrameName("createactor_name_bg.png")) {
    right->setFlippedX(true);
    right->setAnchorPoint(Vec2(0.0f, 0.5f));
    right->setPosition(Vec2(centreX - 1.0f, kNameBarY));
    m_Root->addChild(right);
  }
  if (Sprite* label = Sprite::createWithSpriteFrameName("createactor_jsmz.png")) {
    label->setPosition(Vec2(93.0f, kNameBarY));
    m_Root->addChild(label);
  }
  const Control::Handler handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* dice = createControlButton("createactor_sz.png", "createactor_sz.png", nullptr, this, handler,
                                                Size(0.0f, 0.0f), true, DICE_TAG, 1.0f, 1.0f)) {
    dice->setPosition(Vec2(428.0f, kNameBarY));
    m_Root->addChild(dice);
  }
  if (ControlButton* start = createControlButton("createactor_start.png", "createactor_start.png", nullptr, this,
                                                 handler, Size(0.0f, 0.0f), true, START_TAG, 1.0f, 1.0f)) {
    start->setPosition(Vec2(586.0f, kNameBarY));
    m_Root->addChild(start);
  }

  m_NameBox = EditBox::create(Size(238.0f, 54.0f), "createactor_srk.png");
  if (m_NameBox != nullptr) {
    m_NameBox->setPosition(Vec2(275.0f, kNameBarY));
    m_NameBox->setInputMode(EditBox::InputMode::ANY);
    m_NameBox->setFontSize(26.0f);
    // This limit belongs to the box; checkName applies MAX_NAME_UNITS separately when the player
    // presses start.
    m_NameBox->setMaxLength(10);
    m_NameBox->setFontColor(Color3B::WHITE);
    m_Root->addChild(m_NameBox, 2);
  }
  // Comes after the name box is made, because changeName does nothing without one.
  changeName();
}

void CreateActorScene::changeName() {
  if (m_NameBox == nullptr) return;
  // A table without rows gives an empty part, so the name may consist of one half or be empty.
  const std::string family = randomColumn(m_FirstNames.get(), "xing");
  const std::string given = randomColumn(m_LastNames.get(), "ming");
  m_NameBox->setText(family + given);
}

void CreateActorScene::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  switch (tag) {
    case DICE_TAG:
      changeName();
      break;
    case START_TAG:
      presentPlayerNameID();
      break;
    case 30:
      break;
    default:
      // Tags from 0 to TYPE_COUNT - 1 belong to the heads, so a new button needs a tag outside
      // that range and a case of its own.
      if (tag < 0 || tag >= TYPE_COUNT) break;
      // Set at once, without waiting for the page to turn, so pressing start right after a head
      // tap uses the new type. The ring follows when the TURNING event comes.
      m_SelectedType = tag + 1;
      if (m_PageView != nullptr) m_PageView->scrollToPage(tag);
      break;
  }
}

// Keeps the ring and the selection in step with the page shown. Page 2 puts the ring on the head
// of type 3 and selects type 3.
void CreateActorScene::pageViewEvent(Ref* /*sender*/, PageView::EventType event) {
  if (event != PageView::EventType::TURNING || m_PageView == nullptr) return;
  const auto page = static_cast<int>(m_PageView->getCurrentPageIndex());
  if (page < 0 || page >= TYPE_COUNT) return;
  if (m_SelectRing != nullptr) m_SelectRing->setPosition(headPosition(page + 1));
  m_SelectedType = page + 1;
}

void CreateActorScene::presentPlayerNameID() {
  // Types start at 1, so 0 means that none is selected.
  if (m_SelectedType == 0) return;
  // The type is checked before the name, so for a closed type the player gets this notice whatever
  // the name holds.
  if (configInt(PlayerManager::getTypeData(m_SelectedType), "open") != 1) {
    MessageTip::ShowNotice("该角色暂未开放，敬请期待");
    return;
  }
  const std::string name = m_NameBox != nullptr ? m_NameBox->getText() : std::string();
  switch (checkName(name)) {
    case NameCheck::Illegal:
      MessageTip::ShowNotice("用户名含有非法字符");
      return;
    case NameCheck::TooLong:
      MessageTip::ShowNotice("名字最多只能取5个字");
      return;
    case NameCheck::Ok:
      break;
  }
  // onPlayerRecord reads this flag to choose the newbie scene instead of the main one.
  GlobalData::getInstance()->m_IsNewActor = true;
  auto request = std::make_unique<ReqCreatePlayerMessage>();
  request->actorType = m_SelectedType;
  request->name = name;
  // The new player's record answers, the error record refuses; the spinner only for a request
  // that left.
  m_Create.send(std::move(request), AwaitedAnswer().answer(ResPlayerInfoMessage::_ID).answer(ResErrorMessage::_ID));
  registerAnswers();
}

// Answers count only while this scene is running and has not begun to leave. A second player
// record that arrives during the 0.3 second fade therefore starts no second change.
bool CreateActorScene::answersApply() const { return isSceneRunning() && !m_Leaving; }

namespace {

// The scene's global handler for one id. It passes every message on to the handler another owner
// had registered for that id, so registering never takes that one's messages away, and leaving
// puts it back.
struct ActorAnswer {
  // Serves only as an identity to compare in installAnswer and removeAnswer; it is not
  // dereferenced, so it may outlive the scene.
  const CreateActorScene* scene;
  // Expires with the scene. The answer captures the scene, so it must not run after that.
  std::weak_ptr<const char> alive;
  std::function<void(Message*)> answer;
  // The next handler in the chain, empty when nobody held the id before.
  MessageHandleManager::MsgHandler previous;

  void operator()(Message* message) const {
    MessageHandleManager::MsgHandler next = previous;  // a copy: the answer may leave the screen
    if (!alive.expired()) answer(message);
    if (next) next(message);
  }
};

void installAnswer(int32_t msgId, ActorAnswer answer) {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  answer.previous = manager->getGlobalMsgHandle(msgId);
  // Registering again (a second try after a taken name) replaces only the scene's own handler.
  if (const ActorAnswer* own = answer.previous.target<ActorAnswer>(); own != nullptr && own->scene == answer.scene) {
    // Copied out before the assignment because own points into answer.previous: assigning straight
    // from own->previous would read from the very function being replaced.
    MessageHandleManager::MsgHandler before = own->previous;
    answer.previous = std::move(before);
  }
  manager->registerGlobalMsgHandle(msgId, std::move(answer));
}

// Takes the scene's handler off only while it is the one in place; another owner's handler,
// registered since, stays.
void removeAnswer(int32_t msgId, const CreateActorScene* scene) {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  // ours points into this local copy, so it stays valid while the manager's entry is replaced or
  // removed below.
  MessageHandleManager::MsgHandler current = manager->getGlobalMsgHandle(msgId);
  const ActorAnswer* ours = current.target<ActorAnswer>();
  if (ours == nullptr || ours->scene != scene) return;
  if (ours->previous) {
    manager->registerGlobalMsgHandle(msgId, ours->previous);
  } else {
    manager->removeGlobalMsgHandle(msgId);
  }
}

}  // namespace

void CreateActorScene::registerAnswers() {
  // The handlers are taken off when the scene leaves; the token covers a scene destroyed without
  // leaving the screen.
  std::weak_ptr<const char> alive = getAliveToken();
  installAnswer(ResErrorMessage::_ID,
                ActorAnswer{this, alive, [this](Message* message) { onCreateError(message); }, nullptr});
  installAnswer(ResPlayerInfoMessage::_ID,
                ActorAnswer{this, alive, [this](Message* message) { onPlayerRecord(message); }, nullptr});
  m_AnswersRegistered = true;
}

void CreateActorScene::removeAnswers() {
  // Nothing to take off when no request was made or when the handlers are already gone.
  if (!m_AnswersRegistered) return;
  removeAnswer(ResErrorMessage::_ID, this);
  removeAnswer(ResPlayerInfoMessage::_ID, this);
  m_AnswersRegistered = false;
}

// Only NAME_TAKEN_CODE brings a notice from here; other codes get none from this scene. The scene
// stays up, so the player can change the name and press start again.
void CreateActorScene::onCreateError(Message* message) {
  if (!answersApply()) return;
  auto* error = dynamic_cast<ResErrorMessage*>(message);
  if (error == nullptr) return;
  if (error->code == NAME_TAKEN_CODE) MessageTip::ShowNotice("该用户名已经存在");
}

void CreateActorScene::onPlayerRecord(Message* message) {
  if (!answersApply()) return;
  auto* record = dynamic_cast<ResPlayerInfoMessage*>(message);
  if (record == nullptr) return;
  Scene* next = nullptr;
  if (GlobalData::getInstance()->m_IsNewActor) {
    next = NewbiePlotScene::create();
    // The player in the message comes before the current one; with neither, the id is reported as
    // 0.
    PlayerInfo* player = record->player ? record->player.get() : PlayerManager::getCurrentPlayer();
    PlatformHelper::dataEyeCreateRole(std::to_string(player != nullptr ? player->playerId : 0));
  } else {
    next = MainScene::create(0);
  }
  if (next == nullptr) {
    log("CreateActorScene: no scene to change to");
    return;
  }
  // Set only once there is a scene to go to, so after a failed creation later answers still count.
  m_Leaving = true;
  SceneChange::fade(kFadeSeconds).to(next, "CreateActorScene");
}

void CreateActorScene::onExit() {
  // The handlers go first, so no answer reaches the scene while the rest is taken down.
  removeAnswers();
  m_FirstNames.reset();
  m_LastNames.reset();
  TextureCache* textures = TextureCache::getInstance();
  textures->removeTextureForKey(sheetName(36) + ".pvr.ccz");
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // The role sheet whose type equals values[5] stays loaded: a value of 3 keeps Images53 and drops
  // the others. Without a player, kept is 0, which matches no type, so every role sheet goes.
  const int kept = player != nullptr ? player->values[5] : 0;
  for (int type = 1; type <= TYPE_COUNT; ++type) {
    if (type != kept) textures->removeTextureForKey(roleSheetTexture(type));
  }
  SceneBase::onExit();
}
