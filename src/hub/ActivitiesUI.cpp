/*
 * Shows a popup with a sideways strip of activity buttons and, below it, a page for the selected
 * activity. onEnter registers the message handlers and asks for the list; the answer runs refresh,
 * which rebuilds the strip, picks an activity and schedules its page. A press on another button
 * swaps the page at once. Some pages ask for progress, and that answer fills the counter and the
 * tier states before the reward table is reloaded. m_Selected, m_CurId and the tier lists describe
 * the same activity and are changed together in setCurActivityData.
 */
#include "hub/ActivitiesUI.h"

#include <algorithm>
#include <cmath>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "hub/model/ActivityManager.h"
#include "hub/AnswerUI.h"
#include "hub/CheckInUI.h"
#include "hub/SpringTurnDayunUI.h"
#include "platform/base/Log.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images41.plist";
// The same string loads the sheet in init and drops its texture in onExit, so both have to name
// one file.
const char* const kTexture = "Images/Images41.pvr.ccz";
// refresh schedules the delayed page under this key, and a button press or onExit cancels it by
// the same key.
const char* const kShowPageKey = "showActivityLayer";
// Distance from one strip button to the next. Button places, the container width and the range in
// fillStrip are derived from it.
constexpr float kButtonStep = 145.0f;
const Color4B kWhite(255, 255, 255, 255);
const Color4B kCaptionRed(236, 0, 0, 255);
const Color4B kTextRed(112, 0, 0, 255);


// Replaces every `from` in `text` by `to`.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

ActivitiesUI* ActivitiesUI::create(char kind, int activityId) { return createWithInit<ActivitiesUI>(kind, activityId); }

ActivitiesUI::~ActivitiesUI() {
  // Child nodes are released by the base class after this part of the object is gone, so the table
  // must lose its pointer to the popup first.
  if (m_RewardTable != nullptr) m_RewardTable->setDataSource(nullptr);
}

Size ActivitiesUI::getSize() { return Size(static_cast<float>(GlobalData::ScreenWidth), 936.0f); }

Node* ActivitiesUI::getBackground() {
  Scale9Sprite* board = NodeTool::createCentredPopupBoard();
  if (board != nullptr) board->setContentSize(getSize());
  return board;
}

// Gives the scroll position for the selected button in percent. With 10 buttons the span is 5:
// button 2 gives 0, button 3 gives 20, button 5 gives 60, and button 8 would give 120 and is held
// at 100.
int ActivitiesUI::stripPercent(int selected, int count) {
  if (selected < 3) return 0;
  if (selected >= count - 1) return 100;
  // Only five buttons with the fourth selected leave no span to divide: the strip goes to its end.
  const int span = count - 5;
  if (span <= 0) return 100;
  return std::clamp((selected - 2) * 100 / span, 0, 100);
}

std::string ActivitiesUI::convertContent(const std::string& content) {
  std::string joined;
  // The separator is the four typed characters backslash, r, backslash, n, not a real line break.
  // Empty pieces are skipped, so two separators in a row give one line break and blank lines
  // vanish.
  for (const std::string& piece : Tool::splistStr(content, "\\r\\n")) {
    if (piece.empty()) continue;
    if (!joined.empty()) joined += "\n";
    joined += piece;
  }
  return replaceAll(joined, "\\t", "\t");
}

bool ActivitiesUI::isOffered(int id) {
  // Two activities depend on one bit each: with iosindex 4, 10005 is offered and 10013 is not;
  // with 12 both are.
  if (id == 10005 && (GlobalData::iosindex & 0x04) == 0) return false;
  if (id == 10013 && (GlobalData::iosindex & 0x08) == 0) return false;
  if (id == 10031) {
    const int64_t choice = PlayerManager::getAttribute(130);
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    const int level = player != nullptr ? player->level : 0;
    // Value 2 hides the activity at every level, and value 1 hides it from level 61 on, so level
    // 60 still sees it. Without a player the level counts as 0.
    if (choice == 2 || (choice == 1 && level > 60)) return false;
  }
  return true;
}

bool ActivitiesUI::init(char kind, int activityId) {
  m_Kind = kind;
  m_ActivityId = activityId;
  // Remembers the activity asked for until the list arrives; refresh then looks it up and falls
  // back to the first one.
  m_CurId = activityId;
  // The frames have to be in the cache before a sprite can be made from them by name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  const float width = m_Size.width;
  const float height = m_Size.height;

  if (LayerColor* holder = LayerColor::create(Color4B(169, 0, 0, 255), width - 60.0f, 246.0f)) {
    holder->setPosition(Vec2(30, 677));
    addChild(holder, true);
    holder->setLocalZOrder(1);
    // The strip is inset by 21 on both sides: a popup 750 wide gives a holder of 690 and a strip
    // of 648.
    m_Strip = ScrollView::create(Size(holder->getContentSize().width - 42.0f, 143.0f));
    if (m_Strip != nullptr) {
      m_Strip->setDirection(ScrollView::Direction::HORIZONTAL);
      m_Strip->setPosition(Vec2(21, 4));
      holder->addChild(m_Strip);
    }
  }
  if (Sprite* left = NodeTool::addSprite("activityDecorate.png", Vec2(0, 0), Vec2(0, 601), nullptr)) addChild(left, true);
  if (Sprite* right = NodeTool::addSprite("activityDecorate.png", Vec2(0, 0), Vec2(width, 601), nullptr)) {
    // With the anchor at the left edge, the negative scale draws the picture leftwards from x =
    // width, which mirrors the left ornament.
    right->setScaleX(-1.0f);
    addChild(right, true);
  }
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0), Vec2(width / 2.0f, 833), nullptr)) {
    addChild(plate, true);
    // The plate overlaps the strip holder at order 1 and must be drawn over it; the close button
    // at 3 lies above both.
    plate->setLocalZOrder(2);
    NodeTool::addSprite(getTitleFrame(), Vec2(0.5f, 0.5f), Vec2(plate->getContentSize().width / 2.0f, 74), plate);
  }
  ControlButton* close = createControlButton("ssBtn.png", nullptr, nullptr, this,
                                             [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                             Size(52, 49), true, CLOSE_TAG, 1.2f, 1.2f);
  if (close != nullptr) {
    close->setPosition(Vec2(width - 26.0f, height - 25.0f));
    addChild(close, true);
    close->setLocalZOrder(3);
  }
  return true;
}

// Runs for each list answer, so it may find a strip and a page from an earlier one. It rebuilds
// the strip from nothing and keeps the player's activity through m_CurId.
void ActivitiesUI::refresh() {
  m_Ids.clear();
  for (const Activity* activity : ActivityManager::geActivitys(nullptr)) {
    if (activity->page == m_Kind && isOffered(activity->id)) m_Ids.push_back(activity->id);
  }
  // The button pointers are forgotten before the container drops its children, so none is left
  // pointing to a removed node.
  m_StripButtons.clear();
  m_BuiltStrip.clear();
  m_Selected = -1;
  if (m_Strip == nullptr) return;
  m_Strip->getContainer()->removeAllChildren();
  // One empty slot per activity. fillStrip makes a button when its place comes near the visible
  // stretch.
  m_StripButtons.assign(m_Ids.size(), nullptr);
  // Ten activities give 145 * 10 - 5 = 1445.
  m_Strip->setContainerSize(Size(kButtonStep * static_cast<float>(m_Ids.size()) - 5.0f, 150));
  m_Strip->setDelegate(this);
  fillStrip();
  // Nothing is offered, so a page left from an earlier list is taken down too.
  if (m_Ids.empty()) {
    removePage();
    return;
  }
  int selected = 0;
  // An id of 0, or one no longer offered, leaves the first button selected.
  if (m_CurId > 0) {
    const auto it = std::find(m_Ids.begin(), m_Ids.end(), m_CurId);
    if (it != m_Ids.end()) selected = static_cast<int>(it - m_Ids.begin());
  }
  setCurActivityData(selected);
  // fillStrip ran while m_Selected was still -1, so its buttons were made dark; this lights the
  // chosen one and scrolls to it.
  addBtnEffect();
  // Copied so that the delayed call shows the activity selected now.
  const int id = m_CurId;
  scheduleOnce([this, id](float) { showActivityLayer(id); }, 0.1f, kShowPageKey);
}

void ActivitiesUI::scrollViewDidScroll(ScrollView* view) {
  if (view == m_Strip) fillStrip();
}

// Keeps buttons only for the visible places and their neighbours. It runs on every scroll step, so
// places that already have a button are left alone.
void ActivitiesUI::fillStrip() {
  if (m_Strip == nullptr || m_StripButtons.empty()) return;
  const int count = static_cast<int>(m_StripButtons.size());
  // The stretch of the container in sight, one button wider on each side.
  const float left = -m_Strip->getContentOffset().x;
  const float right = left + m_Strip->getViewSize().width;
  const int first = std::max(0, static_cast<int>(std::floor(left / kButtonStep)) - 1);
  const int last = std::min(count - 1, static_cast<int>(std::ceil(right / kButtonStep)) + 1);
  // Buttons out of sight go; those built are kept in a short list so this costs the same
  // whatever the count.
  std::vector<int> kept;
  for (int i : m_BuiltStrip) {
    // A reference into the slot list, so setting it to null below marks the place as free and a
    // later scroll can build the button again.
    ControlButton*& button = m_StripButtons[static_cast<size_t>(i)];
    if (i >= first && i <= last) {
      kept.push_back(i);
    } else if (button != nullptr) {
      button->removeFromParent();
      button = nullptr;
    }
  }
  for (int i = first; i <= last; ++i) {
    ControlButton*& button = m_StripButtons[static_cast<size_t>(i)];
    if (button != nullptr) continue;
    // A button that could not be made leaves its slot null and is tried again at the next scroll.
    button = makeStripButton(i);
    if (button != nullptr) kept.push_back(i);
  }
  m_BuiltStrip = std::move(kept);
}

ControlButton* ActivitiesUI::makeStripButton(int i) {
  const Activity* activity = ActivityManager::getActivity(m_Ids[static_cast<size_t>(i)]);
  // The strip index i is passed as the tag, and onButtonCallBack reads the tag back as the index
  // to select.
  ControlButton* button = createControlButton("activityNameBg.png", "activityNameBg.png", "activityNameBg.png", this,
                                              [this](Ref* sender, Control::EventType event) { onButtonCallBack(sender, event); },
                                              Size(), false, i, 1.0f, 1.0f);
  if (button == nullptr) return nullptr;
  button->setPosition(Vec2(kButtonStep * static_cast<float>(i) + 70.0f, 75));
  m_Strip->getContainer()->addChild(button);
  // An activity the manager does not find still gets a button, with an empty name and icon 0.
  NodeTool::addLabel(NodeTool::kSystemFont, activity != nullptr ? activity->name : std::string(), Color4B(253, 255, 65, 255), 19,
                     Vec2(0.5f, 0.5f), Vec2(56, 16), button);
  if (Sprite* icon = NodeTool::addSprite(std::to_string(activity != nullptr ? activity->icon : 0) + ".png", Vec2(0.5f, 0.5f),
                                         Vec2(52, 84), button)) {
    icon->setScale(0.95f);
  }
  // Read while building, so a selected button that was scrolled away comes back lit.
  const bool selected = i == m_Selected;
  if (LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 85), 96, 85)) {
    cover->setPosition(Vec2(7, 44));
    cover->setVisible(!selected);
    button->addChild(cover, 1, COVER_TAG);
  }
  if (Sprite* glow = NodeTool::addSprite("activityLight.png", Vec2(0, 0), Vec2(7, 44), nullptr)) {
    glow->setVisible(selected);
    button->addChild(glow, 2, GLOW_TAG);
  }
  return button;
}

void ActivitiesUI::setCurActivityData(int index) {
  // A bad index changes nothing, so the earlier selection and its tiers remain.
  if (index < 0 || index >= static_cast<int>(m_Ids.size())) return;
  m_Selected = index;
  m_CurId = m_Ids[static_cast<size_t>(index)];
  m_TierTitles.clear();
  m_TierTexts.clear();
  m_TierIcons.clear();
  // States come only with the progress answer. Until then the list is empty and the cells show
  // neither a button nor a result.
  m_TierStates.clear();
  const Activity* activity = ActivityManager::getActivity(m_CurId);
  if (activity == nullptr) return;
  // Tiers are read from 0 to this limit, so a negative count gives none and a count above
  // MAX_TIERS is cut. The copied lists also set how many cells can be filled.
  const int tiers = std::clamp(activity->tierCount, 0, MAX_TIERS);
  for (int t = 0; t < tiers; ++t) {
    m_TierTitles.push_back(activity->tierTitles[static_cast<size_t>(t)]);
    m_TierTexts.push_back(activity->texts[static_cast<size_t>(t)]);
    m_TierIcons.push_back(activity->tierIcons[static_cast<size_t>(t)]);
  }
}

void ActivitiesUI::addBtnEffect() {
  if (m_Selected < 0 || m_Selected >= static_cast<int>(m_StripButtons.size())) return;
  // The selected button may be out of sight and not built; makeStripButton then lights it when the
  // scroll below brings it in.
  if (ControlButton* button = m_StripButtons[static_cast<size_t>(m_Selected)]) {
    if (Node* cover = button->getChildByTag(COVER_TAG)) cover->setVisible(false);
    if (Node* glow = button->getChildByTag(GLOW_TAG)) glow->setVisible(true);
  }
  if (m_Strip != nullptr) {
    m_Strip->scrollToPercentHorizontal(static_cast<float>(stripPercent(m_Selected, static_cast<int>(m_StripButtons.size()))), 1.0f, true);
  }
}

// Works on m_Selected, so it has to run before setCurActivityData moves the selection; otherwise
// the old button would stay lit.
void ActivitiesUI::deleteBtnEffect() {
  if (m_Selected < 0 || m_Selected >= static_cast<int>(m_StripButtons.size())) return;
  if (ControlButton* button = m_StripButtons[static_cast<size_t>(m_Selected)]) {
    if (Node* cover = button->getChildByTag(COVER_TAG)) cover->setVisible(true);
    if (Node* glow = button->getChildByTag(GLOW_TAG)) glow->setVisible(false);
  }
}

void ActivitiesUI::onButtonCallBack(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Pressing the button that is already selected keeps the page and sends no new request.
  if (button->getTag() == m_Selected) return;
  // The page a list answer still has pending is the earlier activity's.
  unschedule(kShowPageKey);
  deleteBtnEffect();
  setCurActivityData(button->getTag());
  addBtnEffect();
  showActivityLayer(m_CurId);
}

void ActivitiesUI::removePage() {
  // The reward table goes with the page: it must not call back into this popup on its way.
  if (m_RewardTable != nullptr) m_RewardTable->setDataSource(nullptr);
  // Both pointers lead to nodes inside the page, so they are cleared before the page is removed.
  m_RewardTable = nullptr;
  m_PageContent = nullptr;
  if (Node* old = getChildByTag(PAGE_TAG)) old->removeFromParent();
}

void ActivitiesUI::showActivityLayer(int id) {
  // The old page goes first, even if no new one can be made; two pages would otherwise share
  // PAGE_TAG.
  removePage();
  Node* page = createActivityUI(id);
  if (page == nullptr) return;
  page->setTag(PAGE_TAG);
  addChild(page, true);
}

Node* ActivitiesUI::createActivityUI(int id) {
  const Activity* activity = ActivityManager::getActivity(id);
  if (activity == nullptr) return nullptr;
  Node* page = NodeTool::addNode(Size(m_Size.width - 40.0f, 650), Vec2(0.5f, 0), Vec2(m_Size.width / 2.0f, 19), nullptr);
  if (page == nullptr) return nullptr;
  // These ids have pages of their own and return early, without the common time and content text,
  // the reward table or the progress request.
  switch (id) {
    case 10003: CheckInUI::create(page); return page;
    case 10009: Switchboard::get().shop.fillLuckDrawPage(page); return page;
    case 10011: addQuizButton(page); return page;
    case 10013: SpringTurnDayunUI::create(page); return page;
    case 10046: Switchboard::get().shop.fillLuckyWheelPage(page); return page;
    default: break;
  }
  createTimeContentUI(activity, page);
  if (activity->tierCount > 0) createItemsUI(activity->tierCount, page);
  if (activity->queryProgress == 1) {
    auto request = std::make_unique<ReqActivityDataMessage>();
    request->activityId = id;
    // The answer must carry the same activity id, so one for a page left earlier does not end this
    // wait. id is captured by value because the check runs after this function has returned.
    m_DataRequest.send(std::move(request), AwaitedAnswer().answer(ResActivityDataMessage::_ID, [id](const Message& m) {
      const auto* data = dynamic_cast<const ResActivityDataMessage*>(&m);
      return data != nullptr && data->activityId == id;
    }));
  }
  return page;
}

void ActivitiesUI::addQuizButton(Node* page) {
  const Size size = page->getContentSize();
  Label* caption = Label::createWithTTF("开始答题", "fonts/SIMLI.TTF", 30);
  ControlButton* quiz = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(163, 53), Vec2(0.5f, 0.5f),
                                         Vec2(size.width / 2.0f, size.height / 2.0f), page);
  if (quiz == nullptr) return;
  // onBtnTouch tells the buttons of this popup apart by tag alone.
  quiz->setTag(QUIZ_TAG);
  quiz->addTargetWithActionForControlEvents(
      this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
}

void ActivitiesUI::createTimeContentUI(const Activity* activity, Node* page) {
  if (activity == nullptr || page == nullptr) return;
  const float pageWidth = page->getContentSize().width;
  // With tiers the text area is 259 high and starts at 397, leaving room for the reward table
  // beneath; without them it takes 623 from 28 up.
  const bool tiers = activity->tierCount > 0;
  const Size size(pageWidth - 46.0f, tiers ? 259.0f : 623.0f);
  Node* content = NodeTool::addNode(size, Vec2(0.5f, 0), Vec2(pageWidth / 2.0f, tiers ? 397.0f : 28.0f), page);
  m_PageContent = content;
  const float h = size.height;
  if (Sprite* brush = NodeTool::addSprite("activityBrush.png", Vec2(0, 1), Vec2(202, h - 3), content)) brush->setScale(1.15f);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, activity->title, Color4B(255, 151, 50, 255), 35, Vec2(0.5f, 1),
                                        Vec2(size.width / 2.0f, h), content)) {
    title->enableOutline(Color4B(255, 13, 13, 255), 1);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "活动时间:", kCaptionRed, 30, Vec2(0, 0.5f), Vec2(28, h - 62), content);
  NodeTool::addLabel(NodeTool::kSystemFont, activity->time, kTextRed, 22, Vec2(0, 0.5f), Vec2(183, h - 62), content);
  NodeTool::addLabel(NodeTool::kTitleFont, "活动内容:", kCaptionRed, 30, Vec2(0, 0.5f), Vec2(28, h - 96), content);
  const std::string text = convertContent(activity->content);
  if (Label* body = NodeTool::addLabel(NodeTool::kTitleFont, text, kTextRed, 24, Vec2(0, 1), Vec2(183, h - 87), content)) {
    // Wraps the text inside the page, as it starts at x 183, right of the caption.
    body->setMaxLineWidth(460);
  }
  platform::log("content=%s", text.c_str());
  // The caption "无" means none, so no counter is made. Otherwise it starts at "0", and
  // refreshActivityData finds it by its tag.
  if (activity->progressCaption != "无") {
    NodeTool::addLabel(NodeTool::kTitleFont, activity->progressCaption, kCaptionRed, 30, Vec2(0, 0), Vec2(28, 28), content);
    if (Label* counter = NodeTool::addLabel(NodeTool::kTitleFont, "0", kTextRed, 24, Vec2(0, 0), Vec2(183, 28), content)) {
      counter->setTag(COUNTER_TAG);
    }
  }
  if (activity->recharge > 0) {
    ControlButton* recharge = createControlButton("btnBackgroundRed.png", nullptr, nullptr, this,
                                                  [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                                  Size(79, 35), true, RECHARGE_TAG, 1.0f, 1.0f);
    if (recharge != nullptr) {
      if (Scale9Sprite* frame = recharge->getBackgroundSpriteForState(Control::State::NORMAL)) frame->setCapInsets(Rect(15, 11, 98, 24));
      recharge->setTitleForState("充值", Control::State::NORMAL);
      recharge->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
      recharge->setTitleTTFSizeForState(30, Control::State::NORMAL);
      recharge->setAnchorPoint(Vec2(0, 0));
      // The button sits at the lower right of the short area, or at the left of the tall one when
      // there are no tiers.
      recharge->setPosition(tiers ? Vec2(565, 17) : Vec2(45, 467));
      content->addChild(recharge);
    }
  }
}

void ActivitiesUI::createItemsUI(int /*tierCount*/, Node* page) {
  if (page == nullptr) return;
  Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(670, 395), Vec2(0, 0), Vec2(3, 10), page);
  // If the board cannot be made, the table is put straight on the page so the rewards still show.
  Node* holder = board != nullptr ? static_cast<Node*>(board) : page;
  // The popup is the table's data source, so the link must be cut in removePage or the destructor
  // before the popup goes.
  m_RewardTable = TableView::create(this, Size(649, 376));
  if (m_RewardTable == nullptr) return;
  m_RewardTable->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  // Centres the table across the board: (670 - 649) / 2 = 10.5.
  m_RewardTable->setPosition(Vec2((670.0f - 649.0f) / 2.0f, 5));
  holder->addChild(m_RewardTable);
  m_RewardTable->reloadData();
}

TableViewCell* ActivitiesUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // A row outside the copied tiers returns the cleared cell, blank but never leftover content.
  if (idx < 0 || idx >= static_cast<ssize_t>(m_TierTitles.size())) return cell;
  const size_t t = static_cast<size_t>(idx);
  NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(CELL_WIDTH, CELL_HEIGHT), Vec2(0, 0), Vec2(0, 0), cell);
  if (Sprite* plate = NodeTool::addSprite("activityItemTitleBg.png", Vec2(0, 0), Vec2(16, 109), cell)) {
    const float end = 16.0f + plate->getContentSize().width - 1.0f;
    if (Sprite* mirrored = NodeTool::addSprite("activityItemTitleBg.png", Vec2(1, 0), Vec2(end, 109), cell)) {
      mirrored->setScaleX(-1.0f);
      mirrored->setPositionX(end + mirrored->getContentSize().width);
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, m_TierTitles[t], kWhite, 32, Vec2(0.5f, 1), Vec2(CELL_WIDTH / 2.0f, CELL_HEIGHT - 4.0f), cell);
  if (Label* text = NodeTool::addLabel(NodeTool::kTitleFont, m_TierTexts[t], kTextRed, 24, Vec2(0, 1), Vec2(153, 108), cell)) {
    text->setMaxLineWidth(490);
  }
  // The frame is added before the picture at the same spot, so the picture is drawn over it.
  for (const std::string& frame : {std::string("imgGoodsBg.png"), std::to_string(m_TierIcons[t]) + ".png"}) {
    if (Sprite* icon = NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), Vec2(66, 74), cell)) icon->setScale(0.68f);
  }
  // The state list can be empty or shorter than the tiers; a tier without a state gets nothing in
  // this place. State 1 offers the button, 2 says not reached and 3 says already collected.
  if (t < m_TierStates.size()) {
    switch (m_TierStates[t]) {
      case 1: {
        ControlButton* collect = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this,
                                                     [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                                     Size(73, 30), true, COLLECT_TAG_BASE + static_cast<int>(t), 1.0f, 1.0f);
        if (collect != nullptr) {
          collect->setTitleForState("获取", Control::State::NORMAL);
          collect->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
          collect->setTitleTTFSizeForState(28, Control::State::NORMAL);
          collect->setPosition(Vec2(66, 22));
          cell->addChild(collect);
        }
        break;
      }
      case 2: NodeTool::addLabel(NodeTool::kTitleFont, "未达成", Color4B(229, 0, 0, 255), 28, Vec2(0.5f, 0.5f), Vec2(66, 22), cell); break;
      case 3: NodeTool::addLabel(NodeTool::kTitleFont, "已获取", Color4B(6, 148, 23, 255), 28, Vec2(0.5f, 0.5f), Vec2(66, 22), cell); break;
      default: break;
    }
  }
  return cell;
}

void ActivitiesUI::refreshActivityData() {
  // A page of its own kind has no content node, and a page without a progress caption has no
  // counter, so both are looked up before use.
  if (m_PageContent != nullptr) {
    if (auto* counter = dynamic_cast<Label*>(m_PageContent->getChildByTag(COUNTER_TAG))) counter->setString(std::to_string(m_Counter));
  }
  if (m_RewardTable != nullptr) m_RewardTable->reloadData();
}

void ActivitiesUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  // The base class handles its own close button, so this returns before the click sound below.
  if (button->getTag() == CLOSE_BUTTON_TAG) {
    PopUI::onBtnTouch(sender, event);
    return;
  }
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == QUIZ_TAG) {
    // At 0 or less the player gets the notice that the quiz is over for today, and no quiz window
    // opens.
    if (PlayerManager::getAttribute(96) <= 0) {
      MessageTip::ShowNotice("答题已经结束，请明天再来");
    } else if (AnswerUI* quiz = AnswerUI::create()) {
      quiz->show();
    }
  } else if (tag == RECHARGE_TAG) {
    Switchboard::get().shop.openCharge(1);
    // This popup closes once the recharge window has been asked for.
    closeLayer();
  } else if (tag >= COLLECT_TAG_BASE && tag < COLLECT_TAG_BASE + MAX_TIERS) {
    auto request = std::make_unique<GetActivityAwardMessage>();
    request->activityId = m_CurId;
    // The range check above keeps the tier between 0 and MAX_TIERS - 1.
    request->tier = static_cast<int8_t>(tag - COLLECT_TAG_BASE);
    m_CollectRequest.send(std::move(request), AwaitedAnswer().success(OP_COLLECT).failure(OP_COLLECT));
  }
}

void ActivitiesUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResAllActivityMessage::_ID, [this](Message*) {
    platform::log("getAllActivity");
    refresh();
  }, uniqueKey("getAllActivity")));
  registerMsgHandle(MessageHandle(ResActivityDataMessage::_ID, [this](Message* message) {
    auto* data = dynamic_cast<ResActivityDataMessage*>(message);
    // An answer for an activity the player has left is dropped; its states would otherwise appear
    // on the wrong tiers.
    if (data == nullptr || data->activityId != m_CurId) return;
    m_Counter = data->progress;
    // Stored before the refresh, because the reload builds the cells from this list.
    m_TierStates = data->tierStates;
    refreshActivityData();
  }, uniqueKey("getActivityData")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [](Message* message) {
    auto* answer = dynamic_cast<ResSucceedMessage*>(message);
    // The same message type can answer other requests, so the operation tag decides whether the
    // notice belongs here.
    if (answer != nullptr && answer->tag == OP_COLLECT) MessageTip::ShowNotice("获取成功");
  }, uniqueKey("getSuccess")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [](Message* message) {
    auto* answer = dynamic_cast<ResFailureMessage*>(message);
    if (answer != nullptr && answer->tag == OP_COLLECT) MessageTip::ShowNotice("获取失败");
  }, uniqueKey("getFailed")));
  // Listen, then ask.
  auto list = std::make_unique<ReqActivityListMessage>();
  list->version = ActivityManager::getActivityVersion();
  platform::log("new ReqActivityListMessage");
  m_ListRequest.send(std::move(list), AwaitedAnswer().answer(ResAllActivityMessage::_ID));
}

void ActivitiesUI::onExit() {
  // A page still waiting for its 0.1 second delay must not be built in a closed popup.
  unschedule(kShowPageKey);
  // A closed window waits for nothing: its spinner goes, unless another request holds it too.
  m_ListRequest.cancel();
  m_DataRequest.cancel();
  m_CollectRequest.cancel();
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
