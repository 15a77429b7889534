/*
 * Shows one record of the player's own kung-fu: its ten levels, a description, and either its
 * proficiency or the price of forgetting a level. init clones the record, builds the frames and
 * the scroll view, then calls refreshdata, which turns the record's packed strings into text
 * through levelEntries, levelLine and descriptionOf. In the forgetting form a button press leads
 * to forget, which sends the request. The answer reaches onUpdated, which takes a new clone from
 * the store and redraws, or closes the popup when the store is empty. Since the popup owns its
 * clone, it does not depend on how long a store record lives.
 */
#include "character/SelfKongfuInfoOrDown.h"

#include <cstdlib>

#include "character/model/PlayerManager.h"
#include "character/SelfKongfuCreateInfo.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/Tool.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kTitle(89, 38, 20, 255);
const Color4B kCaption(41, 63, 223, 255);
const Color4B kText(129, 80, 53, 255);
const Color4B kGrey(97, 97, 97, 255);
const Color4B kCovered(200, 18, 18, 255);
const char* const kDashes = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

// The last decimal digit of an id is the level counted from 0: an id ending in 0 is level 1, one
// ending in 9 is level 10.
int levelOf(int32_t kungfuId) { return kungfuId % 10 + 1; }

// A label of `width` anchored at its bottom centre at y; returns the y above it, 10 points up.
float stack(int font, const std::string& text, const Color4B& color, int size, float width, TextHAlignment align, float viewWidth,
            float y, Node* parent, float height = 0) {
  Label* label = NodeTool::addLabel(font, text, color, size, Vec2(0.5f, 0), Vec2(viewWidth / 2.0f, y), parent);
  // A label that could not be made takes no room, so the next one lands at the same y.
  if (label == nullptr) return y;
  // With a height of 0 the label grows with its text; the row of dashes passes 30 to get a fixed
  // height instead. This has to precede the reading of the content height, which decides where the
  // next label goes.
  label->setDimensions(width, height);
  label->setAlignment(align, TextVAlignment::CENTER);
  return y + label->getContentSize().height + 10.0f;
}

ControlButton* boardButton(const char* caption, const Size& size, int tag, const Vec2& position, Ref* target,
                           Control::Handler handler) {
  // The button comes back without a parent; the caller adds it to the board.
  ControlButton* button =
      createCaptionButton("btnBackgroundBlue.png", caption, 30, size, Color4B(), tag, target, std::move(handler), 0);
  if (button == nullptr) return nullptr;
  button->setPosition(position);
  return button;
}

}  // namespace

SelfKongfuInfoOrDown* SelfKongfuInfoOrDown::create(const SelfKungfuInfo* info, OPENTYPE type) {
  return createWithInit<SelfKongfuInfoOrDown>(info, type);
}

Node* SelfKongfuInfoOrDown::getBackground() { return SelfKongfuCreateInfo::makeBoard(getSize()); }

Node* SelfKongfuInfoOrDown::getTitle() { return Sprite::createWithSpriteFrameName("SelfKongfuInfoTitle.png"); }

std::string SelfKongfuInfoOrDown::combinationText(const std::string& pattern, const std::string& value) {
  std::vector<std::string> pieces;
  // "hit %s times" with "5" gives "hit 5 times". Empty pieces are dropped, so "%s times" leaves
  // the single piece " times", which is returned without the value. Pieces after the second are
  // not shown.
  for (std::string& piece : Tool::splistStr(pattern, "%s")) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return std::string();
  if (pieces.size() < 2) return pieces[0];
  return pieces[0] + value + pieces[1];
}

std::string SelfKongfuInfoOrDown::combinationTextOf(int combinationId, const std::string& value) {
  return combinationText(configText(SkillManager::getSkillCompData(combinationId), "text"), value);
}

std::string SelfKongfuInfoOrDown::kindTag(int32_t kind) {
  static const char* const tags[] = {"[普通] ", "[徒手] ", "[武器] ", "[内功] ", "[奇术] "};
  // The range check keeps the index inside the five tags.
  return kind >= 0 && kind <= 4 ? tags[kind] : "";
}

std::string SelfKongfuInfoOrDown::descriptionOf(const SelfKungfuInfo& info) {
  std::string text = kindTag(info.kungfuKind) + configText(SkillManager::getBaseData(info.kungfuId), "introduction") + "伤害系数" +
                     info.text2 + ",武功效果为所有领悟效果累加。";
  // The list holds "id=value" entries separated by commas, and each one adds a line of its own to
  // the description.
  for (const std::string& entry : Tool::splistStr(info.ownEffects, ",")) {
    // The length is counted in bytes over the whole entry, the '=' included: "12=3" is skipped,
    // "12=30" is shown.
    if (entry.size() <= 4) continue;
    const size_t equals = entry.find('=');
    // Without an '=' the position is npos, so substr takes the whole entry as the id and the value
    // stays empty.
    const std::string id = entry.substr(0, equals);
    const std::string value = equals != std::string::npos ? entry.substr(equals + 1) : std::string();
    text += "\n自身领悟：" + combinationTextOf(std::atoi(id.c_str()), value);
  }
  return text;
}

std::vector<std::string> SelfKongfuInfoOrDown::levelEntries(const std::string& list) {
  std::vector<std::string> entries;
  // An empty list means no level comprehended. It returns before the split, so no blank entry can
  // count as level 1 in levelLine and refreshdata.
  if (list.empty()) return entries;
  entries = Tool::splistStr(list, ";");
  // A closing ";" starts no level.
  if (!entries.empty() && entries.back().empty()) entries.pop_back();
  return entries;
}

std::string SelfKongfuInfoOrDown::levelLine(int n, const std::vector<std::string>& entries) {
  std::string line = "第" + std::to_string(n) + "重：";
  // Checked before n - 1 is used as an index. A level the list does not reach gets its heading
  // alone.
  if (n < 1 || static_cast<size_t>(n) > entries.size()) return line;
  // The first part is the coefficient, later parts are lists of ids and values. "30=101,5,102,8"
  // gives the increase 30, then the text of combination 101 with value 5 and that of 102 with
  // value 8.
  const std::vector<std::string> parts = Tool::splistStr(entries[static_cast<size_t>(n) - 1], "=");
  line += "伤害系数增加" + parts[0];
  for (size_t p = 1; p < parts.size(); ++p) {
    const std::vector<std::string> items = Tool::splistStr(parts[p], ",");
    // Ids and values alternate; an id without its value shows nothing.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      line += "," + combinationTextOf(std::atoi(items[i].c_str()), items[i + 1]);
    }
  }
  return line;
}

bool SelfKongfuInfoOrDown::init(const SelfKungfuInfo* info, OPENTYPE type) {
  // Checked first, because the next line dereferences the record and everything after it assumes
  // one of the two forms.
  if (info == nullptr || (type != DETAIL && type != FORGET)) return false;
  m_Info = info->clone();
  m_Type = type;
  if (!PopUI::init()) return false;
  SelfKongfuCreateInfo::showCloseButton(m_CloseButton);
  const bool detail = m_Type == DETAIL;
  m_Frame = SelfKongfuCreateInfo::addFrames(this, Size(600, detail ? 800.0f : 700.0f), Size(580, detail ? 770.0f : 670.0f));
  if (m_Frame == nullptr) return false;
  const Size frame = m_Frame->getContentSize();
  // The view starts 90 points up, which leaves room below for the bottom line, and ends 10 points
  // under the frame's top: in a frame 770 high it is 670 high and spans 90 to 760.
  m_ScrollView = ScrollView::create(Size(frame.width - 20.0f, frame.height - 100.0f), Node::create());
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setBounceable(true);
  m_ScrollView->setPosition(Vec2(10, 90));
  m_Frame->addChild(m_ScrollView);
  addBottomLine();
  if (!detail) {
    auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
    addChild(boardButton("遗 忘", Size(180, 70), FORGET_TAG, Vec2(334, 80), this, handler), true);
    addChild(boardButton("说明", Size(135, 60), EXPLAIN_TAG, Vec2(568, 880), this, handler), true);
  }
  // Comes last, since it draws into the scroll view and reads the clone; without either it returns
  // at once.
  refreshdata();
  return true;
}

void SelfKongfuInfoOrDown::addBottomLine() {
  const Size frame = m_Frame->getContentSize();
  const Vec2 at(frame.width / 2.0f, 30.0f);
  if (m_Type == DETAIL) {
    if (Label* caption = NodeTool::addLabel(NodeTool::kSystemFont, "熟练度：", kCaption, 29, Vec2(0.5f, 0), at, m_Frame)) {
      caption->setDimensions(frame.width - 100.0f, 0);
    }
    const int need = configInt(SkillManager::getBaseData(m_Info->kungfuId), "proficiency");
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(m_Info->proficiency) + "/" + std::to_string(need), kText, 24,
                       Vec2(0.5f, 0), at, m_Frame);
    return;
  }
  Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "消耗：", kCaption, 29, Vec2(0.5f, 0), at, m_Frame);
  // The icon and the price are centred on the caption's half height: a caption 40 high at y 30
  // puts them at 50. Without a caption they stay at the line's own y.
  float middle = at.y;
  if (caption != nullptr) {
    caption->setDimensions(frame.width - 100.0f, 0);
    middle += caption->getContentSize().height / 2.0f;
  }
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(200, middle), m_Frame);
  // The price is written out here and must agree with FORGET_COST, which forget checks against.
  NodeTool::addLabel(NodeTool::kSystemFont, "X500000", kTitle, 25, Vec2(0, 0.5f), Vec2(245, middle), m_Frame);
}

void SelfKongfuInfoOrDown::refreshdata() {
  if (m_ScrollView == nullptr || m_Info == nullptr) return;
  Node* container = m_ScrollView->getContainer();
  // Every update draws into the same container, so the old labels have to go first or the new text
  // would lie over them.
  container->removeAllChildren();
  const float width = m_ScrollView->getViewSize().width;
  const std::vector<std::string> entries = levelEntries(m_Info->tierEffects);
  float y = 20.0f;
  // Stacking runs upwards, so level 10 goes in first and level 1 ends above it; the description
  // and the title follow and stand higher still.
  for (int n = 10; n >= 1; --n) {
    // The list starts at level 1 without gaps, so its length tells which levels are covered: with
    // three entries, levels 1 to 3 are red and 4 to 10 brown.
    const bool covered = static_cast<size_t>(n) <= entries.size();
    y = stack(NodeTool::kSystemFont, levelLine(n, entries), covered ? kCovered : kTitle, 25, width - 40.0f, TextHAlignment::LEFT,
              width, y, container);
  }
  y = stack(NodeTool::kTitleFont, "领悟效果:", kCaption, 30, width, TextHAlignment::LEFT, width, y, container);
  y = stack(NodeTool::kSystemFont, kDashes, kGrey, 30, width - 30.0f, TextHAlignment::CENTER, width, y, container, 30.0f);
  y = stack(NodeTool::kSystemFont, descriptionOf(*m_Info), kText, 30, width - 30.0f, TextHAlignment::LEFT, width, y, container);
  // The extra 30 points separate this caption from the large name line above it.
  y = stack(NodeTool::kTitleFont, "当前效果:", kCaption, 30, width, TextHAlignment::LEFT, width, y, container) + 30.0f;
  y = stack(NodeTool::kTitleFont, m_Info->name + "第" + std::to_string(levelOf(m_Info->kungfuId)) + "重", kTitle, 40, width,
            TextHAlignment::CENTER, width, y, container);
  m_ScrollView->setContainerSize(Size(width, y));
  // Read from the top.
  m_ScrollView->setContentOffset(Vec2(0, m_ScrollView->getViewSize().height - y));
}

void SelfKongfuInfoOrDown::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // The type is tested along with the tag, so the detail form cannot start a forget.
  if (button->getTag() == FORGET_TAG && m_Type == FORGET) {
    forget();
  } else if (button->getTag() == EXPLAIN_TAG) {
    if (SelfKongfuCreateInfo* info = SelfKongfuCreateInfo::create(SelfKongfuCreateInfo::FORGET)) info->show();
  }
}

void SelfKongfuInfoOrDown::forget() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // values[0] is the player's silver. Without a current player it counts as 0 and the request is
  // refused below.
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  if (silver < FORGET_COST) {
    MessageTip::Show("银两不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (SkillManager::getSelfKungFuInfos(nullptr).empty()) return;
  auto request = std::make_unique<ReqForgetSelfKungfuMessage>();
  // The id is that of the clone on display, which onUpdated renews after each update, so the
  // request names the level the player sees.
  request->kungfuId = m_Info->kungfuId;
  // The new records redraw it (onUpdated); a refusal only ends the wait.
  m_Forget.send(std::move(request), AwaitedAnswer().answer(ResUpSelfKungfuInfoMessage::_ID));
}

void SelfKongfuInfoOrDown::onEnter() {
  PopUI::onEnter();
  // The message itself is not read: onUpdated goes to the store, so the store must already hold
  // the new state when this handler runs.
  registerMsgHandle(MessageHandle(ResUpSelfKungfuInfoMessage::_ID, [this](Message*) { onUpdated(); }, uniqueKey("SelfDeleteOk")));
}

void SelfKongfuInfoOrDown::onUpdated() {
  // Set ahead of the branch, so it holds whether the popup stays open on a lower level or closes.
  m_ClosedByAction = true;
  const std::vector<SelfKungfuInfo*> held = SkillManager::getSelfKungFuInfos(nullptr);
  if (!held.empty()) {
    // The assignment frees the former clone. The store's pointer is not kept beyond this line.
    m_Info = held.back()->clone();
    refreshdata();
  } else {
    // Closing takes 0.1 s: nothing more for it to show meanwhile.
    removeOwnHandles();
    closeLayer();
  }
}
