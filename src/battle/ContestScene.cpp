/*
 * Hosts the contest scene: a tab bar over four pages for solo, team and sect contests and the
 * goods exchange. init creates the pages together and keeps the inactive ones off to the right,
 * and onTabSelected swaps positions and active flags instead of building pages anew. Server
 * messages arrive in onReciveMsg and are passed on as refreshes to the page they concern. Page
 * pointers may be null if creation failed, so they are checked before use.
 */
#include "battle/ContestScene.h"

#include "battle/ExchangeLayer.h"
#include "battle/model/ExchangeManager.h"
#include "battle/MartialContestLayer.h"
#include "battle/OneContestLayer.h"
#include "battle/TeamContestLayer.h"
#include "core/AttributeId.h"
#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ShopMessages.h"
#include "social/model/TeamManager.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

// Each entry pairs a frame list with its texture: init loads both, and onExit uses the texture
// name to drop it from the cache.
const char* const kSheets[][2] = {{"Images/Images34.plist", "Images/Images34.pvr.ccz"},
                                  {"Images/Images31.plist", "Images/Images31.pvr.ccz"}};


}  // namespace

ContestScene::ContestScene() = default;
ContestScene::~ContestScene() = default;

ContestScene* ContestScene::create(bool flag) { return createWithInit<ContestScene>(flag); }

bool ContestScene::init(bool flag) {
  m_Flag = flag;
  if (!SceneBase::init()) return false;
  for (const auto& sheet : kSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  SceneTitleBar::create(this, "contentTitle.png");
  m_TabBar = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "个人比武", "组队比武",
                              "门派比武", "兑 换", nullptr);
  if (m_TabBar != nullptr) {
    m_TabBar->setPosition(Vec2(0, height - static_cast<float>(TabUIBar::Height) - static_cast<float>(SceneTitleBar::Height)));
    addChild(m_TabBar, 10);
  }
  if (SceneBottomBar* bar = SceneBottomBar::create(6)) {
    bar->setPosition(Vec2(0, 0));
    addChild(bar, 10);
    m_BottomBar = bar;
  }
  // Gives a page its starting place and active flag. Pages at width or beyond lie outside the
  // screen until their tab is chosen.
  auto place = [this](TabLayer* page, float x, bool active) {
    if (page == nullptr) return;
    page->setAnchorPoint(Vec2(0, 0));
    page->setPosition(Vec2(x, PAGE_Y));
    page->setActivited(active);
    addChild(page);
  };
  m_OneContest = OneContestLayer::create();
  place(m_OneContest, 0, true);
  m_TeamContest = TeamContestLayer::create();
  place(m_TeamContest, width, false);
  m_MartialContest = MartialContestLayer::create();
  place(m_MartialContest, width, false);
  m_Exchange = ExchangeLayer::create();
  place(m_Exchange, 2 * width, false);
  // The flag opens the scene on the team contest. This comes after the pages are created because
  // onTabSelected works on those four members.
  if (flag && m_TabBar != nullptr) m_TabBar->SetCurrentIndex(1);
  return true;
}

bool ContestScene::onTabSelected(int index) {
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  // The order must match the tab labels given in init, since index is used for both.
  TabLayer* pages[] = {m_OneContest, m_TeamContest, m_MartialContest, m_Exchange};
  for (int i = 0; i < 4; ++i) {
    if (pages[i] == nullptr) continue;
    pages[i]->setPositionX(i == index ? 0 : width);
    pages[i]->setActivited(i == index);
  }
  const auto profile = [this](Message* message) { onProfile(message); };
  // Solo and sect pages share one profile reply but register it under different keys. The other
  // page's key is removed first, so a reply does not open the profile twice. Tabs 1 and 3 leave
  // the current registration as it is.
  if (index == 0) {
    removeMsgHandle(std::string(SECT_PROFILE_KEY));
    registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, profile, SOLO_PROFILE_KEY));
  } else if (index == 2) {
    removeMsgHandle(std::string(SOLO_PROFILE_KEY));
    registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, profile, SECT_PROFILE_KEY));
  }
  return true;
}

void ContestScene::onProfile(Message* message) {
  auto* profile = dynamic_cast<ResOtherPlayerMessage*>(message);
  if (profile == nullptr) return;
  // On the scene, so the wait dies with it.
  Switchboard::get().character.openProfile(this, *profile);
}

// Routes a message by its id to the page that shows its data; ids not listed are ignored.
void ContestScene::onReciveMsg(Message* message) {
  if (message == nullptr) return;
  switch (message->getId()) {
    case ResAreaMessage::_ID:
      if (m_TeamContest != nullptr) m_TeamContest->refresh();
      break;
    case ResSoloAreaMessage::_ID:
      if (m_OneContest != nullptr) m_OneContest->refresh(true, false);
      break;
    case ResOnePlayerUpMessage::_ID:
      if (m_OneContest != nullptr) m_OneContest->refresh(true, true);
      break;
    case ResAreaMatchingMessage::_ID:
      if (m_OneContest != nullptr) {
        // The new candidates are handed over before the refresh, so the page redraws with them and
        // not with the previous ones.
        m_OneContest->setCandidates(GlobalData::getInstance()->m_SoloMatches);
        m_OneContest->refresh(false, false);
      }
      break;
    case ResExchangeGoodsMessage::_ID:
      if (m_Exchange != nullptr) m_Exchange->refresh(false);
      break;
    case ResAttbuteMessage::_ID: {
      // The cast relies on the id already matched by the case label.
      auto* change = static_cast<ResAttbuteMessage*>(message);
      // Only changes of Prestige or Honour touch the exchange page; other attributes would cause
      // needless refreshes.
      if ((change->attrId == AttributeId::Prestige || change->attrId == AttributeId::Honour) && m_Exchange != nullptr) {
        m_Exchange->refresh(true);
      }
      break;
    }
    default:
      break;
  }
}

// Fills the pages with data already held when the scene appears, without waiting for a message. If
// the player's team area is missing, the solo and team pages are left alone and a log line says
// that login brought no contest data.
void ContestScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  GlobalData* data = GlobalData::getInstance();
  if (data->m_MyTeamArea != nullptr) {
    if (m_TeamContest != nullptr) m_TeamContest->refresh();
    if (m_OneContest != nullptr) {
      m_OneContest->refresh(true, false);
      m_OneContest->setCandidates(data->m_SoloMatches);
      m_OneContest->refresh(false, false);
    }
  } else {
    platform::log("服务器没有在登录时发送比武切磋信息");
  }
  // Checked apart from the contest data, so the exchange page is filled even when that is missing.
  // With no goods yet, it waits for ResExchangeGoodsMessage.
  if (m_Exchange != nullptr && !ExchangeManager::getAllExchangeGoods(nullptr).empty()) m_Exchange->refresh(false);
}

void ContestScene::refreshMyTeamRealTimeInfo() {
  if (m_TeamContest == nullptr) return;
  // The score is set before the refresh so that the refresh can draw the current value.
  m_TeamContest->setCurTianTiScore(TeamManager::getTianTiScore());
  m_TeamContest->refreshMyRealTimeInfo();
}

void ContestScene::refreshMyRealTimeInfo() {
  if (m_OneContest != nullptr) m_OneContest->refresh(true, false);
}

void ContestScene::onExit() {
  for (const auto& sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(sheet[1]);
  SceneBase::onExit();
}
