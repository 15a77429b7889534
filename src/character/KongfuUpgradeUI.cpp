/*
 * Builds a popup for one kung-fu and, in upgrade mode, asks the server to raise it. init() lays
 * out the texts, effect lines and one button, and refresh() fills in what depends on the record. A
 * press reaches onBtnTouch(), which gathers proficiency, silver and manual, lets upgradeStep()
 * choose, and shows a tip or sends one of two requests. Sending changes nothing here: the answers
 * caught by the handlers of onEnter() lead to closeChanged(), which marks the popup as changed and
 * closes it.
 */
#include "character/KongfuUpgradeUI.h"

#include <sstream>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kBlue(41, 63, 223, 255);
const Color4B kBrown(129, 80, 53, 255);
const char* const kReenableKey = "KongfuUpgradeReenable";

// A missing row and a missing column both end as empty text, so the result of a lookup that found
// nothing can be passed straight in.
std::string column(Dictionary* row, const char* name) {
  const String* value = row != nullptr ? row->valueForKey(name) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}
int columnInt(Dictionary* row, const char* name) { return String(column(row, name), String::Kind::String).intValue(); }

// The label after a caption on the same line.
Label* addAfter(Label* caption, const std::string& text, int size, const Color4B& color, Node* parent) {
  // The captions passed here are anchored at their left edge, so x plus width is where the value
  // begins: a caption at x 20 and 84 wide puts the value at 104. Both are anchored at mid-height,
  // which keeps them on one line.
  if (caption == nullptr) return nullptr;
  const Vec2 at(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
  return NodeTool::addLabel(NodeTool::kTitleFont, text, color, size, Vec2(0, 0.5f), at, parent);
}

}  // namespace

const Color4B KongfuUpgradeUI::ACTIVE_EFFECT(213, 54, 54, 255);
const Color4B KongfuUpgradeUI::INACTIVE_EFFECT(113, 113, 113, 255);

// Pure decision with no side effects; the first failing or matching test wins. Proficiency and
// silver are compared before the level, so a player short of both hears about proficiency only.
// With both costs met, an id ending in 8 gives UseManual when the manual is held and NoManual when
// it is not, while an id ending in 3 without a manual gives Upgrade.
KongfuUpgradeUI::Step KongfuUpgradeUI::upgradeStep(int32_t kungfuId, int32_t proficiency, int32_t needProficiency,
                                                   int64_t silver, int32_t needSilver, bool holdsManual) {
  if (proficiency < needProficiency) return Step::LowProficiency;
  if (silver < needSilver) return Step::LowSilver;
  const int digit = kungfuId % 10;
  // The last digit is the level minus one, so 9 is level ten. This test stands before the manual
  // test, so that a manual is not spent on a kung-fu that can rise no further.
  if (digit == 9) return Step::FullLevel;
  if (holdsManual) return Step::UseManual;
  if (digit == 8) return Step::NoManual;
  return Step::Upgrade;
}

KongfuUpgradeUI* KongfuUpgradeUI::create(KungfuInfo* info, int mode) {
  return createWithInit<KongfuUpgradeUI>(info, mode);
}

// In upgrade mode the pointer belongs to the store and may be null, so fetch it again for each use
// and don't keep it across a server answer.
KungfuInfo* KongfuUpgradeUI::getRecord() const {
  if (m_Own) return m_Own.get();
  return SkillManager::getKungFuInfo(m_KungfuId);
}

Node* KongfuUpgradeUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* KongfuUpgradeUI::getTitle() {
  if (m_Mode == MODE_UPGRADE) return Sprite::createWithSpriteFrameName("kongfuUpTitle.png");
  if (m_Mode == MODE_DETAIL) return Sprite::createWithSpriteFrameName("kongfuXqTitle.png");
  return nullptr;
}

bool KongfuUpgradeUI::init(KungfuInfo* info, int mode) {
  if (info == nullptr) return false;
  // Mode and id are set before PopUI::init(), because getTitle() picks its sprite by m_Mode and
  // must see the right value if the base asks for it there.
  m_Mode = mode;
  m_KungfuId = info->kungfuId;
  // The clone keeps detail mode independent of the caller's record, which may be replaced while
  // the popup is open.
  if (mode != MODE_UPGRADE) m_Own = info->clone();
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  Dictionary* row = SkillManager::getBaseData(m_KungfuId);
  const float width = getSize().width;

  Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, 694), Vec2(0.5f, 0),
                                                  Vec2(width / 2.0f, 140), nullptr);
  if (frame != nullptr) {
    addChild(frame, true);
    m_Inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(550, 652), Vec2(0.5f, 0.5f),
                                        Vec2(295, 347), frame);
  }
  // Without the inner board the popup itself becomes the parent, so the code below can use m_Inner
  // without a null check; w and h then come from the popup's own size.
  if (m_Inner == nullptr) m_Inner = this;
  const float w = m_Inner->getContentSize().width;
  const float h = m_Inner->getContentSize().height;

  NodeTool::addLabel(NodeTool::kTitleFont, SkillManager::cutLevelSuffix(column(row, "name"), m_KungfuId),
                     Color4B(77, 19, 77, 255), 36, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 40), m_Inner);
  NodeTool::addLabel(NodeTool::kTitleFont, "简介：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, h - 100), m_Inner);
  if (Label* intro = NodeTool::addLabel(NodeTool::kSystemFont, column(row, "introduction"), kBrown, 24, Vec2(0, 1),
                                        Vec2(50, h - 130), m_Inner)) {
    intro->setDimensions(w - 80, 70);
    intro->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
  }
  Label* combo = NodeTool::addLabel(NodeTool::kTitleFont, "搭配效果", kBlue, 28, Vec2(0, 0.5f), Vec2(20, h - 240), m_Inner);
  addAfter(combo, "(学习成功即刻生效)：", 20, kBlue, m_Inner);

  // The column is a comma-separated list of combination ids. An entry that reads as 0, or has no
  // row of its own, draws no line and leaves no gap, since y moves only after a label was made.
  std::stringstream effects(column(row, "skill_group_effect"));
  std::string id;
  float y = h - 265;
  while (std::getline(effects, id, ',')) {
    const int combination = String(id, String::Kind::String).intValue();
    if (combination == 0) continue;
    m_EffectIds.push_back(id);
    Dictionary* effect = SkillManager::getSkillCompData(combination);
    if (effect == nullptr) continue;
    Label* line = NodeTool::addLabel(NodeTool::kSystemFont, "+" + column(effect, "text"), INACTIVE_EFFECT, 22, Vec2(0, 1),
                                     Vec2(50, y), m_Inner);
    if (line == nullptr) continue;
    // Width is fixed and height left free, so long text wraps. This must come before the height is
    // read below: with h at 652 the first line starts at y 387, and if it wraps to a height of 50
    // the next starts at 337.
    line->setDimensions(470, 0);
    // The tag carries the combination id, which refresh() reads back to find the line's row again.
    line->setTag(combination);
    m_EffectLabels.push_back(line);
    y -= line->getContentSize().height;
  }

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const float centre = getBoundBox().getMidX();
  const float buttonY = getBoundBox().getMinY() + 90;
  if (m_Mode == MODE_UPGRADE) {
    Label* level = NodeTool::addLabel(NodeTool::kTitleFont, "等级：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 135), m_Inner);
    // Created empty; refresh() writes the text. The left anchor lets it grow to the right without
    // moving.
    m_LevelLabel = addAfter(level, "", 22, kBrown, m_Inner);
    Label* cost = NodeTool::addLabel(NodeTool::kTitleFont, "消耗：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 85), m_Inner);
    if (cost != nullptr) {
      m_CostNode = NodeTool::addNode(Size(0, 0), Vec2(0, 0.5f),
                                     Vec2(cost->getPositionX() + cost->getContentSize().width, 85), m_Inner);
      // The cost follows the last digit of the id: 0 to 7 show silver, 8 shows one manual, and 9
      // shows nothing since there is no further level. It is drawn once and refresh() leaves it
      // alone.
      const int digit = m_KungfuId % 10;
      if (digit <= 7) {
        Sprite* silver = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(0, 0), m_CostNode);
        const float x = silver != nullptr ? silver->getContentSize().width : 0.0f;
        NodeTool::addLabel(NodeTool::kSystemFont, "×" + column(row, "money"), kBrown, 22, Vec2(0, 0.5f), Vec2(x, 0), m_CostNode);
      } else if (digit == 8) {
        Dictionary* manual = PropsManager::getBaseData(columnInt(row, "upgrade_consume_prop"));
        NodeTool::addLabel(NodeTool::kSystemFont, column(manual, "name") + "×1", kBrown, 22, Vec2(0, 0.5f), Vec2(0, 0),
                           m_CostNode);
      }
    }
    Label* skill = NodeTool::addLabel(NodeTool::kTitleFont, "熟练度：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 35), m_Inner);
    m_ProficiencyLabel = addAfter(skill, "", 22, kBrown, m_Inner);
    if (ControlButton* up = createBlueCaptionButton("升 级", 32, Size(188, 65), UPGRADE_TAG, this, handler)) {
      up->setPosition(Vec2(centre, buttonY));
      addChild(up);
    }
    // Runs last because it writes into the labels made above. Detail mode has no such call here,
    // so its effect lines keep the inactive colour they were created with.
    refresh();
  } else {
    if (ControlButton* back = createBlueCaptionButton("返 回", 32, Size(188, 65), BACK_TAG, this, handler)) {
      back->setPosition(Vec2(centre, buttonY));
      addChild(back);
    }
  }
  return true;
}

void KongfuUpgradeUI::refresh() {
  KungfuInfo* info = getRecord();
  if (info == nullptr) return;
  Dictionary* row = SkillManager::getBaseData(info->kungfuId);
  // The digit counts from 0 and the display from 1, so an id ending in 4 shows "5/10".
  if (m_LevelLabel != nullptr) m_LevelLabel->setString(std::to_string(info->kungfuId % 10 + 1) + "/10");
  if (m_ProficiencyLabel != nullptr) {
    m_ProficiencyLabel->setString(std::to_string(info->proficiency) + "/" + std::to_string(columnInt(row, "proficiency")));
  }
  for (Label* line : m_EffectLabels) {
    // A line is active when its owner is learned at any level. Ids are rounded down to the ten
    // before comparing, so a learned 2034 matches owner 2030. Owner 0 means no usable row and is
    // kept from matching.
    const int owner = columnInt(SkillManager::getSkillCompData(line->getTag()), "skill_id");
    const bool active = owner != 0 && SkillManager::getKungFuInfo([owner](const KungfuInfo* learned) {
                                        return learned->kungfuId - learned->kungfuId % 10 == owner;
                                      }) != nullptr;
    line->setTextColor(active ? ACTIVE_EFFECT : INACTIVE_EFFECT);
  }
}

void KongfuUpgradeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  if (tag != UPGRADE_TAG && tag != BACK_TAG) return;
  // The press is locked for half a second so that a quick double tap does not send two requests.
  button->setEnabled(false);
  scheduleOnce(
      [this, tag](float) {
        // The button is found again by its tag instead of being captured, so the callback holds no
        // pointer to it. This works only while the buttons are direct children of the popup, as
        // init() adds them.
        for (Node* child : getChildren()) {
          if (auto* again = dynamic_cast<ControlButton*>(child); again != nullptr && again->getTag() == tag) again->setEnabled(true);
        }
      },
      0.5f, kReenableKey);
  SoundHelper::playBtnEffect();
  if (tag == BACK_TAG) {
    closeLayer();
    return;
  }
  KungfuInfo* info = getRecord();
  // The store may have dropped the record since the popup was drawn; the press then does nothing
  // more.
  if (info == nullptr) return;
  Dictionary* row = SkillManager::getBaseData(info->kungfuId);
  const int manualId = columnInt(row, "upgrade_consume_prop");
  ItemInfo* manual = manualId != 0 ? PropsManager::getItemInfoByType(manualId) : nullptr;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  switch (upgradeStep(info->kungfuId, info->proficiency, columnInt(row, "proficiency"), silver, columnInt(row, "money"),
                      manual != nullptr)) {
    case Step::LowProficiency: MessageTip::Show("熟练度不够,升级失败", MessageTip::NOTICE_COLOR, 1.0f); return;
    case Step::LowSilver: MessageTip::Show("银两不够,升级失败", MessageTip::NOTICE_COLOR, 1.0f); return;
    case Step::FullLevel: MessageTip::Show("武功已满级,升级失败", MessageTip::NOTICE_COLOR, 1.0f); return;
    case Step::NoManual: MessageTip::Show("缺少十重武功秘籍,升级失败", MessageTip::NOTICE_COLOR, 1.0f); return;
    case Step::UseManual: {
      auto request = std::make_unique<ReqUseGoodsMessage>();
      // UseManual is returned only when manual was non-null, so it can be dereferenced here. The
      // request names the held item by its own id, not by the type used to look it up.
      request->itemId = manual->id;
      request->option = 1;
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      return;
    }
    case Step::Upgrade: {
      auto request = std::make_unique<ReqUpKungfuLvMessage>();
      request->kungfuId = info->kungfuId;
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      return;
    }
  }
}

void KongfuUpgradeUI::closeChanged() {
  // Both answers may come for one rise; the first closes.
  if (m_Closing) return;
  // Both flags are set before closeLayer(), so code that runs during the close already sees
  // isChanged() as true.
  m_Closing = true;
  m_ClosedByAction = true;
  closeLayer();
}

void KongfuUpgradeUI::onEnter() {
  PopUI::onEnter();
  // An upgrade can go out as two different requests, so two kinds of answer are listened for. Each
  // handler has its own key, and both end in closeChanged().
  registerMsgHandle(MessageHandle(ResUpKungfuInfoMessage::_ID, [this](Message*) { closeChanged(); },
                                  uniqueKey("kongfushengji"), true));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message*) { closeChanged(); }, uniqueKey("kongfushengji2")));
}

void KongfuUpgradeUI::onExit() {
  // The handlers capture this, so they go before the popup leaves the screen; a later answer would
  // otherwise call into a popup that may be gone.
  removeOwnHandles();
  PopUI::onExit();
}
