/*
 * Shows the popup for one map card, either offering to enter the map or telling what is needed to
 * unlock it. The type is fixed in init and decides the extra lock text, the button caption and
 * what onButton does. Entering is left to the opener through m_EnterCallback, which is also
 * expected to close the popup. requiredLevel is shared with the world map, so the level named here
 * is the one that keeps the card locked.
 */
#include "battle/BattleWorldMapAlert.h"

#include <string>

#include "battle/model/BattleManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using platform::Vec2;

namespace {
// An elite copy's id is its map number plus this.
constexpr int kEliteOffset = 109000;
}  // namespace

BattleWorldMapAlert* BattleWorldMapAlert::create(int type, int mapNumber) {
  return platform::createWithInit<BattleWorldMapAlert>(type, mapNumber);
}

// The level for a map is stored as opentime on the entry before it: map 1020 reads 1019, while
// 1001 and anything lower read 1001. A missing entry gives 0, so level then holds nobody back.
int BattleWorldMapAlert::requiredLevel(int mapNumber) {
  const auto& maps = GlobalData::getInstance()->m_WorldMapInfos;
  auto previous = maps.find(mapNumber <= 1001 ? 1001 : mapNumber - 1);
  return previous != maps.end() && previous->second != nullptr ? previous->second->opentime : 0;
}

// Sized from the window: 640 by 960 gives a popup of 565 by 430.
platform::Size BattleWorldMapAlert::getSize() {
  const platform::Size window = platform::Director::getInstance()->getWinSize();
  return platform::Size(window.width - 75.0f, window.height / 2.0f - 50.0f);
}

platform::Node* BattleWorldMapAlert::getBackground() {
  return NodeTool::createPopupBoard("imgPopupBoard2.png");
}

platform::Node* BattleWorldMapAlert::getTitle() { return platform::Sprite::createWithSpriteFrameName("worldmap_alert_title.png"); }

bool BattleWorldMapAlert::init(int type, int mapNumber) {
  if (!PopUI::init()) return false;
  // Any value other than LOCKED is treated as ENTER, so m_Type holds one of the two.
  m_Type = type == LOCKED ? LOCKED : ENTER;
  m_MapNumber = mapNumber;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const platform::Size size = m_Size;
  GlobalData* data = GlobalData::getInstance();

  if (platform::Sprite* picture = platform::Sprite::createWithSpriteFrameName("imgFightBg1.png")) {
    picture->setScale(0.4f);
    picture->setPosition(boardToPopup(Vec2(size.width / 2, size.height - 150)));
    addChild(picture);
  }
  if (platform::Sprite* box = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f),
                                                  boardToPopup(Vec2(110, size.height / 2)), this)) {
    // The portrait comes from the elite copy of the same map: 1001 looks up row 110001. With an
    // empty name or a missing frame the box is shown without a face.
    const std::string head = configText(configRow(data->m_GameCopyConfig, mapNumber + kEliteOffset), "resources");
    if (!head.empty()) {
      if (platform::Sprite* face = platform::Sprite::createWithSpriteFrameName(head + ".png")) {
        face->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
        box->addChild(face);
      }
    }
  }
  auto map = data->m_WorldMapInfos.find(mapNumber);
  // A map without an entry gets an empty text, and the popup still opens.
  const std::string explain = map != data->m_WorldMapInfos.end() && map->second != nullptr ? map->second->explain : "";
  // The text wraps at a width of 400; a height of 0 lets it grow downwards from its top left
  // anchor.
  platform::Label* text = platform::Label::createWithSystemFont(explain, "DroidSansFallback", 24, platform::Size(400, 0));
  text->setAnchorPoint(Vec2(0, 1));
  text->setPosition(boardToPopup(Vec2(200, size.height / 2 + 60)));
  addChild(text);

  if (m_Type == LOCKED) {
    // Names both conditions of BattleWorldMap::isOpen: the previous copy cleared and the level
    // reached.
    const std::string need = "请先通关上个副本,并且等级达到" + std::to_string(requiredLevel(mapNumber)) + "级";
    platform::Label* lock = platform::Label::createWithTTF(need, "fonts/SIMLI.TTF", 24, platform::Size(320, 0));
    lock->setTextColor(platform::Color4B(85, 46, 0, 255));
    lock->setAnchorPoint(Vec2(0, 0.5f));
    lock->setPosition(boardToPopup(Vec2(40, 150)));
    addChild(lock);
  }

  platform::Label* caption = platform::Label::createWithTTF(m_Type == ENTER ? "进入" : "知道了", "fonts/SIMLI.TTF", 30);
  caption->enableOutline(platform::Color4B(23, 57, 125, 255), 2);
  if (platform::ControlButton* button = NodeTool::addBtn(caption, "btnBackgroundBlue.png", platform::Size(180, 66),
                                                         Vec2(0.5f, 0.5f), boardToPopup(Vec2(size.width / 2, 70)), this)) {
    button->setTag(BUTTON_TAG);
    button->addTargetWithActionForControlEvents(
        this, [this](platform::Ref*, platform::Control::EventType) { onButton(); }, platform::Control::EventType::TOUCH_UP_INSIDE);
  }
  return true;
}

// A locked map's button only closes the popup. While a battle is running the player gets a notice
// and the popup stays open, so the press can be repeated later.
void BattleWorldMapAlert::onButton() {
  if (m_Type == LOCKED) {
    closeLayer();
    return;
  }
  if (BattleManager::isBusy()) {
    MessageTip::Show("请等待当前战斗结束再执行此操作！", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (m_EnterCallback) {
    // The callback closes this popup, which may destroy m_EnterCallback while it is still running,
    // so a local copy is called and no member is touched afterwards.
    std::function<void()> enter = m_EnterCallback;
    enter();
  }
}
