/*
 * Builds the bracket's widgets once, empty, and fills them when the server's answer arrives.
 * Static functions hold the bracket's geometry and numbering, so widgets, touch handlers and
 * connecting lines work from the same stage, name and pair numbers. onEnter registers the handlers
 * and asks for the bracket; onBracket copies the pairs into m_Pairs, and refreshData writes them
 * onto the buttons, or refreshData2 puts a notice in their place. Touches travel back through the
 * button's tag to a pair in m_Pairs, and from there to a popup, a battle report request or the
 * scene's callback.
 */
#include "events/MartialLayerElimination.h"

#include <string>

#include "battle/model/BattleManager.h"
#include "core/GlobalData.h"
#include "events/MartialAlert.h"
#include "events/MartialCommon.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Ref.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BattleMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
// Centres of the four first-stage columns, 250, 550, 850 and 1150, symmetric about X = 700. The
// quarter-final names reuse them.
constexpr float kColumns[4] = {MartialLayerElimination::X - 450, MartialLayerElimination::X - 150, MartialLayerElimination::X + 150,
                               MartialLayerElimination::X + 450};
const Color4B kNameColour(37, 4, 4, 255);
const Color4B kWhite(255, 255, 255, 255);
// Indexed by stage, so the order must follow the Stage enum.
const char* const kNamePictures[MartialLayerElimination::STAGES] = {"DH_nameback.png", "DH_nameback2.png", "DH_nameback3.png",
                                                                     "DH_nameback4.png", "DH_nameback5.png"};

// A sender that is null or no Node gives -1. Once a handler subtracts its tag base the result is
// negative, which the handlers turn away.
int tagOf(Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  return node != nullptr ? node->getTag() : -1;
}

// The test a pair must pass before its players are read; pairAt applies it, so callers of pairAt
// may use players[0] and players[1] without checking again.
bool twoPlayers(const WulinFightPair* pair) {
  return pair != nullptr && pair->players.size() >= 2 && pair->players[0] != nullptr && pair->players[1] != nullptr;
}

// Finds the label by the name "lab" that buildWidgets gives it; the two strings must stay the
// same.
void showName(ControlButton* button, const WulinPlayer* player) {
  if (button == nullptr || player == nullptr) return;
  if (auto* label = dynamic_cast<Label*>(button->getChildByName("lab"))) label->setString(player->name);
}

// "cai" is the marker icon that buildWidgets adds hidden to each name button.
void setGuessed(ControlButton* button, bool guessed) {
  if (button == nullptr) return;
  if (Node* icon = button->getChildByName("cai")) icon->setVisible(guessed);
}

// Accepts null because the button getters return null for places that don't exist.
void setShown(ControlButton* button, bool shown) {
  if (button != nullptr) button->setVisible(shown);
}

// The default serves FINAL_ZONGSHI and also any value outside the three groups, the same fallback
// init uses.
const char* groupCaption(FINAL_TYPE group) {
  switch (group) {
    case FINAL_XINXIU: return "淘汰赛(新)";
    case FINAL_GAOSHOU: return "淘汰赛(高)";
    default: return "淘汰赛(宗)";
  }
}
}  // namespace

// Before C++17 a static constexpr array indexed at run time needs this definition outside the
// class, or linking fails.
constexpr int MartialLayerElimination::NAMES[];
constexpr int MartialLayerElimination::PAIRS[];

// Board coordinates, with the upper half of the bracket above Y = 500 and the lower half mirrored
// below. First-stage names fill four rows of four, at heights 940, 840, 160 and 60: name 13 is
// column 1 of the last row, so (550, 60). A stage outside the enum gives the origin.
Vec2 MartialLayerElimination::namePosition(int stage, int name) {
  switch (stage) {
    case FIRST: {
      const float rows[4] = {T - 60, T - 160, 160, 60};
      return Vec2(kColumns[name % 4], rows[(name / 4) % 4]);
    }
    case QUARTER: return Vec2(kColumns[name % 4], name < 4 ? T - 230 : 230);
    case SEMI: return Vec2(name % 2 == 0 ? X - 300 : X + 300, name < 2 ? T - 350 : 350);
    case THIRD: return Vec2(X - 370, name == 0 ? Y + 35 : Y - 55);
    case FINAL: return Vec2(X, name == 0 ? Y + 50 : Y - 50);
    default: return Vec2(0, 0);
  }
}

// First-stage reports sit midway between their two names: pair 0 is at height 890, between 940 and
// 840. The three reports of the final stand side by side under the champion's place, at x 962,
// 1070 and 1178. lineLayout also takes corner points from here, so moving a report moves the lines
// too.
Vec2 MartialLayerElimination::reportPosition(int stage, int pair) {
  switch (stage) {
    case FIRST: return Vec2(kColumns[pair % 4], pair < 4 ? T - 110 : 110);
    case QUARTER: return Vec2(pair % 2 == 0 ? X - 300 : X + 300, pair < 2 ? T - 290 : 290);
    case SEMI: return Vec2(X, pair == 0 ? T - 350 : 350);
    case THIRD: return Vec2(X - 370, Y - 10);
    case FINAL: return Vec2(X + 370 + 108 * static_cast<float>(pair - 1), Y - 65);
    default: return Vec2(0, 0);
  }
}

// The first stage pairs names that stand one above the other, four numbers apart: pair 1 is names
// 1 and 5, while pair 5 skips the second row and is names 9 and 13. Later stages pair neighbours,
// so quarter-final pair 3 is names 6 and 7. The outputs are left untouched when it returns false.
bool MartialLayerElimination::pairNames(int stage, int pair, int& first, int& second) {
  if (stage < 0 || stage >= STAGES || pair < 0 || pair >= PAIRS[stage]) return false;
  switch (stage) {
    case FIRST:
      first = pair < 4 ? pair : pair + 4;
      second = first + 4;
      return true;
    case QUARTER:
    case SEMI:
      first = 2 * pair;
      second = 2 * pair + 1;
      return true;
    case THIRD:
      // The answer's first player goes to the lower place here, the reverse of the final.
      first = 1;  // the lower name
      second = 0;
      return true;
    default:
      // All three games of the final share the same two names.
      first = 0;
      second = 1;
      return true;
  }
}

// Inverse of pairNames, so both must change together. First-stage name 13 gives 13 % 4 + 4 = 5,
// and pair 5 holds names 9 and 13. A name of the final gives pair 0, the opening game, which
// stands for the whole final when betting.
int MartialLayerElimination::pairOfName(int stage, int name) {
  if (stage < 0 || stage >= STAGES || name < 0 || name >= NAMES[stage]) return -1;
  switch (stage) {
    case FIRST: return name < 8 ? name % 4 : name % 4 + 4;
    case QUARTER:
    case SEMI: return name / 2;
    default: return 0;
  }
}

// Example: game 0 lists players 10 and 20, and game 1 lists 20 and 10 with winner 1. The winner's
// id is 20, which is game 0's second player, so the result is 2 although the game itself says 1.
int MartialLayerElimination::finalWinner(const std::vector<std::unique_ptr<WulinFightPair>>& final, size_t game) {
  if (game >= final.size() || final[game] == nullptr || final[game]->winner == 0) return 0;
  const WulinFightPair& pair = *final[game];
  const WulinFightPair* first = final[0].get();
  if ((pair.winner == 1 || pair.winner == 2) && twoPlayers(&pair) && twoPlayers(first)) {
    const int64_t id = pair.players[static_cast<size_t>(pair.winner - 1)]->playerId;
    if (id == first->players[0]->playerId) return 1;
    if (id == first->players[1]->playerId) return 2;
  }
  // Reached when the ids can't be compared or match neither finalist; the winner's place in this
  // game's own list then decides.
  return pair.winner == 1 ? 1 : 2;
}

// Two early wins are not enough: every game needs a winner and the third also a fight log, so the
// champion's name stays blank until the last game is over. Wins of 1, 2, 1 give upper 2 and lower
// 1, hence 1.
int MartialLayerElimination::champion(const std::vector<std::unique_ptr<WulinFightPair>>& final) {
  if (final.size() < 3 || !twoPlayers(final[0].get())) return 0;
  for (size_t game = 0; game < 3; ++game) {
    if (final[game] == nullptr || final[game]->winner == 0) return 0;
  }
  if (final[2]->fightLogId == 0) return 0;
  int upper = 0;
  int lower = 0;
  for (size_t game = 0; game < 3; ++game) (finalWinner(final, game) == 1 ? upper : lower) += 1;
  // Best of three: the finalist with two wins.
  return upper >= 2 ? 1 : (lower >= 2 ? 2 : 0);
}

// Scales are multiples of the dot picture's size. If the dot is 2 by 2, the first vertical scale
// of 115 covers 230, from the top names at 940 down to the quarter-final reports at 710, and a
// horizontal 75 covers 150, from column 250 to 400. The delays follow the rounds, so the lines
// grow from the outer names towards the champion. The anchor is the fixed end: a top anchor grows
// downwards, a left one to the right.
std::vector<MartialLayerElimination::Line> MartialLayerElimination::lineLayout(float dotWidth) {
  std::vector<Line> lines;
  const Vec2 top(0.5f, 1);
  const Vec2 bottom(0.5f, 0);
  const Vec2 left(0, 0.5f);
  const Vec2 right(1, 0.5f);
  for (int n = 0; n < 4; ++n) lines.push_back({top, namePosition(FIRST, n), -1, Vec2(2, 115), 1});
  for (int n = 12; n < 16; ++n) lines.push_back({bottom, namePosition(FIRST, n), -1, Vec2(2, 115), 1});
  for (int n = 0; n < 4; ++n) {
    // Even columns grow right and odd ones left, so the two lines of a quarter-final meet at its
    // report.
    lines.push_back({n % 2 == 0 ? left : right, Vec2(namePosition(FIRST, n).x, reportPosition(QUARTER, 0).y), 1, Vec2(75, 2), 1});
  }
  for (int n = 12; n < 16; ++n) {
    lines.push_back({n % 2 == 0 ? left : right, Vec2(namePosition(FIRST, n).x, reportPosition(QUARTER, 2).y), 1, Vec2(75, 2), 1});
  }
  for (int k = 0; k < 4; ++k) lines.push_back({k < 2 ? top : bottom, reportPosition(QUARTER, k), 2, Vec2(2, 30), 1});
  for (int n = 0; n < 4; ++n) lines.push_back({n % 2 == 0 ? left : right, namePosition(SEMI, n), 3, Vec2(150, 2), 1});
  lines.push_back({top, reportPosition(SEMI, 0), 4, Vec2(2, 50), 1});
  lines.push_back({bottom, reportPosition(SEMI, 1), 4, Vec2(2, 50), 1});
  lines.push_back({bottom, namePosition(THIRD, 1), 5, Vec2(2, 30), 1});
  lines.push_back({top, namePosition(THIRD, 0), 5, Vec2(2, 30), 1});
  lines.push_back({left, namePosition(FINAL, 1), 5, Vec2(76, 2), 1});
  lines.push_back({left, namePosition(FINAL, 0), 5, Vec2(76, 2), 1});
  // Right end of the two horizontal lines that leave the final's names, which are stretched by 76.
  // With a dot 2 wide it is 152, so the closing lines start at x = 852 and join at the champion's
  // height.
  const float reach = 76 * dotWidth;
  lines.push_back({bottom, namePosition(FINAL, 1) + Vec2(reach, 0), 6, Vec2(2, 30), 0.5f});
  lines.push_back({top, namePosition(FINAL, 0) + Vec2(reach, 0), 6, Vec2(2, 30), 0.5f});
  lines.push_back({left, Vec2(namePosition(FINAL, 1).x + reach, championPosition().y), 7, Vec2(90, 2), 0.5f});
  return lines;
}

std::array<FINAL_TYPE, 2> MartialLayerElimination::otherGroups(FINAL_TYPE group) {
  switch (group) {
    case FINAL_XINXIU: return {FINAL_GAOSHOU, FINAL_ZONGSHI};
    case FINAL_GAOSHOU: return {FINAL_XINXIU, FINAL_ZONGSHI};
    default: return {FINAL_XINXIU, FINAL_GAOSHOU};
  }
}

MartialLayerElimination::MartialLayerElimination() : m_Handlers(std::make_unique<PageHandlers>("MartialLayerElimination")) {}
// Defined here and not in the header, because the unique_ptr member needs the full PageHandlers
// type for deletion and the header only declares it.
MartialLayerElimination::~MartialLayerElimination() = default;

MartialLayerElimination* MartialLayerElimination::create(int8_t state, int8_t finalGroup, FINAL_TYPE group, bool review) {
  return createWithInit<MartialLayerElimination>(state, finalGroup, group, review);
}

// Places the frame, title and group buttons first, then the scrolling board. Without the frame or
// the scroll view it still returns true: the page then has its buttons but no bracket, and m_Board
// stays null, which later code has to check for.
bool MartialLayerElimination::init(int8_t state, int8_t finalGroup, FINAL_TYPE group, bool review) {
  if (!Layer::init()) return false;
  m_State = state;
  m_FinalGroup = finalGroup;
  // Values outside the three groups become FINAL_ZONGSHI, so title, captions and the request in
  // onEnter agree on one group.
  m_Group = group >= FINAL_XINXIU && group <= FINAL_ZONGSHI ? group : FINAL_ZONGSHI;
  m_Review = review;
  m_Others = otherGroups(m_Group);
  const float s = martial::layoutScale();
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg37.png", Rect::ZERO, Size(640, 870 * s), Vec2(0.5f, 0), Vec2(width / 2, 200), this);
  const char* title = m_Group == FINAL_ZONGSHI ? "DH_title4.png" : (m_Group == FINAL_GAOSHOU ? "DH_title3.png" : "DH_title2.png");
  if (Sprite* picture = NodeTool::addSprite(title, Vec2(0.5f, 0.5f), Vec2(width / 2, 1001 * s + 110), this)) picture->setScale(0.6f);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  ControlButton* back = martial::button("btnBackgroundBlue.png", Size(156, 55), "预选赛", NodeTool::kTitleFont, 28, Vec2(159, 165),
                                        PRESELECTION_TAG, this, handler);
  // In review mode the preselection button is hidden, and the two group buttons move to fill the
  // row.
  const Vec2 lower = m_Review ? Vec2(189, 165) : Vec2(width / 2, 165);
  const Vec2 upper = m_Review ? Vec2(534, 165) : Vec2(564, 165);
  martial::button("btnBackgroundBlue.png", Size(156, 55), groupCaption(m_Others[0]), NodeTool::kTitleFont, 28, lower, OTHER_GROUP_TAG, this, handler);
  // The tag's offset from OTHER_GROUP_TAG is the index into m_Others that onBtnTouch reads back.
  martial::button("btnBackgroundBlue.png", Size(156, 55), groupCaption(m_Others[1]), NodeTool::kTitleFont, 28, upper, OTHER_GROUP_TAG + 1, this,
                  handler);
  if (back != nullptr) back->setVisible(!m_Review);
  if (board == nullptr) return true;
  board->setOpacity(178);
  const Size boardSize = board->getContentSize();
  m_Board = ScrollView::create(Size(boardSize.width - 20, boardSize.height - 20));
  if (m_Board == nullptr) return true;
  m_Board->setDirection(ScrollView::Direction::BOTH);
  m_Board->setBounceable(true);
  m_Board->setAnchorPoint(Vec2(0.5f, 0));
  m_Board->setPosition(Vec2(boardSize.width / 2, 10));
  m_Board->setContainerSize(Size(2 * X, T));
  board->addChild(m_Board);
  // Needs m_Board, since the widgets are added to it without a check.
  buildWidgets();
  m_Board->scrollToPercentBothDirection(Vec2(50, 50), 0.5f, false);
  // Hidden for the same half second that the scroll to the middle takes, so the board appears
  // already centred.
  m_Board->setVisible(false);
  m_Board->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), nullptr));
  return true;
}

// Creates every place of the bracket with a blank name and hidden markers, reports and cheer
// buttons; refreshData later changes only the places that have a pair.
void MartialLayerElimination::buildWidgets() {
  NodeTool::addScale9Sprite("DH_yuanjiao.png", Rect::ZERO, Size(315, 200), Vec2(0.5f, 0.5f), Vec2(X, Y), m_Board);
  if (Scale9Sprite* third = NodeTool::addScale9Sprite("DH_yuanjiao.png", Rect::ZERO, Size(315, 200), Vec2(0.5f, 0.5f), Vec2(X - 370, Y), m_Board)) {
    NodeTool::addLabel(NodeTool::kSystemFont, "三,四名决赛", Color4B(0, 0, 0, 255), 24, Vec2(0.5f, 0.5f), Vec2(315.0f / 2, 200 - 23), third);
  }
  NodeTool::addScale9Sprite("DH_yuanjiao2.png", Rect::ZERO, Size(240, 70), Vec2(0.5f, 0.5f), championPosition(), m_Board);

  const auto addName = [this](const char* picture, const Vec2& at, int tag) -> ControlButton* {
    ControlButton* button = NodeTool::addBtn(nullptr, picture, Size(200, 40), Vec2(0.5f, 0.5f), at, nullptr);
    if (button == nullptr) return nullptr;
    button->setZoomOnTouchDown(true);
    button->setTag(tag);
    m_Board->addChild(button, 11);
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, " ", kNameColour, 22, Vec2(0.5f, 0.5f), Vec2(100, 20), button)) {
      label->setName("lab");
    }
    if (Sprite* icon = NodeTool::addSprite("DH_gress.png", Vec2(0.5f, 0.5f), Vec2(0, 20), button)) {
      icon->setName("cai");
      icon->setVisible(false);
    }
    button->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onNameBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
    return button;
  };
  const auto addReport = [this](const Vec2& at, int tag) -> ControlButton* {
    Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "战报", kWhite, 22, Vec2(0.5f, 0.5f), Vec2(0, 0), nullptr);
    if (caption != nullptr) {
      caption->setName("lab");
      caption->enableOutline(Color4B(23, 57, 125, 255), 2);
    }
    ControlButton* button = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(90, 50), Vec2(0.5f, 0.5f), at, nullptr);
    if (button == nullptr) return nullptr;
    button->setTag(tag);
    button->setVisible(false);
    m_Board->addChild(button, 11);
    button->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onZhanBaoBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
    return button;
  };
  // A button that could not be made is stored as null, not skipped, so the position in the list
  // stays equal to the name or pair number. The tag carries the same numbers: quarter-final name 7
  // gets 1000 + 100 + 7 = 1107.
  for (int stage = 0; stage < STAGES; ++stage) {
    for (int n = 0; n < NAMES[stage]; ++n) {
      m_Names[stage].push_back(addName(kNamePictures[stage], namePosition(stage, n), NAME_TAG_BASE + 100 * stage + n));
    }
    for (int k = 0; k < PAIRS[stage]; ++k) {
      m_Reports[stage].push_back(addReport(reportPosition(stage, k), REPORT_TAG_BASE + 100 * stage + k));
    }
  }
  // Shares the name buttons' handler, but its tag less NAME_TAG_BASE is 900, past the 500 that the
  // stages span, so touching it opens nothing.
  m_Champion = addName("DH_nameback5.png", championPosition(), CHAMPION_TAG);
  for (int n = 0; n < NAMES[FIRST]; ++n) {
    const Vec2 at = namePosition(FIRST, n) + Vec2(150, 0);
    ControlButton* cheer = martial::button("btnBackgroundRed.png", Size(90, 50), "鼓励", NodeTool::kTitleFont, 22, at, CHEER_TAG_BASE + n, nullptr,
                                           [this](Ref* sender, Control::EventType event) { onGuLiBtnTouch(sender, event); });
    if (cheer != nullptr) {
      cheer->setVisible(false);
      m_Board->addChild(cheer, 11);
    }
    m_Cheers.push_back(cheer);
  }
  // One row of three win markers per finalist, at x 670, 700 and 730. "vic2" is the upper
  // finalist's row and "vic1" the lower one's, followed by the game number from 1; refreshData
  // looks them up by these names.
  for (int game = 1; game <= 3; ++game) {
    const float x = X + 30 * static_cast<float>(game - 2);
    if (Sprite* icon = NodeTool::addSprite("DH_VicGray.png", Vec2(0.5f, 0.5f), Vec2(x, namePosition(FINAL, 0).y - 35), nullptr)) {
      m_Board->addChild(icon, 10, "vic2" + std::to_string(game));
    }
    if (Sprite* icon = NodeTool::addSprite("DH_VicGray.png", Vec2(0.5f, 0.5f), Vec2(x, namePosition(FINAL, 1).y + 35), nullptr)) {
      m_Board->addChild(icon, 10, "vic1" + std::to_string(game));
    }
  }
  for (int game = 0; game < 3; ++game) {
    if (ControlButton* report = getReport(FINAL, game)) {
      static const char* const kCaptions[3] = {"第一场", "第二场", "第三场"};
      NodeTool::addLabel(NodeTool::kTitleFont, kCaptions[game], Color4B(52, 14, 8, 255), 18, Vec2(0.5f, 0.5f),
                         Vec2(report->getContentSize().width / 2, -13), report);
    }
  }
}

// Checks the list's real size and not NAMES, because the lists are empty without a board and after
// refreshData2. A valid place may still hold null.
ControlButton* MartialLayerElimination::getName(int stage, int name) const {
  if (stage < 0 || stage >= STAGES || name < 0 || name >= static_cast<int>(m_Names[stage].size())) return nullptr;
  return m_Names[stage][static_cast<size_t>(name)];
}

ControlButton* MartialLayerElimination::getCheer(int name) const {
  if (name < 0 || name >= static_cast<int>(m_Cheers.size())) return nullptr;
  return m_Cheers[static_cast<size_t>(name)];
}

ControlButton* MartialLayerElimination::getReport(int stage, int pair) const {
  if (stage < 0 || stage >= STAGES || pair < 0 || pair >= static_cast<int>(m_Reports[stage].size())) return nullptr;
  return m_Reports[stage][static_cast<size_t>(pair)];
}

// The one way the page reads a pair: null covers a bad stage or index, a list shorter than the
// bracket, and an entry without two players.
const WulinFightPair* MartialLayerElimination::pairAt(int stage, int pair) const {
  if (stage < 0 || stage >= STAGES || pair < 0 || pair >= PAIRS[stage]) return nullptr;
  const auto& list = m_Pairs[stage];
  if (pair >= static_cast<int>(list.size())) return nullptr;
  const WulinFightPair* found = list[static_cast<size_t>(pair)].get();
  return twoPlayers(found) ? found : nullptr;
}

// Can run again on the same pairs, as it does after a popup reports a change. Places without a
// usable pair are skipped and keep their look. The final is handled apart, because its three games
// share two names.
void MartialLayerElimination::refreshData() {
  for (int stage = FIRST; stage <= THIRD; ++stage) {
    for (int k = 0; k < PAIRS[stage]; ++k) {
      const WulinFightPair* pair = pairAt(stage, k);
      if (pair == nullptr) continue;
      int first = 0;
      int second = 0;
      pairNames(stage, k, first, second);
      // A fight log id other than 0 is what marks a match as fought throughout this page.
      const bool fought = pair->fightLogId != 0;
      const WulinPlayer* players[2] = {pair->players[0].get(), pair->players[1].get()};
      const int names[2] = {first, second};
      for (int side = 0; side < 2; ++side) {
        showName(getName(stage, names[side]), players[side]);
        setGuessed(getName(stage, names[side]), players[side]->guessed != 0);
        // Cheering exists in the first stage only, and its button goes away once the match is
        // fought.
        if (stage == FIRST) setShown(getCheer(names[side]), !fought);
      }
      if (fought) setShown(getReport(stage, k), true);
    }
  }
  const auto& final = m_Pairs[FINAL];
  // The opening game fixes who is upper and who is lower; finalWinner and champion answer in those
  // terms, so the names must come from it as well.
  if (const WulinFightPair* opening = pairAt(FINAL, 0)) {
    showName(getName(FINAL, 0), opening->players[0].get());
    showName(getName(FINAL, 1), opening->players[1].get());
    bool upperGuessed = false;
    bool lowerGuessed = false;
    for (int game = 0; game < PAIRS[FINAL]; ++game) {
      const WulinFightPair* pair = pairAt(FINAL, game);
      if (pair == nullptr) continue;
      upperGuessed = upperGuessed || pair->players[0]->guessed == 1;
      lowerGuessed = lowerGuessed || pair->players[1]->guessed == 1;
      if (pair->fightLogId != 0) setShown(getReport(FINAL, game), true);
      const int won = finalWinner(final, static_cast<size_t>(game));
      if (won != 0 && m_Board != nullptr) {
        // If the upper finalist wins the second game, game is 1 and won is 1, so the icon "vic22"
        // turns from grey to won.
        const std::string name = (won == 1 ? "vic2" : "vic1") + std::to_string(game + 1);
        if (auto* icon = dynamic_cast<Sprite*>(m_Board->getContainer()->getChildByName(name))) icon->setSpriteFrame("DH_Vic.png");
      }
    }
    setGuessed(getName(FINAL, 0), upperGuessed);
    setGuessed(getName(FINAL, 1), lowerGuessed);
    const int best = champion(final);
    // champion gives 1 or 2, hence the - 1 to index the opening game's players.
    if (best != 0) showName(m_Champion, opening->players[static_cast<size_t>(best - 1)].get());
  }
  addLine();
}

// Replaces the bracket by one line of text. The lists hold plain pointers to the board's children,
// so they are emptied along with the children; otherwise the getters would hand out destroyed
// buttons.
void MartialLayerElimination::refreshData2() {
  if (m_Board == nullptr) return;
  m_Board->getContainer()->removeAllChildren();
  for (auto& names : m_Names) names.clear();
  for (auto& reports : m_Reports) reports.clear();
  m_Cheers.clear();
  m_Champion = nullptr;
  const Size view = m_Board->getViewSize();
  // Content as large as the view, so the text can be centred in what the player sees.
  m_Board->setContainerSize(view);
  // In review mode, or once the state is past WULIN_DAY2_CLOSED, the text says the group had too
  // few entrants; before that, it says the knock-out begins on Thursday.
  const char* text = m_Review || m_State > WULIN_DAY2_CLOSED ? "因本组报名人数不足未能开赛，请查看其它分组的比赛！" : "淘汰赛将在周四开始！";
  if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, Color4B(63, 22, 14, 255), 32, Vec2(0.5f, 0.5f),
                                        Vec2(view.width / 2, view.height / 2), m_Board)) {
    label->setDimensions(view.width - 100, 0);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
  }
}

// Runs once per page: refreshData calls it each time, and the flag keeps later refreshes from
// stacking a second set of lines and replaying the animation.
void MartialLayerElimination::addLine() {
  if (m_LinesDrawn || m_Board == nullptr) return;
  m_LinesDrawn = true;
  // Made only to measure the dot's width, which lineLayout needs before any line is placed.
  Scale9Sprite* probe = Scale9Sprite::createWithSpriteFrameName("DH_dian.png");
  const float dotWidth = probe != nullptr ? probe->getContentSize().width : 0.0f;
  for (const Line& line : lineLayout(dotWidth)) {
    Scale9Sprite* dot = Scale9Sprite::createWithSpriteFrameName("DH_dian.png");
    if (dot == nullptr) continue;
    dot->setAnchorPoint(line.anchor);
    dot->setPosition(line.start);
    dot->setName("line");
    m_Board->addChild(dot);
    ++m_LineCount;
    if (line.delay < 0) {
      dot->runAction(ScaleTo::create(line.duration, line.scale.x, line.scale.y));
      continue;
    }
    // Keeps the unstretched dot from showing while it waits. The fade of length 0 then reveals it
    // at once, just before it starts to grow.
    dot->setOpacity(0);
    dot->runAction(Sequence::create(DelayTime::create(line.delay), FadeIn::create(0), ScaleTo::create(line.duration, line.scale.x, line.scale.y),
                                    nullptr));
  }
}

void MartialLayerElimination::ask(LAYER_TYPE layer, FINAL_TYPE group, bool review) {
  if (!m_Callback) return;
  // The scene takes this page down from inside the call.
  RefPtr<MartialLayerElimination> keep(this);
  // Calls a copy, so the function being run stays alive even if m_Callback is replaced during the
  // call.
  const auto callback = m_Callback;
  callback(layer, group, review);
}

// The preselection button is ignored in review mode, and a change of group passes the review flag
// on, so the player stays in the same mode.
void MartialLayerElimination::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  const int tag = tagOf(sender);
  if (tag == PRESELECTION_TAG) {
    if (!m_Review) ask(LAYER_PRESELECTION, FINAL_NONE, false);
  } else if (tag == OTHER_GROUP_TAG || tag == OTHER_GROUP_TAG + 1) {
    ask(LAYER_ELIMINATION, m_Others[static_cast<size_t>(tag - OTHER_GROUP_TAG)], m_Review);
  }
}

// Kind 0 opens the cheer popup, for which onGuLiBtnTouch passes a single player and null; other
// kinds open the bet popup with both players of the pair.
void MartialLayerElimination::openAlert(int kind, const WulinPlayer* first, const WulinPlayer* second) {
  MartialAlert* alert = MartialAlert::create(kind == 0 ? MartialAlert::CHEER : MartialAlert::GUESS, first, second);
  if (alert == nullptr) return;
  alert->show();
  // Held by the popup, so a page gone meanwhile is never reached.
  RefPtr<MartialLayerElimination> page(this);
  alert->m_CloseCallback = [page](bool changed) {
    if (changed) page->refreshData();
  };
}

// Tag 1107 becomes 107: stage 1, name 7, pair 3. Either name of a pair opens the same popup with
// both players. Names without a pair, or whose match is fought, do nothing beyond the sound.
void MartialLayerElimination::onNameBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  const int tag = tagOf(sender) - NAME_TAG_BASE;
  if (tag < 0 || tag >= 100 * STAGES) return;
  const int stage = tag / 100;
  const WulinFightPair* pair = pairAt(stage, pairOfName(stage, tag % 100));
  if (pair == nullptr || pair->fightLogId != 0) return;
  // Bets on the final wait until the match for third place is fought. The pair here is the opening
  // game, so betting on the final ends as soon as that game has a fight log.
  if (stage == FINAL) {
    const WulinFightPair* third = pairAt(THIRD, 0);
    if (third == nullptr || third->fightLogId == 0) {
      MessageTip::ShowNotice("三,四名决赛还未结束");
      return;
    }
  }
  openAlert(1, pair->players[0].get(), pair->players[1].get());
}

// Finds the cheered player by which of the pair's two names was touched: name 13 belongs to pair
// 5, whose names are 9 and 13, so it is players[1]. A bad tag leads to pair -1, for which pairAt
// gives null.
void MartialLayerElimination::onGuLiBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  const int name = tagOf(sender) - CHEER_TAG_BASE;
  const int k = pairOfName(FIRST, name);
  const WulinFightPair* pair = pairAt(FIRST, k);
  if (pair == nullptr) return;
  int first = 0;
  int second = 0;
  pairNames(FIRST, k, first, second);
  openAlert(0, pair->players[name == first ? 0 : 1].get(), nullptr);
}

// Refused while another battle is running. Otherwise the tag gives the pair, for example 3401 is
// stage 4, pair 1, the second game of the final, and its fight log is requested. The page doesn't
// wait here; the log message is picked up by the second handler registered in onEnter.
void MartialLayerElimination::onZhanBaoBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束");
    return;
  }
  const int tag = tagOf(sender) - REPORT_TAG_BASE;
  if (tag < 0) return;
  const WulinFightPair* pair = pairAt(tag / 100, tag % 100);
  if (pair == nullptr) return;
  auto request = std::make_unique<ReqPlayFightLogMessage>();
  request->logId = pair->fightLogId;
  PendingRequest::sendWithoutWait(std::move(request));
}

// Also receives null when the message is not of the expected type, since the handler passes on the
// result of a dynamic_cast. State 1 means there is no bracket to show. Otherwise the five lists
// replace m_Pairs whole, in the order of the Stage enum.
void MartialLayerElimination::onBracket(const ResWulinFight2Message* answer) {
  if (answer == nullptr) return;
  if (answer->state == 1) {
    refreshData2();
    return;
  }
  const std::vector<std::unique_ptr<WulinFightPair>>* lists[STAGES] = {&answer->stage1, &answer->stage2, &answer->stage3, &answer->stage4,
                                                                       &answer->stage5};
  for (int stage = 0; stage < STAGES; ++stage) {
    m_Pairs[stage].clear();
    for (const auto& pair : *lists[stage]) {
      if (static_cast<int>(m_Pairs[stage].size()) >= PAIRS[stage]) {
        platform::log("MartialLayerElimination: stage %d has more pairs than places; the rest are left out", stage);
        break;
      }
      // Cloned, because m_Pairs is used long after the message has been handled. A null entry
      // becomes an empty pair instead of being dropped, so the pairs after it keep their places in
      // the bracket.
      m_Pairs[stage].push_back(pair != nullptr ? pair->clone() : std::make_unique<WulinFightPair>());
    }
  }
  refreshData();
}

// The handlers go in before the request is sent, so an answer finds them ready. This runs on each
// entry, so a page that is shown again fetches the bracket anew.
void MartialLayerElimination::onEnter() {
  Layer::onEnter();
  const std::string key = m_Handlers->key();
  m_Handlers->add(MessageHandle(ResWulinFight2Message::_ID,
                                [this](Message* message) { onBracket(dynamic_cast<ResWulinFight2Message*>(message)); },
                                key + "taotaisaimessageOk"));
  m_Handlers->add(MessageHandle(ResPlayerWulinFightLogMessage::_ID, [](Message*) { martial::playQueuedBattle(); }, key + "getWLDHFightMsg"));
  auto request = std::make_unique<ReqWulinFight2Message>();
  request->group = m_Group;
  m_Bracket.send(std::move(request), AwaitedAnswer().answer(ResWulinFight2Message::_ID));
}

// The bracket handler holds a plain pointer to this page, so it has to be removed before the page
// can go away.
void MartialLayerElimination::onExit() {
  m_Handlers->removeAll();
  Layer::onExit();
}
