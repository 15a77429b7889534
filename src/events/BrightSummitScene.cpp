/*
 * Draws the climb as a table of twelve-level rows and routes button touches by tag. The table
 * stays empty until refreshData runs, which first happens when the answer to the request sent in
 * onEnter arrives. refreshData turns the manager's progress into m_Window, and the table callbacks
 * read that window together with m_FreeLevels and m_Scale, so all three must be set before a
 * reload. computeWindow, rowLevels and rowHeight cut the path by the same rules and have to change
 * together. A level popup that reports a change on closing leads back to refreshData.
 */
#include "events/BrightSummitScene.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "events/BrightSummitBattleReportUI.h"
#include "events/BrightSummitChestLevelUI.h"
#include "events/BrightSummitLevelUI.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitQMDJUI.h"
#include "events/BrightSummitRankUI.h"
#include "events/BrightSummitText.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "protocol/SummitMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
const char* const kInfoKey = "onBrightInfoMessage";
const char* const kItemKey = "onItemInfoMessage";
// Height kept free at the foot of the screen for the bottom bar; the table and the side controls
// start above it.
constexpr float kBottom = 110.0f;
// One x per place in a row. The path swings from 635 to 335 and back twice, and place 11 (535)
// leads on to place 0 (635) of the row above, so the zig-zag runs unbroken from row to row.
constexpr float kSteps[BrightSummitScene::LEVELS_PER_ROW] = {635, 535, 435, 335, 435, 535, 635, 535, 435, 335, 435, 535};
const Color4B kWhite(255, 255, 255, 255);
const Color4B kCaptionOutline(86, 47, 2, 255);

// Division rounded up, which turns a level number into its row: level 12 gives 23 / 12 = 1, level
// 13 gives 24 / 12 = 2. Level 0, meaning no levels, gives row 0.
int ceilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// Asks the manager afresh instead of reading m_FreeLevels, so a popup opens with the state at the
// touch and not that of the last redraw.
bool isFree(int32_t levelId) {
  const std::vector<int32_t> free = BrightSummitManager::getFreeLevelList();
  return std::find(free.begin(), free.end(), levelId) != free.end();
}

int readLevelCount() {
  RefPtr<Dictionary> table = loadConfigTable("Config/LsDataConfig.xml");
  Dictionary* row = configRow(table, 4);
  if (row == nullptr) platform::log("BrightSummitScene: Config/LsDataConfig.xml has no row 4; no levels");
  // A negative count is taken as 0, which computeWindow turns into a table without rows.
  return std::max(0, configInt(row, "data1"));
}
}  // namespace

const char* const BrightSummitScene::kSheet = "Images/Images62.plist";
const char* const BrightSummitScene::kTexture = "Images/Images62.pvr.ccz";

// Shows at most the last 100 levels won, the next level and ten beyond it. With 150 won of 500,
// current is 151, first 51 and last 161. That is rows 5 to 14, ten in all, with 10 levels in the
// lowest (51 to 60) and 5 in the highest (157 to 161).
BrightSummitScene::Window BrightSummitScene::computeWindow(int passed, int levelCount) {
  Window w;
  passed = std::max(0, passed);
  w.current = passed + 1;
  w.last = std::min(passed + 11, std::max(0, levelCount));
  // With up to 100 levels won the path starts at level 1. After that the start climbs one level
  // per win: 101 won gives first = 2.
  w.first = w.current <= 101 ? 1 : passed - 99;
  w.firstRow = ceilDiv(w.first, LEVELS_PER_ROW);
  w.lastRow = ceilDiv(w.last, LEVELS_PER_ROW);
  w.rows = std::max(0, w.lastRow - w.firstRow + 1);
  // No configured levels, or progress far beyond their count, leaves no row to show; both row
  // counts then stay 0.
  if (w.rows == 0) return w;
  w.firstRowCount = w.firstRow * LEVELS_PER_ROW - w.first + 1;
  // A remainder of 0 means a full row, not an empty one: last = 24 gives 12.
  w.lastRowCount = w.last % LEVELS_PER_ROW == 0 ? LEVELS_PER_ROW : w.last % LEVELS_PER_ROW;
  return w;
}

// Table row r is path row firstRow + r, and only the end rows can be cut short. With first 51 and
// last 161, r = 0 gives 51 to 60, r = 1 gives 61 to 72 and r = 9 gives 157 to 161.
void BrightSummitScene::rowLevels(const Window& w, int r, int& from, int& to) {
  if (r == 0) {
    from = w.first;
    to = LEVELS_PER_ROW * w.firstRow;
  } else if (r == w.rows - 1) {
    from = LEVELS_PER_ROW * (w.lastRow - 1) + 1;
    to = from + w.lastRowCount - 1;
  } else {
    from = LEVELS_PER_ROW * (w.firstRow + r - 1) + 1;
    to = from + LEVELS_PER_ROW - 1;
  }
}

// A row is as tall as its share of the picture, less one point, so the pictures of neighbouring
// rows overlap slightly. Only a full last row, with nothing above it, keeps the whole height. At s
// = 1, a first row of 10 levels is 10 / 12 * 1170 - 1 = 974 high.
float BrightSummitScene::rowHeight(const Window& w, int r, float s) {
  const float full = PICTURE_HEIGHT * s;
  if (r == 0) return static_cast<float>(w.firstRowCount) / LEVELS_PER_ROW * full - 1.0f;
  if (r == w.rows - 1) {
    return w.last % LEVELS_PER_ROW != 0 ? static_cast<float>(w.lastRowCount) / LEVELS_PER_ROW * full - 1.0f : full;
  }
  return full - 1.0f;
}

float BrightSummitScene::stepX(int place) { return place >= 0 && place < LEVELS_PER_ROW ? kSteps[place] : 0.0f; }

BrightSummitScene* BrightSummitScene::create() { return platform::createWithInit<BrightSummitScene>(); }

BrightSummitScene::~BrightSummitScene() {
  // The table calls back into this object for its rows, so the link is cut before the scene is
  // gone.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

bool BrightSummitScene::init() {
  if (!SceneBase::init()) return false;
  m_LevelCount = readLevelCount();
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // A screen 1280 high gives (1280 - 110) / 1170 = 1. This is set before the table is created
  // because the row heights depend on it.
  m_Scale = (height - kBottom) / PICTURE_HEIGHT;

  if (Sprite* background = NodeTool::addSprite("imgBrightSummitBg.png", Vec2(0, 0), Vec2(0, kBottom), this)) {
    background->setScaleY(m_Scale);
  }
  m_Table = TableView::create(this, Size(width, height - kBottom));
  if (m_Table != nullptr) {
    m_Table->setDirection(ScrollView::Direction::VERTICAL);
    // Puts index 0 at the bottom, which rowLevels relies on when it gives row 0 the lowest levels.
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    m_Table->setBounceable(false);
    m_Table->setPosition(Vec2(0, kBottom));
    addChild(m_Table);
  }

  const float x = 78.0f;
  // Heights on the left side are measured on the unscaled picture and multiplied by m_Scale, so
  // the controls keep their place against the background whatever the screen height.
  if (ControlButton* help = addButtonThis(nullptr, "imgEquipBg6.png", Size(74.24f, 74.24f),
                                          Vec2(x, kBottom + 1107.0f * m_Scale), HELP_TAG, this)) {
    const Size size = help->getContentSize();
    if (Sprite* icon = NodeTool::addSprite("imgBtnHelper1.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), help)) {
      icon->setScale(0.8f);
    }
  }
  if (Sprite* flame = NodeTool::addSprite("imgFlame.png", Vec2(0.5f, 0.5f), Vec2(x, kBottom + 548.0f * m_Scale), this)) {
    const float below = flame->getPositionY() - flame->getContentSize().height / 2 - 8.0f;
    // If the icon could not be made this label stays null, which refreshFlameNum allows for. The
    // x0 is replaced by the real count at the end of init.
    m_FlameLabel = addLabelThis(2, "圣火令x0", 22, Vec2(0.5f, 1.0f), Vec2(x, below), 0, this);
    if (m_FlameLabel != nullptr) m_FlameLabel->enableOutline(kCaptionOutline, 2);
  }
  addSideButton("imgQMDJ.png", "奇门遁甲", 407.0f, FORMATION_TAG, 98.0f);
  addSideButton("imgRank.png", "排行榜", 269.0f, RANK_TAG, 98.0f);
  addSideButton("imgLog.png", "挑战日志", 126.0f, LOG_TAG, 98.0f);

  m_BottomBar = SceneBottomBar::create(10);
  if (m_BottomBar != nullptr) {
    m_BottomBar->setPosition(Vec2(0, 0));
    addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  }
  refreshFlameNum();
  return true;
}

void BrightSummitScene::addSideButton(const char* icon, const char* caption, float height, int tag, float side) {
  const Vec2 at(78.0f, kBottom + height * m_Scale);
  ControlButton* button = addButtonThis(nullptr, "imgEquipBg6.png", Size(side, side), at, tag, this);
  if (button == nullptr) return;
  const Size size = button->getContentSize();
  NodeTool::addSprite(icon, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), button);
  // The caption is a child of the scene and not of the button, so it is placed in scene
  // coordinates: for a side of 98 its top edge is 49 + 8 = 57 below the button's centre.
  if (Label* label = addLabelThis(2, caption, 22, Vec2(0.5f, 1.0f), Vec2(at.x, at.y - side / 2 - 8.0f), 0, this)) {
    label->enableOutline(kCaptionOutline, 2);
  }
}

Label* BrightSummitScene::addLabelThis(int kind, const std::string& text, float size, const Vec2& anchor, const Vec2& position,
                                       int tag, Node* parent) {
  // Kind 1 is the system font and kind 2 the title font. Another kind makes no label, so the
  // result needs a null check.
  if (kind != 1 && kind != 2) return nullptr;
  Label* label = NodeTool::addLabel(kind == 1 ? NodeTool::kSystemFont : NodeTool::kTitleFont, text, kWhite,
                                    static_cast<int>(size), anchor, position, parent);
  if (label != nullptr) label->setTag(tag);
  return label;
}

// Side buttons and level buttons alike report to onBtnTouch, which tells them apart by tag alone.
ControlButton* BrightSummitScene::addButtonThis(Label* label, const char* frame, const Size& size, const Vec2& position, int tag,
                                                Node* parent) {
  return addLabelButton(label, frame, size, Vec2(0.5f, 0.5f), position, parent, tag, this,
                        [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
}

Node* BrightSummitScene::addScale9(const char* frame, const Rect& insets, const Size& size, int tag, const Vec2& position,
                                   Node* parent) {
  Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) return nullptr;
  // A size with a zero side leaves the frame at its own size, and the insets are then ignored.
  if (size.width != 0 && size.height != 0) {
    sprite->setCapInsets(insets);
    sprite->setContentSize(size);
  }
  sprite->setTag(tag);
  sprite->setPosition(position);
  // Without a parent the sprite is handed back unattached, for the caller to add.
  if (parent != nullptr) parent->addChild(sprite);
  return sprite;
}

void BrightSummitScene::refreshData() {
  m_Window = computeWindow(BrightSummitManager::getMaxLevelHasPassed(), m_LevelCount);
  // The free list changes only with the progress or a free sweep, both of which redraw through here.
  const std::vector<int32_t> free = BrightSummitManager::getFreeLevelList();
  m_FreeLevels = std::unordered_set<int32_t>(free.begin(), free.end());
  // Comes last, because a reload asks for the row count, the heights and the cells, all worked out
  // from the window and the free set above.
  if (m_Table != nullptr) m_Table->reloadData();
}

void BrightSummitScene::refreshFlameNum() {
  if (m_FlameLabel != nullptr) m_FlameLabel->setString("圣火令x" + std::to_string(summit::flameTokens()));
}

Size BrightSummitScene::tableCellSizeForIndex(TableView*, ssize_t idx) {
  return Size(static_cast<float>(GlobalData::ScreenWidth), rowHeight(m_Window, static_cast<int>(idx), m_Scale));
}

TableViewCell* BrightSummitScene::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const int r = static_cast<int>(idx);
  if (r < 0 || r >= m_Window.rows) return cell;

  if (Sprite* background = Sprite::createWithSpriteFrameName("imgBrightSummitBg.png")) {
    background->setScaleY(m_Scale);
    // The lowest row may show just the top part of its picture, so the picture hangs from its top
    // edge and the rest falls below the cell. In the other rows it stands on the cell's bottom
    // edge, and in a cut last row it runs on above the cell.
    if (r == 0) {
      background->setAnchorPoint(Vec2(0, 1));
      background->setPosition(Vec2(0, static_cast<float>(m_Window.firstRowCount) / LEVELS_PER_ROW * PICTURE_HEIGHT * m_Scale));
    } else {
      background->setAnchorPoint(Vec2(0, 0));
      background->setPosition(Vec2(0, 0));
    }
    cell->addChild(background);
  }

  int from = 0;
  int to = 0;
  rowLevels(m_Window, r, from, to);
  // The level at place 0 of the whole path row, even when the shown part begins later. With first
  // = 51 this is 49, so level 51 has place 2 and takes the x of that step, 435.
  const int rowStart = LEVELS_PER_ROW * (m_Window.firstRow + r - 1) + 1;
  for (int v = from; v <= to; ++v) {
    const int32_t id = kSummitLevelIdBase + v;
    const int type = summit::levelType(id);
    const char* frame = nullptr;
    Size size;
    if (type == summit::kNormalLevel) {
      frame = "imgNormalLevel.png";
      size = Size(60, 60);
    } else if (type == summit::kBossLevel) {
      frame = "imgBossLevel.png";
      size = Size(88, 88);
    } else if (type == summit::kChestLevel) {
      frame = "imgChestLevel.png";
      size = Size(95, 95);
    } else {
      break;  // an unknown level ends its row
    }
    const int place = v - rowStart;
    ControlButton* button = addButtonThis(nullptr, frame, size, Vec2(stepX(place), 48.75f + ROW_STEP * place), v + LEVEL_TAG_BASE, cell);
    if (button == nullptr) continue;
    if (type == summit::kNormalLevel) {
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(v), Color4B(255, 213, 119, 255), 16, Vec2(0.5f, 0.5f),
                         Vec2(size.width / 2, 35), button);
    } else {
      button->setScale(m_Scale);
    }
    const float scale = button->getScale();
    if (m_FreeLevels.count(id) != 0) {
      // Above the button, at its natural size whatever the button's scale.
      if (Sprite* mark = NodeTool::addSprite("imgMainBoo.png", Vec2(0.5f, 0.5f), Vec2(size.width - 10, size.height - 10), button)) {
        // The mark inherits the button's scale, and the division cancels it: on a button scaled to
        // 0.8 the mark is set to 1.0 and appears at 0.8.
        mark->setScale(0.8f / scale);
        mark->setLocalZOrder(10);
        mark->setName("free");
      }
    }
    // Levels beyond the next one are only greyed; they keep their touch handler, so their popup
    // can still be opened.
    if (v > m_Window.current) {
      if (Scale9Sprite* back = button->getBackgroundSprite()) back->setState(Scale9Sprite::State::GRAY);
    }
    // With all of 500 levels won, current is 501 while last is 500, so no button carries the
    // swords.
    if (v == m_Window.current && type != summit::kChestLevel) {
      Node* swords = Node::create();
      swords->setPosition(Vec2(size.width / 2, 10));
      swords->setName("swords");
      button->addChild(swords, 5);
      if (Sprite* left = NodeTool::addSprite("worldmap_sword_left.png", Vec2(0.5f, 0.5f), Vec2(0, 0), swords)) {
        // Each pair of moves ends where it began, so endless repetition does not drift. The other
        // sword mirrors this one, and the two part and meet once a second.
        left->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(-15, 0)), MoveBy::create(0.5f, Vec2(15, 0)))));
      }
      if (Sprite* right = NodeTool::addSprite("worldmap_sword_right.png", Vec2(0.5f, 0.5f), Vec2(0, 0), swords)) {
        right->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(15, 0)), MoveBy::create(0.5f, Vec2(-15, 0)))));
      }
    }
  }
  return cell;
}

ControlButton* BrightSummitScene::getLevelButton(int level) const {
  if (m_Table == nullptr) return nullptr;
  for (TableViewCell* cell : m_Table->getCellsUsed()) {
    if (auto* button = dynamic_cast<ControlButton*>(cell->getChildByTag(level + LEVEL_TAG_BASE))) return button;
  }
  return nullptr;
}

void BrightSummitScene::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == HELP_TAG) {
    Switchboard::get().hub.openHelp(14);
  } else if (tag == FORMATION_TAG) {
    if (BrightSummitQMDJUI* formation = BrightSummitQMDJUI::create()) formation->show();
  } else if (tag == RANK_TAG) {
    if (BrightSummitRankUI* rank = BrightSummitRankUI::create()) rank->show();
  } else if (tag == LOG_TAG) {
    if (BrightSummitBattleReportUI* log = BrightSummitBattleReportUI::create()) log->show();
  } else if (tag > LEVEL_TAG_BASE) {
    // Level 51 has tag 151 and so gives id 300051, which must be the id that tableCellAtIndex
    // builds from kSummitLevelIdBase + 51. The fixed tags have to stay below LEVEL_TAG_BASE, or
    // they would clash with the levels.
    openLevel(tag + 299900);
  }
}

void BrightSummitScene::openLevel(int32_t levelId) {
  const int type = summit::levelType(levelId);
  PopUI* popup = nullptr;
  if (type == summit::kNormalLevel || type == summit::kBossLevel) {
    popup = BrightSummitLevelUI::create(levelId, isFree(levelId));
  } else if (type == summit::kChestLevel) {
    popup = BrightSummitChestLevelUI::create(levelId);
  }
  if (popup == nullptr) return;
  popup->show();
  std::weak_ptr<const char> alive = getAliveToken();
  // The popup may close after the scene is gone, so the scene is touched only while its token is
  // alive. Closing without a change costs no redraw.
  popup->m_CloseCallback = [this, alive](bool changed) {
    if (changed && !alive.expired()) refreshData();
  };
}

void BrightSummitScene::onEnter() {
  SceneBase::onEnter();
  // The handler is in place before the request goes out. It does not read the answer: refreshData
  // takes the progress from the manager, which must have stored it by then.
  registerMsgHandle(MessageHandle(ResCustomsInfoMessage::_ID,
                                  [this](Message*) {
                                    if (m_IsRunning) refreshData();
                                  },
                                  kInfoKey));
  m_Info.send(std::make_unique<ReqCustomsInfoMessage>(), AwaitedAnswer().answer(ResCustomsInfoMessage::_ID));
  registerMsgHandle(MessageHandle(ResItemInfoMessage::_ID,
                                  [this](Message* message) {
                                    auto* info = dynamic_cast<ResItemInfoMessage*>(message);
                                    if (!m_IsRunning || info == nullptr || info->item == nullptr) return;
                                    // Item messages can concern other props; only one about the
                                    // flame token alters the label.
                                    if (info->item->configId == summit::kFlameTokenProp) refreshFlameNum();
                                  },
                                  kItemKey));
}

void BrightSummitScene::onEnterTransitionDidFinish() {
  SceneBase::onEnterTransitionDidFinish();
  // The spinner goes on this scene, not on the cross-fade that brings it in.
  m_Info.showSpinner();
}

void BrightSummitScene::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  // These are the keys used in onEnter, so each stay on screen registers its handlers anew and
  // takes them away again.
  removeMsgHandle(kInfoKey);
  removeMsgHandle(kItemKey);
  SceneBase::onExit();
}
