/*
 * Builds the conversion popup for one gem stack and sends the chosen conversion as a request.
 * init() copies the stack's ids, works out the targets and the cost once, and lays out a button
 * per target. onBtnTouch() then moves m_Selected and the halo together, and convert() reads
 * m_Selected to fill the request. Sending does not close the popup; the success message handled in
 * onEnter() does. m_Targets and m_TargetPositions are parallel lists, and a target button's tag is
 * its index in them plus TARGET_TAG_BASE + 1.
 */
#include "inventory/GemChangeUI.h"

#include <memory>
#include <string>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "uikit/CaptionButton.h"
#include "inventory/GemUpgradeUI.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CornerCloseButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const Color4B kBrown(88, 49, 31, 255);
const Color4B kGreen(18, 166, 18, 255);
const Color4B kBlue(25, 34, 215, 255);
const Color4B kRed(227, 32, 32, 255);
const Color4B kOutline(23, 57, 125, 255);

// Centres the icon named in the gem's config row on the box. The box is dereferenced at once, so
// both callers test their frame or button for null first.
void addGemPicture(int configId, Node* box) {
  const Size size = box->getContentSize();
  NodeTool::addSprite(configText(PropsManager::getBaseData(configId), "icon") + ".png", Vec2(0.5f, 0.5f),
                      Vec2(size.width / 2.0f, size.height / 2.0f), box);
}

}  // namespace

// The last digit of a gem id is its kind, so source / 10 * 10 + kind swaps the kind and keeps the
// rest. A source of 1237 gives 1236, 1238 and 1239. A source of 1231 matches none of the four
// kinds, and the cap then stops the list at 1236, 1237 and 1238. Either way the result has exactly
// three entries.
std::vector<int> GemChangeUI::targetsOf(int source) {
  std::vector<int> targets;
  for (int kind = 6; kind <= 9 && static_cast<int>(targets.size()) < MAX_TARGETS; ++kind) {
    if (source % 10 != kind) targets.push_back(source / 10 * 10 + kind);
  }
  return targets;
}

// A gem whose row says level 3 costs 3 * 20000 = 60000.
int64_t GemChangeUI::costOf(int source) { return configInt64(PropsManager::getBaseData(source), "level") * SILVER_PER_LEVEL; }

GemChangeUI* GemChangeUI::create(const ItemInfo* stack) { return createWithInit<GemChangeUI>(stack); }

Node* GemChangeUI::getBackground() {
  Scale9Sprite* board = NodeTool::createCentredPopupBoard();
  if (board != nullptr) board->setContentSize(getSize());
  return board;
}

Node* GemChangeUI::getTitle() { return Sprite::createWithSpriteFrameName("title_baoshizhuanhua.png"); }

bool GemChangeUI::init(const ItemInfo* stack) {
  // The stack pointer is used only inside init(). The two ids are kept instead, and later steps
  // look the record up again through m_StackId.
  if (stack == nullptr || !PopUI::init()) return false;
  m_StackId = stack->id;
  m_Source = stack->configId;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  addCornerCloseButton(this, size, CLOSE_TAG, handler);
  const Vec2 centre(size.width / 2.0f, size.height / 2.0f + 30.0f);
  Scale9Sprite* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(597, 616), Vec2(0.5f, 0.5f), centre, nullptr);
  if (back != nullptr) addChild(back, true);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(573, 585), Vec2(0.5f, 0.5f), centre, nullptr);
  // A plain node of the same size stands in when the frame sprite is not available, so the tag and
  // the children below still have a parent with the same coordinates.
  m_Panel = panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(Size(573, 585), Vec2(0.5f, 0.5f), centre, nullptr);
  m_Panel->setTag(PANEL_TAG);
  addChild(m_Panel, true);

  Sprite* sourceFrame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(140, 470), m_Panel);
  if (sourceFrame != nullptr) addGemPicture(m_Source, sourceFrame);
  Dictionary* row = PropsManager::getBaseData(m_Source);
  if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kBrown, 22, Vec2(0.5f, 0.5f), Vec2(140, 385), m_Panel)) {
    name->setTag(SOURCE_NAME_TAG);
  }
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "转化消耗：", kGreen, 30, Vec2(0.5f, 0.5f), Vec2(360, 510), m_Panel)) {
    caption->setDimensions(566, 56);
  }
  // GemUpgradeUI places this frame unrotated between two gems side by side. Here the source sits
  // above its targets, hence the quarter turn.
  if (Sprite* arrow = NodeTool::addSprite("imgGemUp2.png", Vec2(0.5f, 0.5f), Vec2(285, 330), m_Panel)) arrow->setRotation(90.0f);
  NodeTool::addLabel(NodeTool::kSystemFont, "请选择一种要转化的宝石类型：", kBlue, 26, Vec2(0.5f, 0.5f), Vec2(286, 260), m_Panel);
  NodeTool::addLabel(NodeTool::kSystemFont, "注意：转化不会保留幸运值", kRed, 20, Vec2(0.5f, 0.5f), Vec2(360, 40), m_Panel);

  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(300, 420), m_Panel);
  m_Cost = costOf(m_Source);
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a current player the balance counts as 0. The label keeps the balance read here, while
  // convert() reads it afresh before comparing.
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  if (Label* cost = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(m_Cost) + "/" + std::to_string(silver), kBrown, 24, Vec2(0, 0.5f),
                                       Vec2(330, 420), m_Panel)) {
    cost->setTag(COST_TAG);
  }

  m_Targets = targetsOf(m_Source);
  for (size_t i = 0; i < m_Targets.size(); ++i) {
    const int j = static_cast<int>(i) + 1;
    log("resourtId  %d", m_Targets[i]);
    // j counts from 1, so the three buttons stand at x = 135, 285 and 435.
    const Vec2 position(static_cast<float>(j) * 150.0f - 15.0f, 160.0f);
    ControlButton* button = createControlButton("imgEquipBg4.png", nullptr, nullptr, this, handler, Size(116, 116), false, TARGET_TAG_BASE + j, 1.0f, 1.0f);
    // Stored before the null test on purpose of alignment: if a failed button left no entry, later
    // tags would index the wrong position and the halo would land on another target.
    m_TargetPositions.push_back(position);
    if (button == nullptr) continue;
    button->setPosition(position);
    m_Panel->addChild(button);
    // The halo starts on the first target because m_Selected starts at 0.
    if (i == 0) m_Halo = NodeTool::addSprite("GemHolo.png", Vec2(0.5f, 0.5f), position, m_Panel);
    addGemPicture(m_Targets[i], button);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(PropsManager::getBaseData(m_Targets[i]), "name"), kBrown, 22, Vec2(0.5f, 0.5f),
                       Vec2(position.x, position.y - 85.0f), m_Panel);
  }

  const struct {
    const char* caption;
    int tag;
    float x;
  } buttons[] = {{"升级", UPGRADE_TAG, size.width / 2.0f - 190.0f}, {"转化", CHANGE_TAG, size.width / 2.0f + 190.0f}};
  for (const auto& b : buttons) {
    if (ControlButton* button = createCaptionButton("btnBackgroundBlue.png", b.caption, 32, Size(189, 70), kOutline, b.tag, this, handler)) {
      button->setPosition(Vec2(b.x, 100));
      addChild(button, true);
    }
  }
  return true;
}

void GemChangeUI::convert() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  if (silver < m_Cost) {
    MessageTip::Show("银两不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // Guards the index into m_Targets below; m_Selected changes only in onBtnTouch().
  if (m_Selected < 0 || static_cast<size_t>(m_Selected) >= m_Targets.size()) return;
  auto request = std::make_unique<ReqChangeGemMessage>();
  request->sourcePropId = m_Source;
  request->targetPropId = m_Targets[static_cast<size_t>(m_Selected)];
  log("sid %d,  tid %d", request->sourcePropId, request->targetPropId);
  // Success and failure are both awaited under ANSWER_CODE. Nothing else changes here, so after a
  // failure the player can choose again.
  m_Change.send(std::move(request), AwaitedAnswer().success(ANSWER_CODE).failure(ANSWER_CODE));
}

void GemChangeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr || m_Closing) return;
  button->setEnabled(false);
  RefPtr<ControlButton> held(button);
  // The captured RefPtr holds a reference for as long as the callback exists, so the lambda cannot
  // reach a freed button.
  button->scheduleOnce([held](float) { held->setEnabled(true); }, BUTTON_PAUSE, "reenable");
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag > TARGET_TAG_BASE && tag <= TARGET_TAG_BASE + static_cast<int>(m_TargetPositions.size())) {
    // Tag 102 selects index 1. The range test above bounds the index by m_TargetPositions, which
    // is as long as m_Targets.
    m_Selected = tag - TARGET_TAG_BASE - 1;
    if (m_Halo != nullptr) m_Halo->setPosition(m_TargetPositions[static_cast<size_t>(m_Selected)]);
  } else if (tag == CHANGE_TAG) {
    convert();
  } else if (tag == UPGRADE_TAG) {
    // The stack may have gone since the popup opened; then no upgrade popup is shown and this one
    // just closes.
    if (const ItemInfo* stack = PropsManager::getItemInfo(m_StackId)) {
      if (GemUpgradeUI* upgrade = GemUpgradeUI::create(stack)) upgrade->show();
    }
    closeLayer();
  }
}

void GemChangeUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* res = dynamic_cast<ResSucceedMessage*>(message);
    // The same message type can carry other tags, so anything but this popup's answer code is
    // ignored.
    if (res == nullptr || res->tag != ANSWER_CODE) return;
    MessageTip::Show("宝石转化成功", MessageTip::NOTICE_COLOR, 1.0f);
    m_ClosedByAction = true;
    closeLayer();
  }, uniqueKey("setGemChange")));
}

// m_Closing makes a second close a no-op, for instance when the success message arrives after the
// close button was pressed. onBtnTouch() tests the same flag and drops later presses.
void GemChangeUI::closeLayer() {
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}
