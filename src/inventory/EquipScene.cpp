/*
 * Builds the equipment page once in init and afterwards only rewrites its numbers. buildAttributes
 * gives each value label a tag made from its attribute id, and refreshAttributes finds the labels
 * again through those tags, so the panel must be built before the first refresh. From entering the
 * scene until leaving it, two message handlers under HANDLER_KEY keep things current: one
 * refreshes the numbers, the other passes a changed piece on to an open EquipXilianUI. onExit
 * takes the handlers off and drops the page's texture.
 */
#include "inventory/EquipScene.h"

#include <cstdio>

#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "inventory/ActorEquipsUI.h"
#include "inventory/EquipXilianUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/engine/Layer.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PageViews.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kText(255, 235, 207, 255);
const Color4B kNameColour(54, 10, 11, 255);

// Three columns of four: name and the AttributeId its value shows.
const struct {
  const char* name;
  int id;
} kRows[3][4] = {{{"力量:", 5}, {"体质:", 6}, {"耐力:", 8}, {"智力:", 7}},
                 {{"外功:", 13}, {"内力:", 15}, {"命中:", 17}, {"暴击:", 19}},
                 {{"防御:", 14}, {"格挡:", 16}, {"闪避:", 18}, {"韧性:", 20}}};

// Puts the same number on both sides of the slash, so 1200 becomes "1200/1200". A 64-bit number
// takes at most 20 characters with its sign, so two of them, the slash and the terminator need 42
// of the 64 bytes.
std::string pair(long long value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%lld/%lld", value, value);
  return text;
}

}  // namespace

EquipScene* EquipScene::create() { return createWithInit<EquipScene>(); }

bool EquipScene::init() {
  if (!SceneBase::init()) return false;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images23.plist", "Images/Images23.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  SceneTitleBar::create(this, "equipTitie.png");
  NodeTool::addSprite("equipBgFlowerTop.png", Vec2(0.5f, 1), Vec2(window.width / 2.0f, window.height - 90.0f), this);
  // Repeats the strip every 78 points until the width is covered: a window 640 wide gets nine, at
  // 0, 78 and so on up to 624.
  for (float x = 0; x < window.width; x += 78.0f) {
    NodeTool::addSprite("equipBgFlowerDown.png", Vec2(0, 0), Vec2(x, ActorEquipsUI::BOTTOM), this);
  }

  m_Equips = ActorEquipsUI::create();
  if (m_Equips != nullptr) {
    m_Equips->setPosition(Vec2(0, ActorEquipsUI::BOTTOM));
    addChild(m_Equips, 1);
  }
  buildBadge();
  buildAttributes();
  m_BottomBar = SceneBottomBar::create(2);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  // Needs the labels made by buildAttributes; until this call they show the "0" and "0/0" they
  // were created with.
  refreshAttributes();
  return true;
}

void EquipScene::buildBadge() {
  const Size window = Director::getInstance()->getWinSize();
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a player, or with five values or fewer, the look falls back to 0 and the picture below
  // is 18100.png; a value of 3 would give 18103.png.
  const int look = player != nullptr && player->values.size() > 5 ? player->values[5] : 0;
  const float top = window.height - SceneTitleBar::Height - 10.0f;
  // Between the two columns of slots.
  const float left = window.width / 2.0f - 170.0f;
  if (Sprite* badge = NodeTool::addSprite("imgZhiyeBg.png", Vec2(0, 1), Vec2(left, top), this)) {
    // The badge and its two lines stand at 20 because the equipment panel, added at order 1, would
    // otherwise be drawn over them.
    badge->setLocalZOrder(20);
    const Size size = badge->getContentSize();
    NodeTool::addSprite(std::to_string(look + 18100) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), badge);
  }
  const std::string name = player != nullptr ? std::to_string(player->level) + "级 " + player->name : std::string();
  if (Label* line = NodeTool::addLabel(NodeTool::kSystemFont, name, kNameColour, 24, Vec2(0, 0.5f), Vec2(left + 90.0f, top - 25.0f), this)) {
    line->setName("lvName");
    line->setLocalZOrder(20);
  }
  if (Label* titles = NodeTool::addLabel(NodeTool::kSystemFont, TitleManager::getTitleString(), kText, 22, Vec2(0, 0.5f),
                                         Vec2(left + 90.0f, top - 60.0f), this)) {
    titles->setLocalZOrder(20);
  }
}

void EquipScene::buildAttributes() {
  const Size window = Director::getInstance()->getWinSize();
  const float height = ActorEquipsUI::BOTTOM - 110.0f;
  LayerColor* panel = NodeTool::addLayerColor(Color4B(100, 100, 100, 100), window.width, height, Vec2(0, 110), this);
  // Everything below is placed relative to this panel, so if the coloured layer cannot be made, a
  // plain node of the same size and position takes its place.
  m_Attributes = panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(Size(window.width, height), Vec2(0, 0), Vec2(0, 110), this);
  m_Attributes->setLocalZOrder(2);
  Node* p = m_Attributes;
  const float w = window.width;
  NodeTool::addScale9Sprite("equipBgBox.png", Rect(10, 10, 1, 1), Size(w - 20.0f, 60), Vec2(0.5f, 1), Vec2(w / 2.0f, height - 5.0f), p);
  NodeTool::addScale9Sprite("equipBgBox.png", Rect(10, 10, 1, 1), Size(w - 20.0f, 60), Vec2(0.5f, 1), Vec2(w / 2.0f, height - 70.0f), p);
  NodeTool::addScale9Sprite("equipBgBox.png", Rect(10, 10, 1, 1), Size(w - 20.0f, 130), Vec2(0.5f, 1), Vec2(w / 2.0f, height - 135.0f), p);
  NodeTool::addScale9Sprite("equipBgBox.png", Rect(10, 10, 1, 1), Size(w - 20.0f, 60), Vec2(0.5f, 0), Vec2(w / 2.0f, 10), p);
  NodeTool::addSprite("imgAttribXueQi.png", Vec2(0.5f, 0.5f), Vec2(50, height - 35.0f), p);
  NodeTool::addScale9Sprite("imgEquipHPBoard.png", Rect(5, 5, 1, 1), Size(w - 140.0f, 30), Vec2(0, 0.5f), Vec2(100, height - 35.0f), p);
  m_Hp = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", kText, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f + 30.0f, height - 35.0f), p);
  NodeTool::addSprite("imgAttribFali.png", Vec2(0.5f, 0.5f), Vec2(50, height - 100.0f), p);
  NodeTool::addScale9Sprite("imgEquipMPBoard.png", Rect(5, 5, 1, 1), Size(w - 140.0f, 30), Vec2(0, 0.5f), Vec2(100, height - 100.0f), p);
  m_Mp = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", kText, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f + 30.0f, height - 100.0f), p);
  const float columnX[] = {30, w / 3.0f + 20.0f, 2.0f * w / 3.0f + 10.0f};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 4; ++row) {
      // The four rows sit 150, 180, 210 and 240 below the panel's top, inside the 130 high box
      // that spans 135 to 265.
      const float y = height - 150.0f - 30.0f * static_cast<float>(row);
      NodeTool::addLabel(NodeTool::kTitleFont, kRows[column][row].name, kText, 22, Vec2(0, 0.5f), Vec2(columnX[column], y), p);
      if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "0", kText, 22, Vec2(0, 0.5f), Vec2(columnX[column] + 70.0f, y), p)) {
        // Attribute 5 gets tag 10005. The offset matters because the button below is a child of
        // the same panel and its MORE_TAG is 20, which is also an attribute id in the third
        // column.
        value->setTag(VALUE_TAG_BASE + kRows[column][row].id);
      }
    }
  }
  if (ControlButton* more = createCaptionButton("btnBackgroundRed.png", "更多属性", 24, Size(124, 56), Color4B(122, 23, 101, 255),
                                                MORE_TAG, this, [this](Ref* sender, Control::EventType) { onBtnTouch(sender, 0); })) {
    more->setPosition(Vec2(w / 2.0f, 40));
    p->addChild(more);
  }
}

void EquipScene::refreshAttributes() {
  if (m_Attributes != nullptr) {
    // Each attribute looks for its label by tag; one that is not in kRows finds none, the cast
    // gives null and it is skipped.
    PlayerManager::attrib_foreach([this](short id, int64_t value) {
      if (auto* label = dynamic_cast<Label*>(m_Attributes->getChildByTag(VALUE_TAG_BASE + id))) {
        label->setString(std::to_string(static_cast<int32_t>(value)));
      }
    });
  }
  // Attributes 9 and 11 are not in kRows and so have no tagged label; they are written to their
  // own labels here.
  if (m_Hp != nullptr) m_Hp->setString(pair(PlayerManager::getAttribute(9)));
  if (m_Mp != nullptr) m_Mp->setString(pair(PlayerManager::getAttribute(11)));
}

// A sender that is not a node or has another tag is dropped before the sound plays.
void EquipScene::onBtnTouch(Ref* sender, int /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || node->getTag() != MORE_TAG) return;
  SoundHelper::playBtnEffect();
  Switchboard::get().character.openNature();
}

// The handlers are registered on entering rather than in init, to pair with their removal in
// onExit.
void EquipScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  page_views::enter("装备页", {"任务页", "武功页", "背包页", "战斗页", "主页"});
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenBackpackMessage>());
  // An update that comes while the scene is not running leaves the labels as they are.
  registerMsgHandle(MessageHandle(ResAttbuteUpMessage::_ID, [this](Message*) {
    if (isSceneRunning()) refreshAttributes();
  }, HANDLER_KEY));
  // The popup is looked up when the message arrives, not captured, so it may open and close freely
  // in between. An update without a piece is still passed on as null, which updateEquip answers by
  // enabling its button again.
  registerMsgHandle(MessageHandle(ResUpEquiMessage::_ID, [](Message* message) {
    auto* update = dynamic_cast<ResUpEquiMessage*>(message);
    EquipXilianUI* strengthen = PopUI::getPopUI<EquipXilianUI*>();
    if (update != nullptr && strengthen != nullptr) strengthen->updateEquip(update->equip.get());
  }, HANDLER_KEY));
}

void EquipScene::onExit() {
  log(">>>>>>>>>>>>>   exit EquipScene");
  // Both handlers were registered under this key. The attribute handler captures a bare this, so
  // it must not outlive the scene.
  removeMsgHandle(HANDLER_KEY);
  page_views::leave("装备页");
  TextureCache::getInstance()->removeTextureForKey("Images/Images23.pvr.ccz");
  SceneBase::onExit();
}
