/*
 * Draws the summit store's arts, slots and power, and turns touches into load and unload requests.
 * init builds the fixed frame and one touch listener that is never registered itself; listen
 * clones it onto the learned-art and slot sprites, so the four touch methods share one set of drag
 * fields. onEnter registers the message handlers and asks for the arts, and the answers lead to
 * the refresh methods. A full refresh draws the list before the slots, because the slot pass marks
 * the list's sprites as used. After onExit the listener is gone and refresh does nothing.
 */
#include "events/BrightSummitQMDJUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "events/BrightSummitActorNatureUI.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitQMDJOverview.h"
#include "events/BrightSummitShushuDetailsUI.h"
#include "events/BrightSummitText.h"
#include "events/ShushuSprite.h"
#include "events/UsedShushuSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/SummitMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
const Color3B kGreen(0, 255, 0);
const Color3B kPlain(237, 210, 173);
const Color4B kPanelText(115, 28, 3, 255);
// Tag that a ResSucceedMessage has to carry for onEnter's handler to redraw the list; success
// messages with another tag are ignored there.
constexpr int kPlaceBought = 95;
// Scale of the cell pictures. refreshShushuLearned repeats 0.86 and its half, 0.43, as literals
// when it places labels, so a change here has to be made there too.
constexpr float kCellScale = 0.86f;
// Column centres in steps of 150 around the container's middle at 295.5, which gives x = 70.5,
// 220.5, 370.5 and 520.5.
constexpr float kColumns[4] = {-1.5f, -0.5f, 0.5f, 1.5f};

// Without a current player the level counts as 0, so a slot that opens at level 1 or higher stays
// locked.
int32_t playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

// Gives null for a missing plate, a missing child or a child that is no label, so writePlate can
// be called without checks. Tags 10, 20 and 30 are the name, quality and level labels that init
// puts on a plate.
Label* plateLabel(Node* plate, int tag) { return plate != nullptr ? dynamic_cast<Label*>(plate->getChildByTag(tag)) : nullptr; }
void writePlate(Node* plate, int tag, const std::string& text) {
  if (Label* label = plateLabel(plate, tag)) label->setString(text);
}
}  // namespace

// The result starts out full of NO_LEVEL and is overwritten piece by piece, so short lists need no
// special case: "10;x;30" gives 10, NO_LEVEL, 30, NO_LEVEL. Pieces after the fourth are ignored.
std::array<int32_t, BrightSummitQMDJUI::SLOTS> BrightSummitQMDJUI::parseSlotLevels(const std::string& data1) {
  std::array<int32_t, SLOTS> levels;
  levels.fill(NO_LEVEL);
  const std::vector<std::string> pieces = data1.empty() ? std::vector<std::string>() : Tool::splistStr(data1, ";");
  for (size_t i = 0; i < pieces.size() && i < static_cast<size_t>(SLOTS); ++i) {
    const std::string& piece = pieces[i];
    // Tests just the start of the piece: a digit, or a minus sign followed by a digit. The casts
    // matter because std::isdigit is undefined for a negative char, which bytes above 127 can be.
    const bool number = !piece.empty() && (std::isdigit(static_cast<unsigned char>(piece[0])) != 0 ||
                                           (piece.size() > 1 && piece[0] == '-' && std::isdigit(static_cast<unsigned char>(piece[1])) != 0));
    if (number) levels[i] = configKeyInt(piece);
  }
  return levels;
}

BrightSummitQMDJUI* BrightSummitQMDJUI::create() { return createWithInit<BrightSummitQMDJUI>(); }

// The width is fixed and the height follows the screen. A screen height of 1280 gives 1150, the
// height at which the factor k in init is 1.
Size BrightSummitQMDJUI::getSize() { return Size(672, static_cast<float>(GlobalData::ScreenHeight - 130)); }

Node* BrightSummitQMDJUI::getBackground() {
  const Size size = getSize();
  Node* board = summit::popupBoard("imgPopupBoard2.png", size.width, size.height);
  if (board != nullptr) {
    board->setPosition(Vec2(GlobalData::ScreenWidth / 2.0f, GlobalData::ScreenHeight / 2.0f));
  }
  return board;
}

bool BrightSummitQMDJUI::init() {
  {
    // The row is a plain pointer into the table, so lsData holds the table until the levels have
    // been parsed into m_SlotLevels. A missing row is logged and does not stop the screen from
    // opening.
    RefPtr<Dictionary> lsData = loadConfigTable("Config/LsDataConfig.xml");
    Dictionary* row = configRow(lsData, 5);
    if (row == nullptr) platform::log("BrightSummitQMDJUI: Config/LsDataConfig.xml has no row 5; every slot stays closed");
    m_SlotLevels = parseSlotLevels(configText(row, "data1"));
  }
  if (!PopUI::init()) return false;
  const float W = m_Size.width;
  const float H = m_Size.height;
  // Scales the star ring, the slots and most of the vertical distances: a popup 920 high gives k =
  // 0.8. Text sizes, buttons and nameplates keep their size.
  const float k = H / 1150.0f;
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  Scale9Sprite* main = NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(W - 24, H - 24), Vec2(0.5f, 0.5f), Vec2(W / 2, H / 2), nullptr);
  if (main != nullptr) {
    main->setTag(5);
    addChild(main, true);
  }
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(W / 2, H - 50), nullptr)) {
    addChild(plate, true);
    const Size size = plate->getContentSize();
    NodeTool::addSprite("imgQmdjTitle.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2 + 20), plate);
  }
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(W - 37, H - 42));
    addChild(close, true);
  }
  if (ControlButton* help = createControlButton("imgBtnHelper1.png", nullptr, nullptr, this, handler, Size(57, 55), true, HELP_TAG, 1, 1)) {
    help->setPosition(Vec2(27, H - 42));
    addChild(help, true);
  }
  if (Label* hint = NodeTool::addLabel(NodeTool::kTitleFont, "将下方列表里的奇术图标拖入四个阵法位即可生效，点击名牌可查看详情", Color4B(255, 255, 255, 255), 20,
                                       Vec2(0, 1), Vec2(18, H - 94 * k), nullptr)) {
    hint->setDimensions(206, 0);
    addChild(hint, true);
  }
  if (ControlButton* property = createControlButton("btnViewProperty.png", nullptr, nullptr, this, handler, Size(123, 49), true, PROPERTY_TAG, 1, 1)) {
    property->setAnchorPoint(Vec2(0, 1));
    property->setPosition(Vec2(504, H - 91 * k));
    addChild(property, true);
    m_Power = NodeTool::addLabel(NodeTool::kSystemFont, "0", Color4B(255, 255, 255, 255), 13, Vec2(1, 0.5f), Vec2(66, 25), property);
    if (m_Power != nullptr) m_Power->setHorizontalAlignment(TextHAlignment::RIGHT);
  }
  // Height of the ring's centre, from which the slots are placed: H = 1150 gives 752.
  const float S = H - 398 * k;
  if (Sprite* stars = NodeTool::addSprite("imgStars.png", Vec2(0.5f, 0.5f), Vec2(W / 2, S), nullptr)) {
    stars->setScale(k);
    addChild(stars, true);
  }
  if (Sprite* inner = NodeTool::addSprite("imgStarsInner.png", Vec2(0.5f, 0.5f), Vec2(W / 2, S), nullptr)) {
    inner->setScale(k);
    inner->runAction(RepeatForever::create(RotateBy::create(4.0f, -360.0f)));
    addChild(inner, true);
  }
  // Index order is bottom, right, top, left. The same index selects the opening level, holder,
  // nameplate, glows and tags, and the store's grids are matched to it by position, so reordering
  // these points moves the slots' contents. Each point is the top middle of a nameplate; the
  // holder's centre lies 27 * k above it.
  const Vec2 centres[SLOTS] = {Vec2(W / 2, S - 275 * k), Vec2(W / 2 + 245 * k, S - 27 * k), Vec2(W / 2, S + 225 * k),
                               Vec2(W / 2 - 245 * k, S - 27 * k)};
  for (int i = 0; i < SLOTS; ++i) {
    const Vec2 p = centres[i];
    const Vec2 holderAt = p + Vec2(0, 27 * k);
    Node* holder = NodeTool::addNode(Size(87, 84), Vec2(0.5f, 0.5f), holderAt, nullptr);
    holder->setScale(k);
    holder->setTag(HOLDER_TAG_BASE + i);
    // Lets setColor on the holder tint its children too; onTouchMoved relies on this to show the
    // drop target in green.
    holder->setCascadeColorEnabled(true);
    addChild(holder, true);
    m_Holders[static_cast<size_t>(i)] = holder;
    if (Scale9Sprite* plate = NodeTool::addScale9Sprite("imgBg56.png", Rect::ZERO, Size(141, 66), Vec2(0.5f, 1), p, nullptr)) {
      addChild(plate, true);
      m_Nameplates[static_cast<size_t>(i)] = plate;
      const Color4B white(255, 255, 255, 255);
      if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, "", white, 14, Vec2(0.5f, 1), Vec2(70.5f, 42), plate)) name->setTag(10);
      if (Label* quality = NodeTool::addLabel(NodeTool::kSystemFont, "", white, 14, Vec2(0, 0), Vec2(13, 10), plate)) quality->setTag(20);
      if (Label* level = NodeTool::addLabel(NodeTool::kSystemFont, "", white, 14, Vec2(1, 0), Vec2(128, 10), plate)) level->setTag(30);
    }
    // An unseen button over the nameplate takes the press, while the plate below it does the
    // drawing. Its tag carries the slot index, which onBtnTouch takes out again to open the
    // details.
    if (ControlButton* button = NodeTool::addBtn(nullptr, "imgBg56.png", Size(141, 66), Vec2(0.5f, 1), p, nullptr)) {
      button->setTag(NAMEPLATE_TAG_BASE + i);
      if (Scale9Sprite* back = button->getBackgroundSprite()) back->setOpacity(0);
      button->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
      addChild(button, true);
    }
    // Glow 0 sits at the holder's upper edge, glow 1 at its left and glow 2 at its right; the
    // table in refreshBattleShushuGrids uses this order.
    const Vec2 glowAt[3] = {holderAt + Vec2(0, 42 * k), holderAt - Vec2(43.5f * k, 0), holderAt + Vec2(43.5f * k, 0)};
    const char* glowFrames[3] = {"FadeLight1.png", "FadeLight2.png", "FadeLight3.png"};
    for (int g = 0; g < 3; ++g) {
      Sprite* glow = NodeTool::addSprite(glowFrames[g], Vec2(0.5f, 0.5f), glowAt[g], nullptr);
      if (glow == nullptr) continue;
      // The glows start hidden and keep turning from here on; the slot refresh just switches their
      // visibility. They are children of the screen, not of the holder, so emptying a holder does
      // not remove them.
      glow->setVisible(false);
      glow->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
      addChild(glow, true);
      m_Glows[static_cast<size_t>(i)][static_cast<size_t>(g)] = glow;
    }
  }
  if (ControlButton* overview = createControlButton("imgQMGY.png", nullptr, nullptr, this, handler, Size(91, 34), true, OVERVIEW_TAG, 1, 1)) {
    overview->setAnchorPoint(Vec2(0, 1));
    overview->setPosition(Vec2(533, H - 674 * k));
    addChild(overview, true);
  }
  // The panel's height follows the lowest slot. With H = 1150 that slot's point is at 752 - 275 =
  // 477, so L is 404 and the list's view is 404 - 76 = 328 high. The floor of 100 keeps a view of
  // 24 on very low screens.
  const float L = std::max(100.0f, centres[0].y - 73.0f);
  Node* panelParent = main;
  // Both positions give the same height on screen: main is centred and 24 shorter than the popup,
  // so its lower edge is at 12, and 6 above that is the 18 used when the popup itself is the
  // parent.
  const Vec2 panelAt = main != nullptr ? Vec2(main->getContentSize().width / 2, 6) : Vec2(W / 2, 18);
  if (Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(633, L), Vec2(0.5f, 0), panelAt, panelParent)) {
    if (panelParent == nullptr) addChild(panel, true);
    NodeTool::addLabel(NodeTool::kTitleFont, "上下滑动以查看更多", kPanelText, 20, Vec2(0, 1), Vec2(32, L - 10), panel);
    if (ControlButton* add = createControlButton("btnQmdjAdd.png", nullptr, nullptr, this, handler, Size(42, 42), true, ADD_TAG, 1, 1)) {
      add->setPosition(Vec2(405, L - 30));
      panel->addChild(add);
      // The count is placed after the measured width of its caption, so another font or caption
      // text moves it along without new numbers.
      const float right = 405 + add->getContentSize().width / 2;
      if (Label* caption = NodeTool::addLabel(NodeTool::kSystemFont, "容量：", kPanelText, 20, Vec2(0, 1), Vec2(right + 12, L - 15), panel)) {
        m_Capacity = NodeTool::addLabel(NodeTool::kSystemFont, "", kPanelText, 20, Vec2(0, 1),
                                        Vec2(right + 12 + caption->getContentSize().width + 12, L - 15), panel);
      }
    }
    Layer* container = Layer::create();
    container->setContentSize(Size(591, L - 76));
    m_List = ScrollView::create(Size(591, L - 76), container);
    if (m_List != nullptr) {
      m_List->setDirection(ScrollView::Direction::VERTICAL);
      m_List->setTouchEnabled(true);
      m_List->setPosition(Vec2(21, 10));
      panel->addChild(m_List);
    }
  }

  // Serves as the pattern that listen clones, and its presence also tells refresh that the screen
  // is built and has not left. Swallowing keeps a touch that onTouchBegan accepts from the
  // listeners behind; a touch it refuses goes on to them.
  m_Listener = EventListenerTouchOneByOne::create();
  m_Listener->setSwallowTouches(true);
  m_Listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  m_Listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  m_Listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
  return true;
}

// An event listener can be registered just once, hence a clone for each sprite. Scene-graph
// priority binds the clone to its sprite, so it goes when the sprite is removed and the rebuilds
// need not unregister anything.
void BrightSummitQMDJUI::listen(Node* sprite) {
  if (m_Listener == nullptr || sprite == nullptr) return;
  sprite->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener->clone(), sprite);
}

// The key is the sid of one learned art, not its artId, which selects the base data such as the
// name.
ShushuSprite* BrightSummitQMDJUI::getLearnedSprite(int64_t sid) const {
  const auto found = m_LearnedSprites.find(sid);
  return found != m_LearnedSprites.end() ? found->second : nullptr;
}

// Checks against the vector's real size, since it is empty until the first slot refresh.
UsedShushuSprite* BrightSummitQMDJUI::getSlotSprite(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_SlotSprites.size() ? m_SlotSprites[static_cast<size_t>(i)] : nullptr;
}

Sprite* BrightSummitQMDJUI::getGlow(int i, int k) const {
  if (i < 0 || i >= SLOTS || k < 0 || k >= 3) return nullptr;
  return m_Glows[static_cast<size_t>(i)][static_cast<size_t>(k)];
}

// The order matters: the first call makes new learned sprites, and the second sets m_IsUsed on
// those whose art is in a slot. The listener test covers calls before init and after onExit, when
// new sprites could not be given touch handling.
void BrightSummitQMDJUI::refresh() {
  if (m_Listener == nullptr) return;
  refreshShushuLearned();
  refreshBattleShushuGrids();
  refreshPower();
}

// Rebuilds the empty cells and sizes the container to them; refreshShushuLearned then fills them.
// The container's labels go as well, as they are its direct children.
void BrightSummitQMDJUI::updateLearnedSpace() {
  if (m_List == nullptr) return;
  Node* container = m_List->getContainer();
  m_LearnedSprites.clear();  // the sprites go with their cells
  container->removeAllChildren();
  m_Cells.clear();
  const int64_t arts = static_cast<int64_t>(BrightSummitManager::getShushuInfos(nullptr).size());
  const int64_t space = BrightSummitManager::getLearnSpace();
  // Takes the larger count, so arts beyond the learning space still get a cell. With 5 arts and a
  // space of 10, n is 10, which makes (10 + 3) / 4 = 3 rows and a height of 145 * 3 - 10 = 425.
  // With n = 0 there are no rows and the height is held at 0.
  const int64_t n = arts > space ? arts : space;
  const int64_t rows = n < 1 ? 0 : (n + 3) / 4;
  const float height = std::max(0.0f, 145.0f * static_cast<float>(rows) - 10.0f);
  container->setContentSize(Size(591, height));
  for (int64_t r = 0; r < rows; ++r) {
    // Upper edge of the row, counted down from the top: three rows lie at 420, 275 and 130.
    const float y = 145.0f * static_cast<float>(rows) - 15.0f - 145.0f * static_cast<float>(r);
    for (int c = 0; c < 4; ++c) {
      const int64_t index = 4 * r + c;
      if (index >= n) break;
      Sprite* cell = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 1), Vec2(295.5f + 150.0f * kColumns[c], y), container);
      if (cell == nullptr) continue;
      cell->setScale(kCellScale);
      cell->setTag(CELL_TAG_BASE + static_cast<int>(index));
      m_Cells.push_back(cell);
    }
  }
  // Lines up the top of the content with the top of the view: a view of 328 and a content of 425
  // give -97. Content shorter than the view gives a positive offset and still hangs from the top.
  // Every rebuild therefore returns the list to its first row.
  m_List->setContentOffset(Vec2(0, m_List->getViewSize().height - height));
}

// Rebuilds the cells first and then puts the arts into them in store order, so the first art lands
// in the upper left cell. The count reads like "5 / 10": learned arts, then places.
void BrightSummitQMDJUI::refreshShushuLearned() {
  updateLearnedSpace();
  const std::vector<ZhenFaSimple*> arts = BrightSummitManager::getShushuInfos(nullptr);
  if (m_Capacity != nullptr) {
    m_Capacity->setString(std::to_string(arts.size()) + " / " + std::to_string(BrightSummitManager::getLearnSpace()));
  }
  m_LearnedSprites.clear();
  if (m_List == nullptr) return;
  Node* container = m_List->getContainer();
  for (size_t i = 0; i < arts.size() && i < m_Cells.size(); ++i) {
    ZhenFaSimple* art = arts[i];
    Sprite* cell = m_Cells[i];
    const Size size = cell->getContentSize();
    ShushuSprite* sprite = ShushuSprite::create(art);
    if (sprite == nullptr) continue;
    // Divides the cell's own scale out again: 1.2 / 0.86 is about 1.395 inside the cell, which
    // leaves 1.2 as seen from the container.
    sprite->setScale(1.2f / cell->getScale());
    sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    cell->addChild(sprite);
    listen(sprite);
    m_LearnedSprites[art->sid] = sprite;
    // The three labels go into the container rather than the cell, so the cell's scale does not
    // shrink their text. The point (x, y) is the cell's upper middle, and the cell's size has to
    // be multiplied by the scale by hand: 0.43 is half of 0.86.
    const float x = cell->getPositionX();
    const float y = cell->getPositionY();
    if (Label* quality = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(art->quality), Color4B(42, 255, 0, 255), 12, Vec2(0, 1),
                                            Vec2(x - 40, y - 8), container)) {
      quality->enableOutline(Color4B(19, 42, 0, 255), 1);
    }
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(art->level) + "级", Color4B(255, 255, 255, 255), 14, Vec2(1, 0),
                       Vec2(x + 0.43f * size.width - 9, y - 0.86f * size.height + 8), container);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(BrightSummitManager::getShushuBaseData(art->artId), "name"), Color4B(88, 49, 31, 255), 14,
                       Vec2(0.5f, 0.5f), Vec2(x, y - 0.86f * size.height - 14), container);
  }
}

// Works in two passes: it first makes all slots anew as locked or empty, then writes the store's
// grids over them. It can run without a list refresh, so it starts by clearing the used marks; an
// art that has left its slot can then be dragged again.
void BrightSummitQMDJUI::refreshBattleShushuGrids() {
  for (const auto& entry : m_LearnedSprites) entry.second->m_IsUsed = false;
  m_SlotSprites.clear();
  m_PressedSlot = nullptr;  // the slot sprites are made anew
  const int32_t level = playerLevel();
  for (int i = 0; i < SLOTS; ++i) {
    Node* holder = m_Holders[static_cast<size_t>(i)];
    Node* plate = m_Nameplates[static_cast<size_t>(i)];
    if (holder == nullptr) continue;
    holder->removeAllChildren();
    const int32_t opens = m_SlotLevels[static_cast<size_t>(i)];
    // NO_LEVEL needs its own test: it is -1, so the level comparison alone would open the slot for
    // everyone.
    const bool open = opens != NO_LEVEL && level >= opens;
    const Vec2 centre(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    if (!open) {
      NodeTool::addSprite("starLock.png", Vec2(0.5f, 0.5f), centre, holder);
      // A closed slot shows the level that opens it; a slot without a listed level shows an empty
      // name.
      writePlate(plate, 10, opens != NO_LEVEL ? std::to_string(opens) + "级开启" : std::string());
    } else {
      writePlate(plate, 10, "未放置");
    }
    writePlate(plate, 20, "");
    writePlate(plate, 30, "");
    m_OpenSlots[static_cast<size_t>(i)] = open;
    // Locked slots get a sprite too, so that a position in m_SlotSprites still means the slot
    // index. The lock is enforced through m_OpenSlots when an art is dragged over the slot.
    UsedShushuSprite* slot = UsedShushuSprite::create(0, 0);
    if (slot == nullptr) continue;
    slot->setPosition(centre);
    holder->addChild(slot);
    listen(slot);
    slot->setNameBar(plate);
    m_SlotSprites.push_back(slot);
  }
  const std::vector<ZhenFaGridInfo*> grids = BrightSummitManager::getShushuGrids(nullptr);
  // The grid at position j belongs to slot j. Its gridId is kept on the slot sprite, where the
  // load and unload requests and openDetails read it.
  for (size_t j = 0; j < grids.size() && j < m_SlotSprites.size(); ++j) {
    const ZhenFaGridInfo* grid = grids[j];
    UsedShushuSprite* slot = m_SlotSprites[j];
    slot->setGridId(grid->gridId);
    const auto& glows = m_Glows[j];
    // An artSid of 0 means an empty grid. The first pass has already written the empty nameplate,
    // but the glows outlive the holder's children and have to be hidden here.
    if (grid->artSid == 0) {
      for (Sprite* glow : glows) {
        if (glow != nullptr) glow->setVisible(false);
      }
      continue;
    }
    const ZhenFaSimple* art = BrightSummitManager::getShushuInfo(grid->artSid);
    if (art == nullptr) continue;
    Node* plate = m_Nameplates[j];
    writePlate(plate, 10, configText(BrightSummitManager::getShushuBaseData(art->artId), "name"));
    writePlate(plate, 20, std::to_string(art->quality));
    writePlate(plate, 30, std::to_string(art->level) + "级");
    // Selects a row of the table: 0 shows no glow, 1 the upper one, 2 the left and right ones, 3
    // all three. The range test keeps the value inside the table.
    const int glow = art->flag;
    if (glow >= 0 && glow <= 3) {
      const bool shown[4][3] = {{false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
      for (size_t g = 0; g < 3; ++g) {
        if (glows[g] != nullptr) glows[g]->setVisible(shown[glow][g]);
      }
    }
    // The slot sprite is given the artId, not the sid. The code here reads it back just as zero or
    // not zero, for empty or filled; the art itself is found through the grid's artSid.
    slot->setShushuSid(art->artId);
    // A used art gives no drag copy in onTouchBegan, though a tap on it still opens its details.
    if (ShushuSprite* learned = getLearnedSprite(art->sid)) learned->m_IsUsed = true;
  }
}

void BrightSummitQMDJUI::refreshPower() {
  if (m_Power != nullptr) m_Power->setString(std::to_string(BrightSummitManager::getAttributerPower()));
}

// The callback may run long after the press, so self keeps the object alive until then and
// m_OnScreen tells whether there is still a screen to redraw. The prompt's bool is not looked at.
void BrightSummitQMDJUI::OnExpandLearnedSpace() {
  RefPtr<BrightSummitQMDJUI> self(this);
  Switchboard::get().social.openPrompt(FriendPromptArgs(21), [self](bool) {
    if (self->m_OnScreen) self->refreshShushuLearned();
  });
}

// The press just asks; the sheet is made when the answer arrives. The handler is registered before
// the request goes out, so the answer finds it in place.
void BrightSummitQMDJUI::showAttributeSheet() {
  registerMsgHandle(MessageHandle(
      ResZhenFaAllPropertyMessage::_ID,
      [](Message*) {
        if (BrightSummitActorNatureUI* sheet = BrightSummitActorNatureUI::create("btnEquipBtnBg.png", 670, 1070)) sheet->show();
      },
      uniqueKey("BrightSummitQMDJUI.property"), true));
  m_SheetAsk.send(std::make_unique<ReqZhenFaAllPropertyMessage>(), AwaitedAnswer().answer(ResZhenFaAllPropertyMessage::_ID));
}

// Goes from slot to grid to artSid to the learned sprite, whose record the details popup shows. An
// empty grid or a missing link ends the call quietly, so pressing the nameplate of an empty slot
// opens nothing.
void BrightSummitQMDJUI::openDetails(int i) {
  UsedShushuSprite* slot = getSlotSprite(i);
  if (slot == nullptr) return;
  const ZhenFaGridInfo* grid = BrightSummitManager::getShushuGrid(static_cast<int64_t>(slot->getGridId()));
  if (grid == nullptr || grid->artSid <= 0) return;
  ShushuSprite* learned = getLearnedSprite(grid->artSid);
  ZhenFaSimple* art = learned != nullptr ? learned->getShushuInfo() : nullptr;
  if (art == nullptr) return;
  if (BrightSummitShushuDetailsUI* details = BrightSummitShushuDetailsUI::create(art)) details->show();
}

void BrightSummitQMDJUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  switch (tag) {
    case ADD_TAG: OnExpandLearnedSpace(); break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(15);
      break;
    case CLOSE_TAG: closeLayer(); break;
    case PROPERTY_TAG: showAttributeSheet(); break;
    case OVERVIEW_TAG:
      if (BrightSummitQMDJOverview* overview = BrightSummitQMDJOverview::create()) overview->show();
      break;
    default:
      // Nameplate tags run from 100 to 103, so tag 102 opens the art in slot 2. Other tags do
      // nothing beyond the sound.
      if (tag >= NAMEPLATE_TAG_BASE && tag < NAMEPLATE_TAG_BASE + SLOTS) openDetails(tag - NAMEPLATE_TAG_BASE);
      break;
  }
}

// Runs for the sprite a listener clone is bound to, which is the event's current target. Returning
// false offers the touch to the next listener; returning true claims its moves and its end for
// this sprite.
bool BrightSummitQMDJUI::onTouchBegan(Touch* touch, Event* event) {
  if (!isVisible() || touch == nullptr || event == nullptr) return false;
  Node* target = event->getCurrentTarget();
  if (target == nullptr) return false;
  m_IsTap = false;
  m_Moved = Vec2(0, 0);
  // The drag copy starts 20 above the finger, so that the finger does not hide it. The hit test
  // below uses the real touch point.
  m_Start = touch->getLocation() + Vec2(0, 20);
  m_Current = m_Start;
  const Vec2 local = target->convertToNodeSpace(touch->getLocation());
  // The hit area is a circle of 46 around the sprite's origin, in the sprite's own coordinates:
  // (30, 30) is about 42.4 away and hits, (40, 30) is 50 away and misses.
  if (std::hypot(local.x, local.y) >= HIT_RADIUS) return false;
  m_IsTap = true;
  auto* learned = dynamic_cast<ShushuSprite*>(target);
  // The test on m_DragCopy stops a second finger from starting another drag while one is under
  // way.
  if (m_DragCopy == nullptr && learned != nullptr && !learned->m_IsUsed) {
    ShushuSprite* copy = ShushuSprite::createDrag(learned);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (copy != nullptr && scene != nullptr) {
      copy->setPosition(m_Start);
      // On the scene with a high order, the copy is drawn above the popup and is not cut off at
      // the list's edge. It also means that the copy does not go when the popup does, so onExit
      // removes it.
      scene->addChild(copy, 9999);
      m_DragCopy = copy;
    }
  }
  auto* slot = dynamic_cast<UsedShushuSprite*>(target);
  // Just remembers a filled slot; the unload is sent when the touch ends, and a cancelled touch
  // sends none.
  if (m_PressedSlot == nullptr && slot != nullptr && slot->getShushuSid() != 0) m_PressedSlot = slot;
  return true;
}

void BrightSummitQMDJUI::onTouchMoved(Touch* touch, Event*) {
  if (touch == nullptr) return;
  m_Current = touch->getLocation();
  m_Moved = m_Moved + touch->getDelta();
  // Measures the net distance from the start, not the length of the path: a total of (6, 7) is
  // about 9.2 and still a tap, while (6, 8) is exactly 10 and a drag.
  m_IsTap = std::hypot(m_Moved.x, m_Moved.y) < TAP_DISTANCE;
  if (m_DragCopy == nullptr || m_IsTap) return;
  m_DragCopy->setPosition(m_DragCopy->getPosition() + touch->getDelta());
  // The target is found afresh on each drag move, so leaving a slot's circle also gives up the
  // drop.
  m_Target = -1;
  const Vec2 copyAt = m_DragCopy->getParent() != nullptr ? m_DragCopy->getParent()->convertToWorldSpace(m_DragCopy->getPosition())
                                                         : m_DragCopy->getPosition();
  for (int i = 0; i < SLOTS; ++i) {
    UsedShushuSprite* slot = getSlotSprite(i);
    Node* holder = getHolder(i);
    if (slot == nullptr || holder == nullptr) continue;
    // The copy and the slots have different parents, so their positions can be compared only in
    // world coordinates.
    const Vec2 slotAt = slot->getParent()->convertToWorldSpace(slot->getPosition());
    // At k = 1 neighbouring slots lie about 350 apart, so circles of 70 do not overlap and at most
    // one slot matches. The loop still visits all four, so that a slot just left gets its plain
    // colour back.
    if (slotAt.distance(copyAt) < DROP_RADIUS && isSlotOpen(i)) {
      holder->setColor(kGreen);
      m_Target = i;
    } else {
      holder->setColor(kPlain);
    }
  }
}

// Sends a load for a drag that ended over an open slot, or opens the details for a tap on a
// learned art. The drag is then cleared in both cases, and a pressed slot is unloaded.
void BrightSummitQMDJUI::onTouchEnded(Touch*, Event* event) {
  if (!m_IsTap) {
    if (m_DragCopy != nullptr && m_Target >= 0) {
      if (Node* holder = getHolder(m_Target)) holder->setColor(kPlain);
      UsedShushuSprite* slot = getSlotSprite(m_Target);
      if (slot != nullptr) {
        // Nothing is drawn here: the slot changes when the answer comes and its handler redraws
        // from the store. Either of the two messages counts as the answer.
        auto request = std::make_unique<ReqLoadZhenFaMessage>();
        request->gridId = slot->getGridId();
        request->artSid = m_DragCopy->getInfoSid();
        m_Load.send(std::move(request),
                    AwaitedAnswer().answer(ResZhenFaGridUpMessage::_ID).answer(ResChangeZhenFaListMessage::_ID));
      }
    }
  } else if (auto* learned = dynamic_cast<ShushuSprite*>(event != nullptr ? event->getCurrentTarget() : nullptr)) {
    if (ZhenFaSimple* art = learned->getShushuInfo()) {
      if (BrightSummitShushuDetailsUI* details = BrightSummitShushuDetailsUI::create(art)) details->show();
    }
  }
  m_Target = -1;
  // Comes after the request has taken the art's sid from the copy.
  if (m_DragCopy != nullptr) {
    m_DragCopy->stopDrag();
    m_DragCopy = nullptr;
  }
  // Does not look at m_IsTap, so a filled slot is unloaded by a tap and by a longer move alike.
  // Setting the sid to 0 before sending makes the slot count as empty at once, so another touch
  // before the redraw sends no second request.
  if (m_PressedSlot != nullptr && m_PressedSlot->getShushuSid() != 0) {
    m_PressedSlot->setShushuSid(0);
    auto request = std::make_unique<ReqUnloadZhenFaMessage>();
    request->gridId = m_PressedSlot->getGridId();
    PendingRequest::sendWithoutWait(std::move(request));
  }
  m_PressedSlot = nullptr;
}

// getHolder gives null for a target of -1, so a cancel away from the slots repaints nothing. The
// pressed slot is forgotten without the unload that onTouchEnded would send.
void BrightSummitQMDJUI::onTouchCancelled(Touch*, Event*) {
  // The touched sprite went (a list rebuild) or the touch was taken away: the drag ends where it
  // is, loading and unloading nothing.
  if (Node* holder = getHolder(m_Target)) holder->setColor(kPlain);
  m_Target = -1;
  m_IsTap = false;
  if (m_DragCopy != nullptr) {
    m_DragCopy->stopDrag();
    m_DragCopy = nullptr;
  }
  m_PressedSlot = nullptr;
}

void BrightSummitQMDJUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResAllZhenFaMessage::_ID,
                                  [this](Message*) {
                                    if (m_OnScreen) refresh();
                                  },
                                  uniqueKey("onAllShushuMessage")));
  // A grid change leaves the learned list as it is, so the slots alone are redrawn and the list
  // keeps its scroll position.
  registerMsgHandle(MessageHandle(ResZhenFaGridUpMessage::_ID,
                                  [this](Message*) {
                                    if (m_OnScreen) refreshBattleShushuGrids();
                                  },
                                  uniqueKey("onGridUpMessage")));
  registerMsgHandle(MessageHandle(ResChangeZhenFaListMessage::_ID,
                                  [this](Message*) {
                                    if (m_OnScreen) refresh();
                                  },
                                  uniqueKey("onChangeZhenFaListMessage")));
  // Needs no m_OnScreen test, as refreshPower just writes a label and makes no sprites. The delete
  // handler below is covered by the listener test inside refresh.
  registerMsgHandle(MessageHandle(ResZhenFaForceMessage::_ID, [this](Message*) { refreshPower(); }, uniqueKey("onZhenFaForceMessage")));
  registerMsgHandle(MessageHandle(ResDeleteZhenFaMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("onDelZhenFaMessage")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID,
                                  [this](Message* message) {
                                    auto* success = dynamic_cast<ResSucceedMessage*>(message);
                                    if (success != nullptr && success->tag == kPlaceBought && m_OnScreen) refreshShushuLearned();
                                  },
                                  uniqueKey("addQMDJSpaceSucMessage")));
  // Set after the handlers are registered; until then the handlers that test it leave the screen
  // as it is.
  m_OnScreen = true;
  // Asked once its handlers listen.
  m_ListAsk.send(std::make_unique<ReqAllZhenFaMessage>(), AwaitedAnswer().answer(ResAllZhenFaMessage::_ID));
}

// Clears the flag first, so that a late prompt callback finds the screen gone. The listener is
// made only in init, so once it is dropped here, refresh stays without effect on this object.
void BrightSummitQMDJUI::onExit() {
  m_OnScreen = false;
  if (m_DragCopy != nullptr) {
    m_DragCopy->removeFromParent();
    m_DragCopy = nullptr;
  }
  m_PressedSlot = nullptr;
  m_LearnedSprites.clear();
  m_Listener = nullptr;
  PopUI::onExit();
}
