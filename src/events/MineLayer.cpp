/*
 * Shows the mine strip and, below it, either the kings or the points of the selected mine.
 * Entering the scene registers the message handlers and asks for the mine list; the answer is
 * merged into the held list and refresh() builds the strip, picks a mine and asks for its points.
 * m_Selected ties everything together: the highlight, both pages and the outgoing requests read
 * it, so it must be set before they are redrawn. Received records are cloned into m_Mines and
 * m_Points, and buttons carry a record's number as their tag, so a press looks the record up
 * afresh.
 */
#include "events/MineLayer.h"

#include <algorithm>
#include <utility>

#include "battle/model/BattleManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "events/MineAlert.h"
#include "events/MineBuff.h"
#include "events/MineBuyAlert.h"
#include "events/MineExplain.h"
#include "events/MineRank.h"
#include "events/MineText.h"
#include "events/MonsterHelpUI.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/PageView.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

// Centres of the king buttons by place in the mine's king list, not by king number. The x values
// are screen distances, while the y values shrink or grow with the container's scale.
const float kKingX[MineLayer::MAX_KINGS] = {229, 490, 127, 358, 595, 226, 493};
const float kKingY[MineLayer::MAX_KINGS] = {647, 664, 429, 408, 424, 205, 203};
constexpr int kGreyTag = 5;
const Color4B kYellow(255, 208, 66, 255);

// May be null; callers then fall back to id 0, level 0, stage 0 or an empty name.
const PlayerInfo* me() { return PlayerManager::getCurrentPlayer(); }

// Merges a received list into the held one: all of it when nothing is held, otherwise each
// received entry replaces the held one of the same number and unknown numbers are ignored.
template <typename T, typename Number>
void merge(std::vector<std::unique_ptr<T>>& held, const std::vector<std::unique_ptr<T>>& received, Number number) {
  // Entries are cloned because the message keeps ownership of its own records.
  if (held.empty()) {
    for (const auto& entry : received) {
      if (entry != nullptr) held.push_back(entry->clone());
    }
    return;
  }
  for (const auto& entry : received) {
    if (entry == nullptr) continue;
    // Replacing an entry destroys the old one, so a pointer from findMine or findPoint must not be
    // kept until a later message.
    auto same = std::find_if(held.begin(), held.end(), [&](const std::unique_ptr<T>& h) { return h != nullptr && number(*h) == number(*entry); });
    if (same != held.end()) *same = entry->clone();
  }
}

}  // namespace

// Takes the mine just before the first closed one, or the last when none is closed. With 1 and 2
// open and 3 closed it returns 2. The first mine's own flag is not read, so a closed second mine
// gives the first in either case.
int32_t MineLayer::initialSelection(const std::vector<std::pair<int32_t, bool>>& mines) {
  if (mines.empty()) return 0;
  for (size_t i = 1; i < mines.size(); ++i) {
    if (!mines[i].second) return mines[i - 1].first;
  }
  return mines.back().first;
}

// The first three mines keep the strip at its start and the last three at its end; between them
// the share grows evenly. Mine 10 of 19 gives 7 / 14, so 50. The early returns also ensure that
// count is above 5 at the division, which keeps the divisor positive.
int MineLayer::scrollPercent(int number, int count) {
  if (number <= 3) return 0;
  if (number > count - 3 || count <= 5) return 100;
  return static_cast<int>(static_cast<float>(number - 3) / static_cast<float>(count - 5) * 100.0f);
}

MineLayer* MineLayer::create() { return createWithInit<MineLayer>(); }

// Builds both pages once and leaves them empty of server data; kings, points and strip buttons are
// added when the answers arrive.
bool MineLayer::init() {
  if (!TabLayer::init()) return false;
  const float W = static_cast<float>(GlobalData::ScreenWidth);
  const float H = static_cast<float>(GlobalData::ScreenHeight);
  setContentSize(Size(W, H - 300));
  // Keeps only the shown level and the needed level of each mine. buildStrip reads the first,
  // onPointTouch the second.
  for (const auto& [number, row] : GlobalData::getInstance()->m_MineInfos) {
    if (row != nullptr) m_Table[number] = {row->lv, row->needlv};
  }
  m_StripInner = Layer::create();
  // The inner layer starts without width because the number of mines is not used until buildStrip
  // sets its real size.
  if (m_StripInner != nullptr) {
    m_StripInner->setContentSize(Size(0, 0));
    m_Strip = ScrollView::create(Size(W, 150), m_StripInner);
  }
  if (m_Strip != nullptr) {
    m_Strip->setDirection(ScrollView::Direction::HORIZONTAL);
    m_Strip->setPosition(Vec2(0, H - 450));
    addChild(m_Strip);
  }
  // One handler serves the buttons of both pages. onBtnTouch tells the king page's buttons by
  // name, as their tag is 0, and the points page's buttons by tag.
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B blue(23, 57, 125, 255);

  const float pageHeight = H - 440;
  // The king page is laid out for a height of 840, which a screen height of 1280 gives exactly. At
  // 1136 the page is 696 high and the scale about 0.83.
  const float scale = pageHeight / 840.0f;
  m_KingPage = NodeTool::addNode(Size(W, pageHeight), Vec2(0, 0), Vec2(0, 0), this);
  if (m_KingPage != nullptr) {
    if (Sprite* back = NodeTool::addSprite("mine_mine_bg.png", Vec2(0, 0), Vec2(0, 0), m_KingPage)) back->setScaleY(scale);
    m_KingContainer = NodeTool::addNode(Size(W, pageHeight), Vec2(0, 0), Vec2(0, 0), m_KingPage);
    if (m_KingContainer != nullptr) m_KingContainer->setScale(scale);
    m_Attempts = NodeTool::addLabel(NodeTool::kTitleFont, "今日剩余次数：5次", Color4B(255, 255, 255, 255), 22, Vec2(1, 0.5f), Vec2(W / 2 - 100, 20), m_KingPage);
    const struct {
      const char* title;
      Vec2 at;
    } buttons[] = {{"妖王说明", Vec2(W / 2 - 200, pageHeight - 50)}, {"本届妖王", Vec2(W / 2 + 250, 30)}, {"我的祝福", Vec2(W / 2 + 50, 30)}};
    for (const auto& b : buttons) {
      if (ControlButton* button = mine::titledButton(b.title, "btnBackgroundBlue.png", Size(160, 54), 30, blue, 2, 0, handler)) {
        button->setName(b.title);
        button->setPosition(b.at);
        m_KingPage->addChild(button, 5);
      }
    }
  }

  m_PointPage = NodeTool::addNode(Size(W, pageHeight), Vec2(0, 0), Vec2(0, 0), this);
  if (m_PointPage != nullptr) {
    m_PageView = PageView::create();
    if (m_PageView != nullptr) {
      m_PageView->setContentSize(Size(719, 711));
      m_PageView->setPosition(Vec2((W - 719) / 2, H - 585 - 711));
      // Moves the bright dot to the page now in view: dots stand 33 apart, so page index 2 gives x
      // 82.5. The null check matters because clearPages drops the dot before it removes the pages.
      m_PageView->addEventListener([this](Ref*, PageView::EventType) {
        if (m_CurrentDot == nullptr || m_Dots == nullptr || m_PageView == nullptr) return;
        m_CurrentDot->setPosition(Vec2(33.0f * static_cast<float>(m_PageView->getCurrentPageIndex()) + 16.5f, 20));
      });
      m_PointPage->addChild(m_PageView);
    }
    Node* bar = NodeTool::addNode(Size(W, 142), Vec2(0, 0), Vec2(0, H - 585), m_PointPage);
    if (bar != nullptr) {
      NodeTool::addScale9Sprite("equipBgBox.png", Rect::ZERO, Size(W, 142), Vec2(0, 0), Vec2(0, 0), bar);
      NodeTool::addSprite("mine_mine_title.png", Vec2(0, 0.5f), Vec2(0, 71), bar);
      // Mirrored about its left anchor at the right edge, the picture extends inwards from there.
      if (Sprite* right = NodeTool::addSprite("mine_mine_title.png", Vec2(0, 0.5f), Vec2(W, 71), bar)) right->setScaleX(-1);
      const struct {
        const char* title;
        int tag;
        float x;
      } buttons[] = {{"说明", EXPLAIN_TAG, 615}, {"购买时长", BUY_TIME_TAG, 475}};
      for (const auto& b : buttons) {
        if (ControlButton* button = mine::titledButton(b.title, "btnBackgroundBlue.png", Size(128, 56), 32, Color4B(0, 0, 0, 255), 1, b.tag, handler)) {
          button->setPosition(Vec2(b.x, 71));
          bar->addChild(button);
        }
      }
      // Holds the marker for the player's own point. It stays in place while redrawPoints swaps
      // its children.
      m_MyPoint = NodeTool::addNode(Size(W, 142), Vec2(0, 0), Vec2(0, 0), nullptr);
      if (m_MyPoint != nullptr) bar->addChild(m_MyPoint, 10);
    }
    m_Dots = NodeTool::addNode(Size(0, 40), Vec2(0.5f, 0.5f), Vec2(W / 2, H - 600), m_PointPage);
  }
  // Both pages stay hidden until refresh() knows whether the selected mine still has an unbeaten
  // king.
  if (m_KingPage != nullptr) m_KingPage->setVisible(false);
  if (m_PointPage != nullptr) m_PointPage->setVisible(false);
  return true;
}

// Registers the handlers anew on each entry, since onExit removes them, and asks for the mine list
// again. That answer is merged into what is already held, so the strip and the selection survive a
// return to the scene.
void MineLayer::onEnter() {
  TabLayer::onEnter();
  const std::string key = m_Handlers.key();
  // A message of another type casts to null, which onMines and onPoints turn away.
  m_Handlers.add(MessageHandle(ResMiningMessage::_ID, [this](Message* message) { onMines(dynamic_cast<ResMiningMessage*>(message)); }, key + "OpenMine"));
  m_Handlers.add(MessageHandle(ResMiningAddresssMessage::_ID, [this](Message* message) { onPoints(dynamic_cast<ResMiningAddresssMessage*>(message)); },
                               key + "OpenMineAddress"));
  // Both kinds of fight result only start the battle playback; the page's own data is left as it
  // is.
  const auto fight = [](Message*) { mine::playBattle(); };
  m_Handlers.add(MessageHandle(ResYWFightResultMessage::_ID, fight, key + "FightBoss"));
  m_Handlers.add(MessageHandle(ResPlayerFightLogMessage::_ID, fight, key + "FightPlayer"));
  // Asked once its handlers listen, on the scene that shows it.
  m_MinesAsk.send(std::make_unique<ReqOpenMiningMessage>(), AwaitedAnswer().answer(ResMiningMessage::_ID));
}

// The handlers capture this layer as a bare pointer, so they must be gone before it can be
// destroyed.
void MineLayer::onExit() {
  m_Handlers.removeAll();
  TabLayer::onExit();
}

// The result belongs to m_Mines and is null for an unknown number, including the one above mine 1
// that onKingTouch may look for.
const MiningBean* MineLayer::findMine(int32_t number) const {
  for (const auto& mine : m_Mines) {
    if (mine != nullptr && mine->mineId == number) return mine.get();
  }
  return nullptr;
}

const MiningAddress* MineLayer::findPoint(int32_t number) const {
  for (const auto& point : m_Points) {
    if (point != nullptr && point->pointId == number) return point.get();
  }
  return nullptr;
}

ControlButton* MineLayer::getMineButton(int32_t number) const {
  auto found = m_MineButtons.find(number);
  return found != m_MineButtons.end() ? found->second : nullptr;
}

// Handles the first list and later updates alike: merge() decides whether to fill or replace, and
// refresh() whether the strip must still be built. While the tab is not active the message is
// dropped and the held list stays unchanged.
void MineLayer::onMines(const ResMiningMessage* message) {
  if (message == nullptr || !isActivited()) return;
  merge(m_Mines, message->mines, [](const MiningBean& m) { return m.mineId; });
  refresh();
}

// Only the points are redrawn here; which page is visible depends on the kings and is settled in
// refresh().
void MineLayer::onPoints(const ResMiningAddresssMessage* message) {
  if (message == nullptr || !isActivited()) return;
  merge(m_Points, message->points, [](const MiningAddress& p) { return static_cast<int32_t>(p.pointId); });
  redrawPoints();
}

// Both callers check first that the selected mine is open. The answer comes back through the
// handler set in onEnter, which passes it to onPoints.
void MineLayer::requestPoints() {
  auto request = std::make_unique<ReqOpenMiningAddresMessage>();
  request->mineId = m_Selected;
  // A newer selection's ask replaces the one still waiting.
  m_PointsAsk.cancel();
  m_PointsAsk.send(std::move(request), AwaitedAnswer().answer(ResMiningAddresssMessage::_ID));
}

// Called from refresh() while m_MineButtons is empty, so the buttons are normally made once. Each
// one's place comes from the list and its tag from the mine's number.
void MineLayer::buildStrip() {
  if (m_StripInner == nullptr || m_Strip == nullptr) return;
  const auto handler = [this](Ref* sender, Control::EventType event) { onMineTouch(sender, event); };
  const size_t shown = std::min<size_t>(m_Mines.size(), MAX_MINES);
  for (size_t i = 0; i < shown; ++i) {
    const MiningBean* bean = m_Mines[i].get();
    if (bean == nullptr) continue;
    ControlButton* button = createControlButton("mine_btn.png", "mine_btn.png", "mine_btn.png", this, handler, Size(0, 0), false, bean->mineId, 1, 1);
    if (button == nullptr) continue;
    // Centres run 70, 215, 360 and so on. A null entry is skipped but keeps its place, leaving a
    // gap.
    button->setPosition(Vec2(145.0f * static_cast<float>(i + 1) - 75, 75));
    m_StripInner->addChild(button, 1);
    m_MineButtons[bean->mineId] = button;
    // A mine the table does not know shows no level.
    auto row = m_Table.find(bean->mineId);
    std::string text = row != m_Table.end() ? std::to_string(row->second.first) + "级" : "";
    if (bean->open == 0) {
      const Size size = button->getContentSize();
      // A grey copy of the picture laid over the button marks a closed mine. The button beneath
      // still takes presses, as a closed mine can be selected to see its kings.
      if (Scale9Sprite* grey = NodeTool::addScale9Sprite("mine_btn.png", Rect::ZERO, size, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), button)) {
        grey->setState(Scale9Sprite::State::GRAY);
        grey->setTag(kGreyTag);
      }
      if (!text.empty()) text += "(未开)";
    }
    if (Label* level = NodeTool::addLabel(NodeTool::kTitleFont, text, Color4B(255, 255, 255, 255), 20, Vec2(0.5f, 0.5f), Vec2(70, 26), button)) {
      level->enableOutline(Color4B(75, 44, 14, 255), 2);
    }
  }
  // The width counts the table's rows: 19 rows give 2750, which ends 70 beyond the nineteenth
  // button's centre at 2680.
  m_StripInner->setContentSize(Size(145.0f * static_cast<float>(m_Table.size()) - 5, 150));
}

// Moves the frame to the selected mine and scrolls the strip towards it. The old frame is removed
// first, and its pointer cleared, so that an early return leaves no stale pointer behind.
void MineLayer::highlight() {
  if (m_Highlight != nullptr) {
    m_Highlight->removeFromParent();
    m_Highlight = nullptr;
  }
  ControlButton* button = getMineButton(m_Selected);
  if (button == nullptr || m_StripInner == nullptr) return;
  m_Highlight = NodeTool::addSprite("mine_btn_selected.png", Vec2(0.5f, 0.5f), button->getPosition(), nullptr);
  // Order 0 puts the frame behind the buttons, which were added at order 1.
  if (m_Highlight != nullptr) m_StripInner->addChild(m_Highlight, 0);
  if (m_Strip == nullptr) return;
  const float p = static_cast<float>(scrollPercent(m_Selected, static_cast<int>(m_Mines.size()))) / 100.0f;
  // Travel is the part of the strip that does not fit the view. With 2750 of content, a view of
  // 640 and 50 percent, the offset is -1055; content that fits gives 0 and stays put.
  const float travel = std::max(0.0f, m_StripInner->getContentSize().width - m_Strip->getViewSize().width);
  m_Strip->setContentOffsetInDuration(Vec2(-travel * p, 0), 1.0f, true);
}

// Brings the page in line with the held mines and the selection. The first block runs only until
// the strip has buttons; the rest runs on every call, so it must not depend on a fresh message.
void MineLayer::refresh() {
  if (m_MineButtons.empty() && !m_Mines.empty()) {
    buildStrip();
    std::vector<std::pair<int32_t, bool>> flags;
    // The same limit as in buildStrip, so a mine beyond the strip's end cannot become the first
    // selection.
    for (size_t i = 0; i < std::min<size_t>(m_Mines.size(), MAX_MINES); ++i) {
      if (m_Mines[i] != nullptr) flags.emplace_back(m_Mines[i]->mineId, m_Mines[i]->open != 0);
    }
    m_Selected = initialSelection(flags);
    highlight();
    const MiningBean* chosen = findMine(m_Selected);
    if (chosen != nullptr && chosen->open != 0) requestPoints();
  }
  redrawKings();
  const MiningBean* chosen = findMine(m_Selected);
  // Starts as true, so a mine without kings, or no mine at all, shows the points page. Kings past
  // MAX_KINGS are not drawn and therefore must not hold that page back.
  bool allBeaten = true;
  if (chosen != nullptr) {
    for (size_t k = 0; k < chosen->kings.size() && k < MAX_KINGS; ++k) {
      if (chosen->kings[k] != nullptr && chosen->kings[k]->beaten == 0) allBeaten = false;
    }
  }
  if (m_PointPage != nullptr) m_PointPage->setVisible(allBeaten);
  if (m_KingPage != nullptr) m_KingPage->setVisible(!allBeaten);
}

// Rebuilds all the king buttons from the selected mine instead of updating them, so a changed
// beaten flag or killer name needs no separate handling.
void MineLayer::redrawKings() {
  if (m_KingContainer == nullptr) return;
  m_KingContainer->removeAllChildren();
  const MiningBean* chosen = findMine(m_Selected);
  // Falls back to 1 because the scale is a divisor below.
  const float scale = m_KingContainer->getScale() > 0 ? m_KingContainer->getScale() : 1.0f;
  const auto handler = [this](Ref* sender, Control::EventType event) { onKingTouch(sender, event); };
  if (chosen != nullptr) {
    for (size_t k = 0; k < chosen->kings.size() && k < MAX_KINGS; ++k) {
      const YaoWangBean* king = chosen->kings[k].get();
      if (king == nullptr) continue;
      // The picture follows the king's place in the list, while the button's tag is its kingId,
      // which the fight request needs.
      const std::string picture = "mine_monster_" + std::to_string(k + 1) + ".png";
      ControlButton* button = createControlButton(picture.c_str(), picture.c_str(), picture.c_str(), this, handler, Size(0, 0), false, king->kingId, 1, 1);
      if (button == nullptr) continue;
      // Dividing x by the scale cancels the container's scaling: at scale 0.5, x 490 is stored as
      // 980 and appears at 490 again. The height is left to scale with the background.
      button->setPosition(Vec2(kKingX[k] / scale, kKingY[k]));
      m_KingContainer->addChild(button, 1);
      const Size size = button->getContentSize();
      NodeTool::addSprite("boss_shadown.png", Vec2(0.5f, 0.5f), Vec2(button->getPositionX(), button->getPositionY() - size.height / 2), m_KingContainer);
      Sprite* plate = NodeTool::addSprite("mine_firstkill_bg.png", Vec2(0.5f, 0.5f), Vec2(143, 163), button);
      Label* holder = nullptr;
      if (plate != nullptr) {
        holder = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(255, 0, 0, 255), 20, Vec2(0.5f, 0.5f), Vec2(7, 65), plate);
        if (holder != nullptr) {
          holder->setDimensions(23, 124);
          holder->enableOutline(Color4B(255, 255, 255, 255), 1);
        }
      }
      // A beaten king is greyed, cannot be pressed and shows who first killed it; for the others
      // the plate is hidden together with its label.
      if (king->beaten != 0) {
        if (Scale9Sprite* grey = NodeTool::addScale9Sprite(picture, Rect::ZERO, size, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), button)) {
          grey->setState(Scale9Sprite::State::GRAY);
          grey->setTag(kGreyTag);
        }
        button->setEnabled(false);
        if (holder != nullptr) holder->setString(king->firstKiller);
      } else if (plate != nullptr) {
        plate->setVisible(false);
      }
    }
  }
  if (m_Attempts != nullptr) {
    m_Attempts->setString("今日剩余次数：" + std::to_string(PlayerManager::getAttribute(AttributeId::MineBossChallengesLeft)) + "次");
  }
}

// Returns the points page to its unbuilt state. m_CurrentDot must become null, because
// redrawPoints takes that as the sign to create pages and dots again, and because removing the
// children would leave the pointer dangling.
void MineLayer::clearPages() {
  if (m_CurrentDot != nullptr) {
    m_CurrentDot->removeFromParent();
    m_CurrentDot = nullptr;
  }
  if (m_Dots != nullptr) m_Dots->removeAllChildren();
  if (m_PageView != nullptr) m_PageView->removeAllPages();
}

// Creates pages and dots if clearPages or a first answer calls for it, then refills every page
// from m_Points. An update for the same mine thus keeps the page the player is looking at.
void MineLayer::redrawPoints() {
  if (m_PageView == nullptr || m_Dots == nullptr) return;
  const float H = static_cast<float>(GlobalData::ScreenHeight);
  if (m_CurrentDot == nullptr) {
    // Rounds up, so 50 points give 58 / 9 = 6 pages, the last holding five.
    const size_t pages = (m_Points.size() + POINTS_PER_PAGE - 1) / POINTS_PER_PAGE;
    m_Dots->setContentSize(Size(33.0f * static_cast<float>(pages), 40));
    for (size_t i = 0; i < pages; ++i) {
      if (Sprite* dot = NodeTool::addSprite("mine_dian.png", Vec2(0.5f, 0.5f), Vec2(33.0f * static_cast<float>(i) + 16.5f, 20), m_Dots)) dot->setOpacity(102);
      if (Node* page = Layer::create()) {
        page->setContentSize(Size(719, 711));
        m_PageView->addPage(page);
      }
    }
    // Added after the dim dots so that it is drawn over them.
    m_CurrentDot = NodeTool::addSprite("mine_dian.png", Vec2(0.5f, 0.5f),
                                       Vec2(33.0f * static_cast<float>(m_PageView->getCurrentPageIndex()) + 16.5f, 20), m_Dots);
    if (m_CurrentDot != nullptr) m_CurrentDot->setOpacity(204);
  }
  // An id of 0 cannot match below, since points with an occupant of 0 or less are skipped before
  // the comparison.
  const int64_t myId = me() != nullptr ? me()->playerId : 0;
  bool mineFound = false;
  const auto handler = [this](Ref* sender, Control::EventType event) { onPointTouch(sender, event); };
  const std::vector<Node*> pages = m_PageView->getPages();
  for (size_t p = 0; p < pages.size(); ++p) {
    Node* page = pages[p];
    page->removeAllChildren();
    if (Sprite* back = NodeTool::addSprite("mine_mine_bg.png", Vec2(0, 0), Vec2(0, 0), page)) {
      back->setScaleY((H - 560) / 720);
      // Every second page is mirrored, so neighbouring backgrounds meet with the same edge of the
      // picture.
      back->setFlippedX(p % 2 == 1);
    }
    for (size_t j = 0; j < POINTS_PER_PAGE; ++j) {
      // Page index 2, slot 4 is entry 22. Slots fill three to a row from the top, so slot 4 is the
      // middle one.
      const size_t index = POINTS_PER_PAGE * p + j;
      if (index >= m_Points.size()) break;
      const MiningAddress* point = m_Points[index].get();
      if (point == nullptr) continue;
      const MineAlert::Ore* ore = MineAlert::ore(point->ore);
      // An ore that MineAlert does not know gets this default picture, so its point can still be
      // pressed.
      const std::string base = ore != nullptr ? ore->picture : "mine_tiekuang";
      const std::string picture = base + ".png";
      ControlButton* button = createControlButton(picture.c_str(), picture.c_str(), picture.c_str(), this, handler, Size(0, 0), false, point->pointId,
                                                  GlobalData::ScaleY, GlobalData::ScaleY);
      if (button == nullptr) continue;
      const float width = button->getContentSize().width;
      button->setPosition(Vec2(static_cast<float>(j % 3) * (width + 15) + 145, (475.0f - 175.0f * static_cast<float>(j / 3)) * GlobalData::ScaleY));
      page->addChild(button);
      if (Sprite* glow = NodeTool::addSprite(base + "_guang.png", Vec2(0.5f, 0.5f), Vec2(125, 63), button)) {
        glow->runAction(RepeatForever::create(Sequence::create(FadeOut::create(3), FadeIn::create(3))));
      }
      if (Sprite* badge = NodeTool::addSprite("mine_number_bg.png", Vec2(0.5f, 0.5f), Vec2(30, 30), button)) {
        const Size size = badge->getContentSize();
        NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(point->pointId), kYellow, 20, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), badge);
      }
      if (point->occupantId <= 0) continue;
      const bool mine = point->occupantId == myId;
      if (Scale9Sprite* plate = NodeTool::addScale9Sprite("mine_title_bg.png", Rect::ZERO, Size(152, 37), Vec2(0.5f, 0.5f), Vec2(105, 30), button)) {
        NodeTool::addLabel(NodeTool::kSystemFont, point->occupantName, mine ? kYellow : Color4B(255, 102, 105, 255), 18, Vec2(0.5f, 0.5f), Vec2(76, 18.5f),
                           plate);
      }
      // From here on only the player's own point is handled, which also gets a marker in the bar.
      if (!mine || m_MyPoint == nullptr) continue;
      mineFound = true;
      // Emptied first, as each redraw would otherwise add another marker on top of the last.
      m_MyPoint->removeAllChildren();
      const float middle = m_MyPoint->getContentSize().height / 2;
      if (Label* taken = NodeTool::addLabel(NodeTool::kSystemFont, "已占领", Color4B(0, 0, 0, 255), 26, Vec2(0.5f, 0.5f), Vec2(60, middle), m_MyPoint)) {
        taken->setDimensions(32, 86);
      }
      const auto own = [this](Ref* sender, Control::EventType event) {
        if (event != Control::EventType::TOUCH_UP_INSIDE || m_PageView == nullptr) return;
        auto* node = dynamic_cast<Node*>(sender);
        if (node == nullptr || node->getTag() <= 0) return;
        // Turns a point number into a page index: 9 gives 0, 10 gives 1 and 23 gives 2. This
        // relies on points being numbered from 1 in list order.
        m_PageView->scrollToPage((node->getTag() - 1) / POINTS_PER_PAGE);
      };
      if (ControlButton* small = createControlButton("imgEquipBg3.png", "imgEquipBg3.png", nullptr, this, own, Size(0, 0), false, point->pointId, 0.74f, 0.74f)) {
        small->setPosition(Vec2(145, middle));
        m_MyPoint->addChild(small);
        const Size size = small->getContentSize();
        NodeTool::addSprite("mine_mine_smallmine.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), small);
      }
    }
  }
  // Clears the marker once the player holds no point in this list, for instance after leaving it.
  if (!mineFound && m_MyPoint != nullptr) m_MyPoint->removeAllChildren();
}

// Switches to another mine. Pressing the selected one again only plays the sound, which avoids a
// needless request and redraw.
void MineLayer::onMineTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == m_Selected) return;
  m_Selected = button->getTag();
  highlight();
  // Emptied so that the next answer is taken whole; merge() would otherwise keep the former mine's
  // points and replace only those with equal numbers.
  m_Points.clear();
  const MiningBean* chosen = findMine(m_Selected);
  if (chosen != nullptr && chosen->open != 0) {
    // The new mine may need a different number of pages, so they are built again when its points
    // arrive.
    clearPages();
    requestPoints();
  }
  refresh();
}

// Checks in turn for a running battle, attempts left, the mine above and earlier first kills, and
// sends the fight only if none of them stops it.
void MineLayer::onKingTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice(mine::kBattleRunning);
    return;
  }
  if (PlayerManager::getAttribute(AttributeId::MineBossChallengesLeft) == 0) {
    MessageTip::ShowNotice("今日挑战次数已经用完了！");
    return;
  }
  const int32_t m = m_Selected;
  // Mine 1 has none above it. For any other, the mine numbered one lower must be held and open;
  // for mine 4 that is mine 3.
  const MiningBean* above = findMine(m - 1);
  if (m != 1 && (above == nullptr || above->open == 0)) {
    MessageTip::ShowNotice("上层BOSS还没有全部击败哟！");
    return;
  }
  int c = 0;
  const std::string name = me() != nullptr ? me()->name : "";
  if (const MiningBean* chosen = findMine(m)) {
    for (const auto& king : chosen->kings) {
      // Counts the kings of this mine that the player was first to kill. The empty-name check
      // keeps a missing player from matching kings whose firstKiller is empty.
      if (king != nullptr && !name.empty() && king->firstKiller == name) ++c;
    }
  }
  // With at least one first kill the player is asked first, and this method sends nothing itself;
  // the prompt receives the mine, the king and the count.
  if (c > 0) {
    FriendPromptArgs confirm(19);
    confirm.int1 = m;
    confirm.int2 = button->getTag();
    confirm.int3 = c;
    Switchboard::get().social.openPrompt(std::move(confirm), nullptr);
    return;
  }
  auto request = std::make_unique<ReqFightYaoWangMessage>();
  request->mineId = m;
  request->kingId = button->getTag();
  // The battle switch is the page's handler; the wait ends on the fight's result or its refusal.
  m_Fight.send(std::move(request), AwaitedAnswer().answer(ResYWFightResultMessage::_ID));
}

void MineLayer::onPointTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const MiningAddress* point = findPoint(button->getTag());
  if (point == nullptr) return;
  auto row = m_Table.find(m_Selected);
  // A mine missing from the table asks for no level.
  const int32_t needed = row != m_Table.end() ? row->second.second : 0;
  if ((me() != nullptr ? me()->level : 0) < needed) {
    MessageTip::ShowNotice("等级达到" + std::to_string(needed) + "级才能在此挖矿!");
    return;
  }
  const int64_t myId = me() != nullptr ? me()->playerId : 0;
  // Own point gives 3, another player's 2, a free one 1. With player id 7, occupant 7 gives 3,
  // occupant 9 gives 2 and occupant 0 gives 1. The test for 0 keeps a free point from counting as
  // one's own when there is no player.
  const int8_t action = point->occupantId == myId && myId != 0 ? 3 : (point->occupantId > 0 ? 2 : 1);
  // Only taking a point from another player is held back by a running battle; occupying a free one
  // or leaving one's own is not.
  if (action == 2 && BattleManager::isBusy()) {
    MessageTip::ShowNotice(mine::kBattleRunning);
    return;
  }
  // The choice is stored apart from m_Points, whose entries may be replaced or cleared while the
  // alert is open.
  auto prepared = std::make_shared<ResStartMiningMessage>();
  prepared->mineId = m_Selected;
  prepared->pointId = point->pointId;
  prepared->action = action;
  std::unique_ptr<MiningAddress> copy = point->clone();
  // Actions 1 to 3 become alert types 0 to 2, so the order of ALERTTYPE must match the action
  // numbers.
  MineAlert* alert = MineAlert::create(static_cast<MineAlert::ALERTTYPE>(action - 1), copy.get(), m_Selected);
  if (alert == nullptr) return;
  alert->show();
  alert->m_ConfirmCallback = [alert, prepared] {
    // Sending takes ownership of the request, so every confirmation builds a new one. The alert
    // closes only if the send reports success; otherwise it stays open and can be confirmed again.
    auto request = std::make_unique<ResStartMiningMessage>();
    request->mineId = prepared->mineId;
    request->pointId = prepared->pointId;
    request->action = prepared->action;
    if (PendingRequest::sendWithoutWait(std::move(request))) alert->closeLayer();
  };
}

void MineLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Names are compared before tags. The literals must match the titles given in init(), or the
  // press falls through to the tag checks and does nothing.
  const std::string& name = button->getName();
  if (name == "妖王说明") {
    if (MonsterHelpUI* help = MonsterHelpUI::create()) help->show();
  } else if (name == "本届妖王") {
    if (MineRank* rank = MineRank::create()) {
      rank->show();
      if (ControlButton* close = rank->getCloseButton()) close->setVisible(true);
    }
  } else if (name == "我的祝福") {
    if (MineBuff* buff = MineBuff::create()) buff->show();
  } else if (button->getTag() == EXPLAIN_TAG) {
    if (MineExplain* explain = MineExplain::create()) explain->show();
  } else if (button->getTag() == BUY_TIME_TAG) {
    // The stage must be above the limit: 1018 still shows the notice and 1019 opens the purchase.
    if ((me() != nullptr ? me()->bestStage : 0) > BUY_TIME_CARD) {
      if (MineBuyAlert* buy = MineBuyAlert::create()) buy->show();
    } else {
      MessageTip::ShowNotice("请先通过《白影山庄》副本");
    }
  }
}
