/*
 * Shows the monsters of one guild copy and sends the player's challenges against them. onEnter
 * requests the monster list; onMonsters copies the answer into m_Monsters, sorts it and redraws,
 * so rows and challenge count come from the latest answer. A row's attack button carries its index
 * in the tag, which onBtnTouch turns back into a monster. Attack buttons appear only while this
 * copy is today's copy, and the guild level is compared when one is pressed.
 */
#include "guild/GangCopyUI.h"

#include <algorithm>

#include "battle/model/BattleManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// One constant serves as the texture to load in init and the key to remove in onExit, so the two
// must stay the same path.
const char* const kTexture = "Images/Images24.pvr.ccz";
// Positions in GangMapMonsterInfo::values; the numbers must keep to the order in which the message
// fills that array.
enum Value { MONSTER = 0, POWER = 1, LIFE = 2, PERCENT = 3 };

int32_t value(const GangMapMonsterInfo& monster, Value which) { return monster.values[static_cast<size_t>(which)]; }

// Level 0 stands for having no guild, so a copy with a positive requirement refuses the challenge.
int guildLevel() {
  const GangBean* gang = GangManager::getMyGang();
  return gang != nullptr ? gang->level : 0;
}


}  // namespace

GangCopyUI* GangCopyUI::create(int32_t copyId, const std::string& name, int32_t level) {
  return platform::createWithInit<GangCopyUI>(copyId, name, level);
}

Node* GangCopyUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

// Reads m_Name, so the name has to be stored before this is called.
Node* GangCopyUI::getTitle() {
  Label* title = Label::createWithTTF(m_Name, "fonts/SIMLI.TTF", 50.0f);
  if (title != nullptr) {
    title->setTextColor(Color4B(255, 250, 150, 255));
    title->enableOutline(Color4B(84, 22, 0, 255), 2);
  }
  return title;
}

// Orders by the percent value, with zero or less counting as defeated. Percents 0, 80, 30, 0
// become 30, 80, 0, 0, and the stable sort keeps equal entries in the server's order. Pointers are
// dereferenced unchecked, so none may be null.
void GangCopyUI::sortMonsters(std::vector<std::unique_ptr<GangMapMonsterInfo>>& monsters) {
  std::stable_sort(monsters.begin(), monsters.end(), [](const std::unique_ptr<GangMapMonsterInfo>& a, const std::unique_ptr<GangMapMonsterInfo>& b) {
    const int32_t pa = value(*a, PERCENT);
    const int32_t pb = value(*b, PERCENT);
    return pa != pb && pa > 0 && (pb <= 0 || pa < pb);
  });
}

bool GangCopyUI::init(int32_t copyId, const std::string& name, int32_t level) {
  // Stored ahead of PopUI::init because getTitle depends on the name.
  m_CopyId = copyId;
  m_Name = name;
  m_Level = level;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images24.plist", kTexture);
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(631, 780), Vec2(0.5f, 1.0f), Vec2(342, 900), m_Content);
  m_Table = TableView::create(this, Size(611, 760));
  if (m_Table == nullptr) return false;
  m_Table->setDirection(ScrollView::Direction::VERTICAL);
  m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_Table->setPosition(Vec2(10, 10));
  if (frame != nullptr) {
    frame->addChild(m_Table);
  } else {
    // Matches the place inside the frame: its left edge is 342 - 315.5 = 26.5 and its bottom 900 -
    // 780 = 120, plus 10 each way, with x rounded up.
    m_Table->setPosition(Vec2(37, 130));
    m_Content->addChild(m_Table);
  }
  // The number is left out until refreshData appends it, as the count is not known before the
  // server answers.
  m_Rest = NodeTool::addLabel(NodeTool::kTitleFont, "今日剩余挑战次数: ", Color4B(77, 39, 28, 255), 28, Vec2(0.5f, 0.5f), Vec2(342, 80), m_Content);
  if (m_Rest != nullptr) m_Rest->setName("restTimes");
  m_Table->reloadData();
  return true;
}

void GangCopyUI::refreshData() {
  if (m_Rest != nullptr) m_Rest->setString("今日剩余挑战次数: " + std::to_string(m_ChallengesLeft));
  if (m_Table != nullptr) m_Table->reloadData();
}

// Remaining life decides the form of the row: above zero it shows power and life, otherwise who
// defeated the monster. An index without a monster yields an empty cell.
TableViewCell* GangCopyUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  if (idx < 0 || static_cast<size_t>(idx) >= m_Monsters.size() || m_Monsters[static_cast<size_t>(idx)] == nullptr) return cell;
  const GangMapMonsterInfo& monster = *m_Monsters[static_cast<size_t>(idx)];
  const Dictionary* row = configRow(GlobalData::getInstance()->m_MonsterConfig, value(monster, MONSTER));
  NodeTool::addScale9Sprite("imgBg24.png", Rect(23, 23, 20, 7), Size(611, 137), Vec2::ZERO, Vec2::ZERO, cell);
  gang_screens::addLabel(NodeTool::kTitleFont, configText(row, "name"), Color4B(72, 36, 0, 255), 32, Vec2(0.5f, 1.0f), Vec2(305, 130), cell,
                         Color4B(255, 255, 255, 255), 1);
  if (Sprite* head = NodeTool::addSprite("createactor_head.png", Vec2(0.5f, 0.5f), Vec2(70, 68), cell)) {
    const Size size = head->getContentSize();
    // The face is a child of the head frame, so half the frame's size centres it. A headid of 12
    // loads 12.png.
    if (Sprite* face = NodeTool::addSprite(std::to_string(configInt(row, "headid")) + ".png", Vec2(0.5f, 0.5f),
                                           Vec2(size.width / 2.0f, size.height / 2.0f), head)) {
      face->setScale(0.9f);
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "等级: " + configText(row, "lv"), Color4B(170, 0, 0, 255), 18, Vec2(0.0f, 0.0f), Vec2(20, 8), cell);
  if (value(monster, LIFE) > 0) {
    const Color4B brown(77, 39, 28, 255);
    NodeTool::addLabel(NodeTool::kTitleFont, "战力: " + std::to_string(value(monster, POWER)), brown, 22, Vec2(0.0f, 0.5f), Vec2(150, 70), cell);
    NodeTool::addLabel(NodeTool::kTitleFont,
                       "剩余生命: " + std::to_string(value(monster, LIFE)) + "(" + std::to_string(value(monster, PERCENT)) + "%)", brown, 22,
                       Vec2(0.0f, 0.5f), Vec2(150, 35), cell);
    // Copies opened on other days can be looked at but offer no attack.
    if (GangManager::m_todayCopyID == m_CopyId) {
      auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
      // The tag is 1000 plus the row, so row 2 gets 1002 and onBtnTouch subtracts 1000 to find it
      // again.
      if (ControlButton* attack = gang_screens::addButton(cell, "挑战", "btnBackgroundRed.png", Size(111, 42), Vec2(530, 55),
                                                          ATTACK_TAG + static_cast<int>(idx), 26, this, handler)) {
        if (attack->getTitleLabel() != nullptr) attack->getTitleLabel()->enableOutline(Color4B(122, 23, 101, 255), 3);
      }
    }
  } else {
    NodeTool::addLabel(NodeTool::kTitleFont, "已被【" + monster.defeatedBy + "】击败", Color4B(242, 49, 49, 255), 22, Vec2(1.0f, 0.0f),
                       Vec2(595, 10), cell);
  }
  return cell;
}

// The index is checked before use, then the first failing condition gives the notice: challenges
// left, guild level, a battle already running. Only when all three pass is a request sent.
void GangCopyUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int index = button->getTag() - ATTACK_TAG;
  if (index < 0 || static_cast<size_t>(index) >= m_Monsters.size() || m_Monsters[static_cast<size_t>(index)] == nullptr) return;
  // The count is not lowered here after an attack; it changes when the next monster list arrives.
  if (m_ChallengesLeft < 1) {
    MessageTip::ShowNotice("挑战次数不足！");
  } else if (guildLevel() < m_Level) {
    MessageTip::ShowNotice("帮派等级不足！");
  } else if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
  } else {
    auto request = std::make_unique<ReqAttackGangMapMessage>();
    request->copyId = m_CopyId;
    // The request names the monster by id, since the row number reflects local sorting and means
    // nothing to the server.
    request->monsterId = value(*m_Monsters[static_cast<size_t>(index)], MONSTER);
    gang_screens::sendBattle(m_Attack, std::move(request), ResAttackGangMapResultMessage::_ID);
  }
}

// Keeps clones, so the rows do not rely on the message outliving this call. Null entries are
// dropped first because sortMonsters cannot take them, and the redraw comes last so that button
// tags follow the sorted order.
void GangCopyUI::onMonsters(Message* message) {
  const auto* list = dynamic_cast<const ResGangMapMonsterInfoMessage*>(message);
  if (list == nullptr) return;
  m_ChallengesLeft = list->challengesLeft;
  m_Monsters.clear();
  for (const auto& monster : list->monsters) {
    if (monster != nullptr) m_Monsters.push_back(monster->clone());
  }
  sortMonsters(m_Monsters);
  refreshData();
}

void GangCopyUI::onEnter() {
  PopUI::onEnter();
  // Registered before the request is sent, so that the answer has a receiver.
  registerMsgHandle(MessageHandle(ResGangMapMonsterInfoMessage::_ID, [this](Message* m) { onMonsters(m); }, uniqueKey("gangMapMonsterInfoMsg")));
  auto request = std::make_unique<ReqGangMapMonsterInfoMessage>();
  request->copyId = m_CopyId;
  m_MonsterRequest.send(std::move(request), AwaitedAnswer().answer(ResGangMapMonsterInfoMessage::_ID));
}

void GangCopyUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  PopUI::onExit();
}
