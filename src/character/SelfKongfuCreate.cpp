/*
 * Runs the form for creating a kung-fu of one's own: a name, one style, one kind and a fixed
 * price. Presses arrive at onBtnTouch, which either moves a tick through choose or hands the form
 * to createKungfu. That checks everything locally through refusal and sends the request only when
 * nothing speaks against it. The popup stays open until the new record arrives at the handler
 * registered in onEnter, and onCreated then closes it.
 */
#include "character/SelfKongfuCreate.h"

#include <memory>

#include "character/model/PlayerManager.h"
#include "character/SelfKongfuCreateInfo.h"
#include "core/Tool.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/TextInputUI.h"

using namespace platform;

namespace {

const Color4B kCaption(41, 63, 223, 255);
const Color4B kBrown(89, 38, 20, 255);
// The names and the x positions below are indexed by a button's tag less the first tag of its
// group, so each array needs one entry per tag, in tag order.
const char* const kStyleNames[] = {"一击致命", "乱战高手", "运筹帷幄"};
const char* const kKindNames[] = {"徒手", "兵器", "内功", "奇术"};
const float kStyleXs[] = {50, 230, 410};
const float kKindXs[] = {50, 180, 310, 440};

// The one result code that comes during a creation without refusing it.
constexpr int32_t kNotARefusal = 11147;


}  // namespace

SelfKongfuCreate* SelfKongfuCreate::create() { return createWithInit<SelfKongfuCreate>(); }

Node* SelfKongfuCreate::getBackground() { return SelfKongfuCreateInfo::makeBoard(getSize()); }

Node* SelfKongfuCreate::getTitle() { return Sprite::createWithSpriteFrameName("SelfKongfuTitle.png"); }

// Gives the first reason against the creation, or an empty string when there is none. The order
// decides which notice the player sees: name, then choices, then money. Holding exactly the price
// is enough.
std::string SelfKongfuCreate::refusal(const std::string& name, int styleTag, int kindTag, int64_t gold, int64_t silver) {
  if (!Tool::getInstance()->isOkCreateName(name.c_str())) return "武功名含有非法字符";
  // Counts UTF-16 units, because size() would count bytes, and a common Chinese character takes
  // three of those in UTF-8. A character outside the basic plane counts as two.
  if (TextInputUI::utf16Length(name) > static_cast<size_t>(MAX_NAME_UNITS)) return "名字最多只能取5个字";
  // A group with nothing chosen still has tag 0, which fails this range test like any foreign tag.
  if (styleTag < FIRST_STYLE_TAG || styleTag > LAST_STYLE_TAG) return "请选择武功招式";
  if (kindTag < FIRST_KIND_TAG || kindTag > LAST_KIND_TAG) return "请选择武功类型";
  if (gold < GOLD_COST) return "元宝不足";
  if (silver < SILVER_COST) return "银两不足";
  return std::string();
}

bool SelfKongfuCreate::init() {
  if (!PopUI::init()) return false;
  SelfKongfuCreateInfo::showCloseButton(m_CloseButton);
  m_Frame = SelfKongfuCreateInfo::addFrames(this, Size(600, 700), Size(580, 670));
  if (m_Frame == nullptr) return false;
  const Size frame = m_Frame->getContentSize();
  // Places a heading the given distance below the frame's top and returns its y, so that callers
  // can hang their row beneath it: the heading at 120 puts its buttons at 190. The label is
  // centred but 70 narrower than the frame and left-aligned, so its text starts 35 from the left
  // edge.
  auto caption = [this, &frame](const char* text, float below) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, kCaption, 30, Vec2(0.5f, 0.5f),
                                          Vec2(frame.width / 2.0f, frame.height - below), m_Frame)) {
      label->setDimensions(frame.width - 70.0f, 0);
      label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    }
    return frame.height - below;
  };

  const float nameY = caption("武功名称:", 50);
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", Rect(26, 26, 1, 1));
  // Without the name box the form is useless, so init fails here and below. A missing button
  // further down is merely left out.
  if (box == nullptr) return false;
  box->setPreferredSize(Size(450, 80));
  m_NameBox = EditBox::create(Size(300, 46), box);
  if (m_NameBox == nullptr) return false;
  m_NameBox->setContentSize(Size(300, 52));
  m_NameBox->setTag(NAME_TAG);
  m_NameBox->setAnchorPoint(Vec2(0, 0.5f));
  m_NameBox->setPosition(Vec2(220, nameY));
  m_NameBox->setFontColor(Color3B::WHITE);
  m_NameBox->setFontSize(26);
  m_NameBox->setPlaceHolder("点击输入");
  m_NameBox->setPlaceholderFontColor(Color3B(97, 97, 97));
  m_NameBox->setInputMode(EditBox::InputMode::ANY);
  // Looser than the real limit, which refusal applies when the create button is pressed. A name
  // that is too long therefore brings a notice and isn't cut while typing.
  m_NameBox->setMaxLength(50);
  m_Frame->addChild(m_NameBox);

  addChoices(m_Frame, FIRST_STYLE_TAG, LAST_STYLE_TAG, kStyleXs, caption("武功招式:", 120) - 70.0f);
  addChoices(m_Frame, FIRST_KIND_TAG, LAST_KIND_TAG, kKindXs, caption("武功类型:", 300) - 70.0f);

  const float costY = caption("消耗:", 480);
  NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.5f, 0.5f), Vec2(200, costY - 70.0f), m_Frame);
  // The two prices are plain text here, while refusal compares against GOLD_COST and SILVER_COST.
  // A change of price has to be made in both places.
  NodeTool::addLabel(NodeTool::kSystemFont, "X500", kBrown, 25, Vec2(0, 0.5f), Vec2(245, costY - 70.0f), m_Frame);
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(200, costY - 120.0f), m_Frame);
  NodeTool::addLabel(NodeTool::kSystemFont, "X1000000", kBrown, 25, Vec2(0, 0.5f), Vec2(245, costY - 120.0f), m_Frame);

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* create = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this, handler, Size(180, 70), true,
                                                  CREATE_TAG, 1, 1)) {
    create->setTitleForState("创 建", Control::State::NORMAL);
    create->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    create->setTitleTTFSizeForState(30, Control::State::NORMAL);
    create->setPosition(Vec2(334, 80));
    addChild(create, true);
  }
  if (ControlButton* explain = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this, handler, Size(135, 60), true,
                                                   EXPLAIN_TAG, 1, 1)) {
    explain->setTitleForState("说明", Control::State::NORMAL);
    explain->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    explain->setTitleTTFSizeForState(30, Control::State::NORMAL);
    explain->setPosition(Vec2(568, 880));
    addChild(explain, true);
  }
  return true;
}

// Builds one group of choices, one button per tag from firstTag to lastTag; xs must hold at least
// that many positions. A button that can't be created is skipped together with its label.
void SelfKongfuCreate::addChoices(Node* frame, int firstTag, int lastTag, const float* xs, float y) {
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int tag = firstTag; tag <= lastTag; ++tag) {
    const float x = xs[tag - firstTag];
    ControlButton* button = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(0, 0), false, tag, 1, 1);
    if (button == nullptr) continue;
    button->setPosition(Vec2(x, y));
    frame->addChild(button);
    const Size size = button->getContentSize();
    if (Sprite* tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), button)) {
      // The tick is a hidden child of its button under a shared tag, which is how choose finds it
      // again.
      tick->setTag(TICK_TAG);
      tick->setVisible(false);
    }
    // Telling the groups apart by one comparison works only while all style tags lie below the
    // kind tags; choose relies on the same order.
    const char* name = tag <= LAST_STYLE_TAG ? kStyleNames[tag - FIRST_STYLE_TAG] : kKindNames[tag - FIRST_KIND_TAG];
    NodeTool::addLabel(NodeTool::kSystemFont, name, kBrown, 24, Vec2(0, 0.5f), Vec2(x + 30.0f, y), frame);
  }
}

void SelfKongfuCreate::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // One range covers both groups, so no other button may have a tag between the first style and
  // the last kind.
  if (tag >= FIRST_STYLE_TAG && tag <= LAST_KIND_TAG) {
    choose(tag);
  } else if (tag == CREATE_TAG) {
    createKungfu();
  } else if (tag == EXPLAIN_TAG) {
    if (SelfKongfuCreateInfo* info = SelfKongfuCreateInfo::create(SelfKongfuCreateInfo::CREATE)) info->show();
  }
}

// Makes each group behave like radio buttons. The reference picks the member to update, so
// choosing a style leaves the kind alone.
void SelfKongfuCreate::choose(int tag) {
  int& chosen = tag <= LAST_STYLE_TAG ? m_StyleTag : m_KindTag;
  auto tickOf = [this](int buttonTag) -> Node* {
    Node* button = m_Frame != nullptr ? m_Frame->getChildByTag(buttonTag) : nullptr;
    return button != nullptr ? button->getChildByTag(TICK_TAG) : nullptr;
  };
  Node* tick = tickOf(tag);
  // Pressing the ticked choice changes nothing; a choice can be replaced but not taken back.
  if (tick != nullptr && tick->isVisible()) return;
  if (Node* previous = chosen != 0 ? tickOf(chosen) : nullptr) previous->setVisible(false);
  if (tick != nullptr) tick->setVisible(true);
  // Recorded even when the tick picture is missing, since the request is built from this value and
  // not from what is visible.
  chosen = tag;
}

void SelfKongfuCreate::createKungfu() {
  const std::string name = m_NameBox != nullptr ? m_NameBox->getText() : std::string();
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a current player both amounts are 0, so the form is judged as if nothing could be
  // paid.
  const int64_t gold = player != nullptr ? player->values[1] : 0;
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  const std::string refused = refusal(name, m_StyleTag, m_KindTag, gold, silver);
  if (!refused.empty()) {
    MessageTip::ShowNotice(refused);
    return;
  }
  auto request = std::make_unique<ReqCreateSelfKungfuMessage>();
  request->name = name;
  // The server's numbers are derived from the button tags: kind tag 5 goes out as 2, style tag 2
  // as 1. Renumbering the tags changes what is sent unless these offsets change with them.
  request->kungfuKind = m_KindTag - 3;
  request->style = m_StyleTag - 1;
  // Any other result code refuses it, as the refusing server sends (1007) as well as the
  // creation's own (11136 to 11149); the scene's receiver shows its text.
  m_Create.send(std::move(request), AwaitedAnswer().answer(ResUpSelfKungfuInfoMessage::_ID).notRefusedBy(kNotARefusal));
}

void SelfKongfuCreate::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResUpSelfKungfuInfoMessage::_ID, [this](Message*) { onCreated(); }, uniqueKey("SelfCreateOk")));
}

void SelfKongfuCreate::onCreated() {
  // Closing takes 0.1 s: a second record meanwhile must not close it twice.
  removeOwnHandles();
  // Set ahead of closeLayer, so that whatever the closing triggers can tell this from a plain
  // dismissal.
  m_ClosedByAction = true;
  MessageTip::ShowNotice("自创武功创建成功");
  closeLayer();
}
