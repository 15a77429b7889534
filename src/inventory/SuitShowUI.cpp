/*
 * Shows the suits of one level as stacked boxes and lets two arrows walk through pages and levels.
 * The state is m_Level and m_Page; refresh() derives the suit list, the page count, the title and
 * the boxes from them. init() picks the starting level from the player, creates the holder and
 * draws once, and after that onBtnTouch() changes the level or page and calls refresh() again.
 * Leaving the popup drops the sheet's texture from the cache.
 */
#include "inventory/SuitShowUI.h"

#include <string>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kTitle(255, 243, 202, 255);
const Color4B kHeading(255, 248, 226, 255);
const Color4B kHeadingOutline(89, 49, 31, 255);
const Color4B kPart(104, 63, 33, 255);
const Color4B kBonus(32, 164, 32, 255);
const char* const kSheet = "Images/Images20.plist";
const char* const kTexture = "Images/Images20.pvr.ccz";

// Parts are keyed by suit number times 100 plus the part's place, 1 to 5: part 3 of suit 1001 is
// row 100103.
Dictionary* part(int suit, int k) { return EquipManager::getSuitBaseData(suit * 100 + k); }

}  // namespace

SuitShowUI* SuitShowUI::create() { return platform::createWithInit<SuitShowUI>(); }

Node* SuitShowUI::getBackground() { return NodeTool::createCentredPopupBoard(); }

Node* SuitShowUI::getTitle() { return Sprite::createWithSpriteFrameName("taozhuangtujiantitle.png"); }

// Integer division drops the remainder, so level 47 gives 45; level 28 gives 25, which is then
// raised to 30.
int SuitShowUI::startLevel(int playerLevel) {
  const int level = playerLevel / 5 * 5;
  return level < LOWEST_LEVEL ? LOWEST_LEVEL : level;
}

bool SuitShowUI::init() {
  // The sheet is registered ahead of PopUI::init(), so its frames can already be found by name
  // while the base class sets up the popup and when the sprites below are made.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  const float cx = size.width / 2.0f;
  NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(610, 850), Vec2(0.5f, 0.5f), Vec2(cx, 450), board);
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 0.5f), Vec2(cx, 865), board)) bar->setScale(0.9f);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* back = createControlButton("btnNextNew.png", nullptr, nullptr, this, handler, Size(0, 0), true, BACK_TAG, 1, 1)) {
    back->setRotation(180.0f);
    back->setPosition(Vec2(cx - 235.0f, 870));
    board->addChild(back);
  }
  if (ControlButton* forward = createControlButton("btnNextNew.png", nullptr, nullptr, this, handler, Size(0, 0), true, FORWARD_TAG, 1, 1)) {
    forward->setPosition(Vec2(cx + 235.0f, 870));
    board->addChild(forward);
  }
  Node* plate = NodeTool::addScale9Sprite("imgBg28.png", Rect(20, 20, 1, 1), Size(282, 56), Vec2(0.5f, 0.5f), Vec2(cx, 870), board);
  // The plain node has the plate's size and place, so the title at (141, 28), the middle of 282 by
  // 56, stays centred even without the picture.
  if (plate == nullptr) plate = NodeTool::addNode(Size(282, 56), Vec2(0.5f, 0.5f), Vec2(cx, 870), board);
  m_TitleLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", kTitle, 34, Vec2(0.5f, 0.5f), Vec2(141, 28), plate);
  if (m_TitleLabel != nullptr) m_TitleLabel->setTag(TITLE_TAG);
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  m_Level = startLevel(player != nullptr ? player->level : 0);
  // The holder must exist before refresh(), which draws no boxes without it. It contains nothing
  // but suit boxes, so refresh() can empty it without touching the arrows or the title.
  m_Holder = NodeTool::addNode(Size(0, 0), Vec2(0, 0), Vec2(0, 0), board);
  refresh();
  return true;
}

void SuitShowUI::refresh() {
  m_Suits.clear();
  for (int suit = FIRST_SUIT; suit <= LAST_SUIT; ++suit) {
    // One part of the right level is enough to list a suit; stopping at the first match keeps a
    // suit with several such parts from appearing more than once.
    for (int k = 1; k <= 5; ++k) {
      Dictionary* row = part(suit, k);
      if (row != nullptr && configInt(row, "level") == m_Level) {
        m_Suits.push_back(suit);
        break;
      }
    }
  }
  const int count = static_cast<int>(m_Suits.size());
  // Rounds up: 7 suits make 3 pages and 6 make 2. A level without suits has 0 pages, and its title
  // then carries no page number.
  m_PageCount = count / PER_PAGE + (count % PER_PAGE != 0 ? 1 : 0);
  if (m_TitleLabel != nullptr) {
    m_TitleLabel->setString(m_PageCount < 2 ? std::to_string(m_Level) + "级套装"
                                            : std::to_string(m_Level) + "级套装(" + std::to_string(m_Page) + ")");
  }
  if (m_Holder == nullptr) return;
  m_Holder->removeAllChildren();
  // Page 2 covers indices 3 to 5, cut short at the end of the list. The boxes of a page sit at
  // heights 680, 420 and 160, from i % PER_PAGE.
  for (int i = (m_Page - 1) * PER_PAGE; i < m_Page * PER_PAGE && i < count; ++i) {
    if (Node* box = addSuitShow(m_Suits[static_cast<size_t>(i)])) box->setPosition(Vec2(345, 680.0f - static_cast<float>(i % PER_PAGE) * 260.0f));
  }
}

// Adds the box to the holder at (0, 0) and returns it for the caller to position; null means there
// is no holder yet.
Node* SuitShowUI::addSuitShow(int suit) {
  if (m_Holder == nullptr) return nullptr;
  const Size boxSize(600, 250);
  Node* box = NodeTool::addNode(boxSize, Vec2(0.5f, 0.5f), Vec2(0, 0), m_Holder);
  Node* back = NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), boxSize, Vec2(0.5f, 0.5f), Vec2(boxSize.width / 2.0f, boxSize.height / 2.0f), box);
  if (back == nullptr) back = NodeTool::addNode(boxSize, Vec2(0, 0), Vec2(0, 0), box);
  // A suit without a first part takes its heading from the first part it has.
  Dictionary* first = nullptr;
  for (int k = 1; k <= 5 && first == nullptr; ++k) first = part(suit, k);
  const std::string name = configText(first, "name");
  if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, name + "  " + name + "效果", kHeading, 30, Vec2(0.5f, 0.5f),
                                          Vec2(boxSize.width / 2.0f - 100.0f, boxSize.height / 2.0f + 100.0f), box)) {
    heading->enableOutline(kHeadingOutline, 2);
  }
  for (int k = 1; k <= 5; ++k) {
    Dictionary* row = part(suit, k);
    if (row == nullptr) continue;
    // Part 1 sits at height 160 and part 5 at 20. The height depends on k, so a missing part
    // leaves a gap and the others keep their lines.
    const float y = 195.0f - 35.0f * static_cast<float>(k);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name") + "·" + configText(row, "partname"), kPart, 22, Vec2(0, 0), Vec2(20, y), back);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "describe"), kBonus, 22, Vec2(0, 0), Vec2(215, y), back);
  }
  return box;
}

void SuitShowUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  if (node->getTag() == BACK_TAG) {
    // Pages are used up before the level changes. This level step is reached from page 1, so the
    // lower level opens on its first page without a reset.
    if (m_Page > 1) {
      --m_Page;
    } else if (m_Level > LOWEST_LEVEL) {
      m_Level -= 5;
    } else {
      return;
    }
  } else if (node->getTag() == FORWARD_TAG) {
    // With two pages at level 45, the first tap shows page 2 and the next shows level 50. The page
    // must return to 1 there, since the new level may have fewer pages. An empty level has
    // m_PageCount 0, so the tap moves straight on to the next level.
    if (m_Page < m_PageCount) {
      ++m_Page;
    } else if (m_Level < HIGHEST_LEVEL) {
      m_Level += 5;
      m_Page = 1;
    } else {
      // At either end of the range nothing has changed, so the handler returns without rebuilding
      // the boxes.
      return;
    }
  } else {
    return;
  }
  refresh();
}

void SuitShowUI::onExit() {
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
