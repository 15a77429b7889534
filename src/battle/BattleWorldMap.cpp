/*
 * Builds the world map popup, fills its pages with cards and keeps their state in step with the
 * player. init lays out pages and buttons, refreshData then decides which cards are open and where
 * the fighting sign stands, and changeMap brings the wanted page into view. Turning takes two
 * steps: setPage only changes m_Page, and changeMap compares it with m_Shown and does the
 * movement. A card press goes through onCard to an alert, whose enter action comes back here to
 * look up the copy id and call m_EnterHandler. Locks, the sign and clouds hang on the page
 * pictures, so they travel with their page.
 */
#include "battle/BattleWorldMap.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "battle/BattleWorldMapAlert.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/CustomButton.h"
#include "uikit/EffectGreyScale.h"
#include "uikit/EffectSprite.h"
#include "uikit/NodeTool.h"

using platform::CallFunc;
using platform::DelayTime;
using platform::MoveBy;
using platform::MoveTo;
using platform::Sequence;
using platform::Vec2;

namespace {

constexpr const char* kCloudKey = "worldMapClouds";
constexpr const char* kFocusKey = "worldMapFocus";
// A player stage from kEliteFirst to kEliteLast is looked up among the boss infos; any other stage
// is matched against the ids of the ordinary map infos.
constexpr int32_t kEliteFirst = 110001;
constexpr int32_t kEliteLast = 199999;
// Indexed by page - 1; pages 1 and 3 share the same art.
const char* const kPagePictures[] = {"worldmap_one.png", "worldmap_two.png", "worldmap_one.png"};

// Where a card stands on its page, as a share of the page picture: five to a row, snaking down.
Vec2 cardPlace(int index) {
  const int row = index / 5;
  int column = index % 5;
  // Odd rows run right to left, so neighbouring numbers stay next to each other. Index 4 ends row
  // 0 in column 4, and index 5 has column 0 turned into 4, which puts it right below at (0.88,
  // 0.66).
  if (row % 2 == 1) column = 4 - column;
  return Vec2(0.12f + 0.19f * static_cast<float>(column), 0.86f - 0.2f * static_cast<float>(row));
}

}  // namespace

BattleWorldMap* BattleWorldMap::create(int page) { return platform::createWithInit<BattleWorldMap>(page); }

// The limits must agree with firstMapOf and cardCountOf: page 1 holds 1001 to 1019, page 2 holds
// 1020 to 1037 and page 3 starts at 1038. Numbers outside the map range are not rejected but fall
// to page 1 or page 3.
int BattleWorldMap::pageOfMap(int mapNumber) {
  if (mapNumber <= 1019) return 1;
  return mapNumber <= 1037 ? 2 : 3;
}

int BattleWorldMap::firstMapOf(int page) { return page == 1 ? 1001 : page == 2 ? 1020 : 1038; }
int BattleWorldMap::cardCountOf(int page) { return page == 1 ? 19 : 18; }

// Both conditions must hold. Map 1005 needs a progress of at least 1005 and the level stored with
// map 1004, because requiredLevel reads the map before.
bool BattleWorldMap::isOpen(int mapNumber, int32_t progress, int level) {
  return progress >= mapNumber && level >= BattleWorldMapAlert::requiredLevel(mapNumber);
}

platform::Size BattleWorldMap::getSize() {
  return platform::Size(static_cast<float>(GlobalData::ScreenWidth), static_cast<float>(GlobalData::ScreenHeight) - 220.0f);
}

bool BattleWorldMap::init(int page) {
  // The sheets come first because the pages, cards and bars below are created from sprite frame
  // names.
  platform::SpriteFrameCache* frames = platform::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Images/Images6.plist", "Images/Images6.pvr.ccz");
  frames->addSpriteFramesWithFile("Images/Images7.plist", "Images/Images7.pvr.ccz");
  if (!PopUI::init()) return false;
  m_Random.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const platform::Size size = m_Size;

  m_View = platform::ScrollView::create(platform::Size(size.width, size.height - 90.0f));
  m_View->setDirection(platform::ScrollView::Direction::HORIZONTAL);
  m_View->setPosition(Vec2(0, 60));
  addChild(m_View);
  buildPages();

  NodeTool::addSprite("worldmap_bottombg.png", Vec2(0.5f, 0), Vec2(size.width / 2, 0), this);
  NodeTool::addSprite("worldwap_frameshadow.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), this);
  if (platform::Sprite* title = NodeTool::addSprite("worldmap_title_bg.png", Vec2(0.5f, 1), Vec2(size.width / 2, size.height), this)) {
    NodeTool::addSprite("worldmap_title.png", Vec2(0.5f, 0.5f),
                        Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2), title);
  }
  auto turn = [this](platform::Ref* sender, platform::Control::EventType) {
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button == nullptr) return;
    // At either end setPage clamps the number back to the current page, and changeMap then returns
    // without moving anything.
    setPage(m_Page + (button->getTag() == RIGHT_TAG ? 1 : -1));
    changeMap();
  };
  m_Left = createControlButton("worldmap_pagebutton.png", nullptr, nullptr, this, turn, platform::Size(), false, LEFT_TAG, 1, 1);
  m_Right = createControlButton("worldmap_pagebutton.png", nullptr, nullptr, this, turn, platform::Size(), false, RIGHT_TAG, 1, 1);
  if (m_Left != nullptr) {
    // Both buttons use the same picture, so the left one is turned half round.
    m_Left->setRotation(180);
    m_Left->setPosition(Vec2(size.width / 2 - 300, 30));
    addChild(m_Left, 20);
  }
  if (m_Right != nullptr) {
    m_Right->setPosition(Vec2(size.width / 2 + 300, 30));
    addChild(m_Right, 20);
  }
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);

  // This order matters: refreshData needs the cards from buildPages and sets m_CurrentMap, which
  // the scroll that changeMap schedules reads a second later.
  refreshData();
  setPage(page);
  changeMap();
  schedule([this](float) { addClouds(); }, 1.0f, kCloudKey);
  return true;
}

// Creates the page pictures and their cards once. Positions are left to changeMap and lock states
// to refreshData, so a new card counts as locked until refreshData has run.
void BattleWorldMap::buildPages() {
  platform::Node* container = m_View->getContainer();
  for (int page = 1; page <= 3; ++page) {
    platform::Sprite* picture = platform::Sprite::createWithSpriteFrameName(kPagePictures[page - 1]);
    // An empty sprite stands in for missing art, so the page still exists and can carry its cards.
    if (picture == nullptr) picture = platform::Sprite::create();
    picture->setAnchorPoint(Vec2(0, 0));
    // The art is wider than the screen; a picture smaller than the view (art missing) is
    // stretched to it, so that every card stays where a player can reach it.
    const platform::Size art = picture->getContentSize();
    const platform::Size view = m_View->getViewSize();
    picture->setContentSize(platform::Size(std::max(art.width, view.width + 40.0f), std::max(art.height, view.height - 25.0f)));
    container->addChild(picture);
    m_Pages[static_cast<size_t>(page - 1)] = picture;
    const platform::Size pageSize = picture->getContentSize();
    for (int i = 0; i < cardCountOf(page); ++i) {
      const int mapNumber = firstMapOf(page) + i;
      // Card pictures are numbered from 1 within their page: map 1020 is the first of page 2 and
      // uses worldmap_card2_1.png. refreshData builds the same name for the grey copy, so the two
      // must change together.
      const std::string frame = "worldmap_card" + std::to_string(page) + "_" + std::to_string(i + 1) + ".png";
      Card card;
      card.mapNumber = mapNumber;
      card.button = createControlButton(
          frame.c_str(), nullptr, nullptr, this,
          [this, mapNumber](platform::Ref*, platform::Control::EventType) { onCard(mapNumber); }, platform::Size(), false,
          mapNumber, 1, 1);
      if (card.button != nullptr) {
        const Vec2 share = cardPlace(i);
        card.button->setPosition(Vec2(pageSize.width * share.x, pageSize.height * share.y));
        picture->addChild(card.button, 1);
      }
      // A card whose button could not be made is still recorded, so isLocked keeps answering for
      // its map; users of the button have to check for null.
      m_Cards.push_back(card);
    }
  }
  // The scroll area is one page wide, not three. Scrolling moves within a page, while changeMap
  // changes pages by moving the pictures themselves.
  if (m_Pages[0] != nullptr) m_View->setContainerSize(m_Pages[0]->getContentSize());
}

platform::ControlButton* BattleWorldMap::getCard(int mapNumber) const {
  for (const Card& card : m_Cards) {
    if (card.mapNumber == mapNumber) return card.button;
  }
  return nullptr;
}

// An unknown map number counts as locked.
bool BattleWorldMap::isLocked(int mapNumber) const {
  for (const Card& card : m_Cards) {
    if (card.mapNumber == mapNumber) return !card.open;
  }
  return true;
}

// Can be called repeatedly: the old sign and locks are removed before new ones are made, so they
// do not pile up. Without a current player, progress, level and stage are 0, which leaves the
// cards locked.
void BattleWorldMap::refreshData() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int32_t progress = player != nullptr ? player->bestStage : 0;
  const int level = player != nullptr ? player->level : 0;
  int32_t stage = player != nullptr ? player->stage : 0;
  GlobalData* data = GlobalData::getInstance();

  // Stays 0 when the stage matches no map, and since no card has number 0, no sign is shown.
  int fightingMap = 0;
  if (stage >= kEliteFirst && stage <= kEliteLast) {
    auto elite = data->m_WorldMapBossInfos.find(stage);
    if (elite != data->m_WorldMapBossInfos.end() && elite->second != nullptr) fightingMap = elite->second->team;
  } else {
    // The table is keyed by map number while stage holds a copy id, so the entry has to be
    // searched for by its id.
    for (const auto& [team, info] : data->m_WorldMapInfos) {
      if (info != nullptr && info->id == stage) fightingMap = team;
    }
  }

  if (m_Sign != nullptr) {
    m_Sign->removeFromParentAndCleanup(true);
    m_Sign = nullptr;
  }
  m_CurrentMap = 0;
  for (Card& card : m_Cards) {
    card.open = isOpen(card.mapNumber, progress, level);
    if (card.lock != nullptr) {
      card.lock->removeFromParentAndCleanup(true);
      card.lock = nullptr;
    }
    if (card.button == nullptr) continue;
    const Vec2 at = card.button->getPosition();
    if (!card.open) {
      platform::Node* lock = platform::Node::create();
      const std::string frame = "worldmap_card" + std::to_string(pageOfMap(card.mapNumber)) + "_" +
                                std::to_string(card.mapNumber - firstMapOf(pageOfMap(card.mapNumber)) + 1) + ".png";
      if (EffectSprite* grey = EffectSprite::createWithSpriteFrameName(frame)) {
        grey->setEffect(EffectGreyScale::create());
        grey->setPosition(at);
        lock->addChild(grey);
      }
      NodeTool::addSprite("worldmap_lock.png", Vec2(0.5f, 0.5f), Vec2(at.x, at.y + 30), lock);
      // Layers on a page are ordered by z: card 1, lock 2, fighting sign 3, clouds 10.
      card.button->getParent()->addChild(lock, 2);
      card.lock = lock;
    }
    if (card.mapNumber == fightingMap) {
      m_CurrentMap = card.mapNumber;
      platform::Node* sign = platform::Node::create();
      sign->setPosition(at);
      if (platform::Sprite* left = NodeTool::addSprite("worldmap_sword_left.png", Vec2(0.5f, 0.5f), Vec2(0, 0), sign)) {
        // The two moves cancel out, so the sword returns to its place each second and does not
        // drift however long it runs. The right sword mirrors it.
        left->runAction(platform::RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(-15, 0)), MoveBy::create(0.5f, Vec2(15, 0)))));
      }
      if (platform::Sprite* right = NodeTool::addSprite("worldmap_sword_right.png", Vec2(0.5f, 0.5f), Vec2(0, 0), sign)) {
        right->runAction(platform::RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(15, 0)), MoveBy::create(0.5f, Vec2(-15, 0)))));
      }
      NodeTool::addSprite("worldmap_fighting.png", Vec2(0.5f, 0.5f), Vec2(0, -20), sign);
      card.button->getParent()->addChild(sign, 3);
      m_Sign = sign;
    }
  }
}

// Brings the page in m_Page into view and does nothing if it is already shown. On the first call
// m_Shown is 0, so the pictures are placed at once instead of sliding.
void BattleWorldMap::changeMap() {
  if (m_Page == m_Shown) return;
  const int from = m_Shown;
  m_Shown = m_Page;
  const float width = m_Pages[0] != nullptr ? m_Pages[0]->getContentSize().width : 0.0f;
  for (int page = 1; page <= 3; ++page) {
    platform::Sprite* picture = m_Pages[static_cast<size_t>(page - 1)];
    if (picture == nullptr) continue;
    // Pages stand one page width apart with the current one at x = -20. With a width of 1000 and
    // page 2 current, they go to -1020, -20 and 980.
    const Vec2 target(-20.0f + width * static_cast<float>(page - m_Page), 25.0f);
    // A slide still running from a quick earlier turn would otherwise compete with the new one.
    picture->stopAllActions();
    if (from == 0) {
      picture->setPosition(target);
    } else {
      picture->runAction(MoveTo::create(1.0f, target));
    }
  }
  if (m_Left != nullptr) m_Left->setVisible(m_Page != 1);
  if (m_Right != nullptr) m_Right->setVisible(m_Page != 3);
  // Coming back from page 3 to page 2 lands on the right edge, the side next to the page just
  // left. Page 1 is also shown from its right edge, even on the first call; other cases start at
  // the left.
  const bool toRight = m_Page == 1 || (m_Page == 2 && from == 3);
  if (toRight) {
    m_View->scrollToRight(1.0f, true);
  } else {
    m_View->scrollToLeft(1.0f, true);
  }
  // The delay equals the slide and scroll time, so this second scroll starts once the page has
  // settled.
  scheduleOnce([this](float) { scrollToCurrentCard(); }, 1.0f, kFocusKey);
}

void BattleWorldMap::scrollToCurrentCard() {
  // Checked when the timer fires, since the page or the fighting map may have changed during the
  // delay.
  if (m_CurrentMap == 0 || pageOfMap(m_CurrentMap) != m_Shown) return;
  platform::ControlButton* card = getCard(m_CurrentMap);
  platform::Sprite* picture = m_Pages[static_cast<size_t>(m_Shown - 1)];
  if (card == nullptr || picture == nullptr) return;
  if (card->getPositionX() <= picture->getContentSize().width / 2) {
    m_View->scrollToLeft(1.0f, true);
  } else {
    m_View->scrollToRight(1.0f, true);
  }
}

void BattleWorldMap::onCard(int mapNumber) {
  // Only one alert is open at a time; presses on other cards are ignored until it has left its
  // parent or been cleared.
  if (m_Alert != nullptr && m_Alert->getParent() != nullptr) return;
  const int type = isLocked(mapNumber) ? BattleWorldMapAlert::LOCKED : BattleWorldMapAlert::ENTER;
  m_Alert = BattleWorldMapAlert::create(type, mapNumber);
  if (m_Alert == nullptr) return;
  m_Alert->m_CloseCallback = [this](bool) { m_Alert = nullptr; };
  m_Alert->m_EnterCallback = [this, mapNumber] {
    if (m_Alert != nullptr) m_Alert->closeLayer();
    GlobalData* data = GlobalData::getInstance();
    auto map = data->m_WorldMapInfos.find(mapNumber);
    platform::ControlButton* card = getCard(mapNumber);
    if (card == nullptr || map == data->m_WorldMapInfos.end() || map->second == nullptr) return;
    // The card carries the copy id to the handler; this map keeps the map number apart.
    card->setTag(map->second->id);
    if (m_EnterHandler) {
      // Calling a copy keeps the running function alive even if the handler replaces or clears
      // m_EnterHandler.
      std::function<void(platform::Node*, int)> handler = m_EnterHandler;
      handler(card, ENTER_CODE);
    }
  };
  m_Alert->show();
}

// Runs once a second and adds at most one cloud to each page that is below MAX_CLOUDS.
void BattleWorldMap::addClouds() {
  for (int page = 1; page <= 3; ++page) {
    const size_t index = static_cast<size_t>(page - 1);
    platform::Sprite* picture = m_Pages[index];
    if (picture == nullptr || m_Clouds[index] >= MAX_CLOUDS) continue;
    platform::Sprite* cloud = platform::Sprite::createWithSpriteFrameName("worldmap_cloud.png");
    if (cloud == nullptr) continue;
    const platform::Size size = picture->getContentSize();
    std::uniform_int_distribution<int> percent(0, 99);
    const float x = size.width * static_cast<float>(percent(m_Random)) / 100.0f;
    const float y = size.height * static_cast<float>(percent(m_Random)) / 100.0f;
    // A cloud starting in the right half is flipped and flies to the left edge, the others to the
    // right edge, so each crosses at least about half the page.
    const bool mirrored = x > size.width / 2;
    cloud->setPosition(Vec2(x, y));
    if (mirrored) cloud->setScaleX(-1.0f);
    cloud->setOpacity(0);
    // Gives a vertical drift between -99 and 100 over the flight.
    const float drift = static_cast<float>(100 - std::uniform_int_distribution<int>(0, 199)(m_Random));
    const float seconds = static_cast<float>(std::uniform_int_distribution<int>(10, 29)(m_Random));
    const Vec2 end(mirrored ? 0.0f : size.width, y + drift);
    ++m_Clouds[index];
    // The count goes up before the flight and down just before the cloud removes itself, which
    // keeps it equal to the clouds on the page. With both fades a cloud lives 12 to 31 seconds.
    cloud->runAction(Sequence::create(platform::FadeTo::create(1.0f, 100), MoveTo::create(seconds, end),
                                      platform::FadeOut::create(1.0f), CallFunc::create([this, index] { --m_Clouds[index]; }),
                                      platform::RemoveSelf::create()));
    picture->addChild(cloud, 10);
  }
}

void BattleWorldMap::onExit() {
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images6.pvr.ccz");
  platform::TextureCache::getInstance()->removeTextureForKey("Images/Images7.pvr.ccz");
  PopUI::onExit();
}
