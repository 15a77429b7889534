/*
 * Builds a one-time report popup from a result message. init picks the title, opens the popup and
 * places two nested frames; build then writes the lines at fixed positions in the inner frame and
 * fills the count labels from the lists of equipment and goods. The message is not kept, so the
 * numbers do not change afterwards.
 */
#include "battle/OffLineBattleStatisticsUI.h"

#include <initializer_list>
#include <utility>

#include "battle/QuickBattleUI.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kCaption(77, 19, 17, 255);
const Color4B kRed(206, 0, 0, 255);
const Color4B kOrange(231, 96, 37, 255);
const Color4B kGrey(98, 98, 98, 255);
const Color4B kLine(208, 156, 101, 255);
const Color4B kFragment(5, 74, 248, 255);

Label* text(const std::string& s, const Color4B& color, int size, float x, float y, Node* parent) {
  // The anchor is the middle of the left edge, so x is where the text begins. The line function
  // relies on this to join labels.
  return NodeTool::addLabel(NodeTool::kSystemFont, s, color, size, Vec2(0, 0.5f), Vec2(x, y), parent);
}

// A line of several labels, each starting where the one before it ends.
void line(std::initializer_list<std::pair<std::string, Color4B>> runs, float x, float y, Node* parent) {
  for (const auto& [s, color] : runs) {
    Label* label = text(s, color, 24, x, y, parent);
    // x moves on by the width just drawn; a label that could not be made takes no room.
    if (label != nullptr) x += label->getContentSize().width;
  }
}

}  // namespace

// Leftover seconds are dropped: 93784 gives 1 day, 2 hours and 3 minutes, with 4 seconds lost. A
// negative time counts as 0.
OffLineBattleStatisticsUI::Duration OffLineBattleStatisticsUI::split(int32_t seconds) {
  Duration d;
  if (seconds < 0) seconds = 0;
  d.days = seconds / 86400;
  d.hours = (seconds % 86400) / 3600;
  d.minutes = (seconds % 3600) / 60;
  return d;
}

OffLineBattleStatisticsUI* OffLineBattleStatisticsUI::create(ResOffLineResultMessage* result) {
  return createWithInit<OffLineBattleStatisticsUI>(result);
}

Node* OffLineBattleStatisticsUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* OffLineBattleStatisticsUI::getTitle() { return Sprite::createWithSpriteFrameName(m_TitleFrame); }

bool OffLineBattleStatisticsUI::init(ResOffLineResultMessage* result) {
  if (result == nullptr) return false;
  // getTitle reads this name, so it is set before PopUI::init runs and is ready whenever the base
  // class asks for the title.
  m_TitleFrame = result->value1 != 0 ? "quiteFightReport.png" : "littleFightReport.png";
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float width = getSize().width;
  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(590, 790), Vec2(0.5f, 0.5f),
                                                  Vec2(width / 2, 465), nullptr);
  // A missing frame does not fail init: the popup still opens, without the report text.
  if (outer == nullptr) return true;
  addChild(outer, true);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(570, 770), Vec2(0.5f, 0.5f),
                                                  Vec2(295, 395), outer);
  if (inner == nullptr) return true;
  inner->setName("spBg2");
  build(*result, inner);
  return true;
}

void OffLineBattleStatisticsUI::build(const ResOffLineResultMessage& r, Node* inner) {
  // The rules are placed by hand between the text rows below, so moving a row means moving its
  // rule as well.
  for (float y : {695.0f, 640.0f, 590.0f, 540.0f, 490.0f, 440.0f, 385.0f, 155.0f}) {
    NodeTool::addLayerColor(kLine, 550, 1, Vec2(10, y), inner);
  }
  text("正在计算战斗结果......", kRed, 26, 20, 705, inner);
  const Duration d = split(r.seconds);
  line({{"在", kCaption},
        {std::to_string(d.days) + "天" + std::to_string(d.hours) + "小时" + std::to_string(d.minutes) + "分", kOrange},
        {"内", kCaption}},
       20, 650, inner);
  // A map without a row shows no name.
  const std::string map = configText(configRow(GlobalData::getInstance()->m_GameCopyConfig, r.copyId), "scean");
  line({{"你在地图", kCaption}, {map, kGrey}, {"战斗了", kCaption}, {std::to_string(r.fights), kOrange}, {"次", kCaption}}, 20,
       600, inner);
  line({{"战胜：", kCaption}, {std::to_string(r.wins), kGrey}}, 20, 550, inner);
  // Losses are not sent but derived: 10 fights with 7 wins show 3.
  line({{"战败：", kCaption}, {std::to_string(r.fights - r.wins), kGrey}}, 335, 550, inner);
  // The gains are read by position: 0 is experience, 1 silver, 2 true qi and 3 the silver from
  // equipment sold.
  line({{"获得经验：", kCaption}, {std::to_string(r.gains[0]), kGrey}}, 20, 500, inner);
  line({{"获得银两：", kCaption}, {std::to_string(r.gains[1]), kGrey}}, 335, 500, inner);
  line({{"获得真气:", kCaption}, {std::to_string(r.gains[2]), kGrey}}, 20, 450, inner);
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  text("当前人物等级" + std::to_string(player != nullptr ? player->level : 0) + "级", kRed, 26, 20, 395, inner);
  text("获得:", kCaption, 24, 20, 340, inner);

  const struct {
    const char* name;
    const char* countName;
    Color4B color;
  } rows[] = {{"白色装备", "whiteValue", kGrey},
              {"绿色装备", "greenValue", Color4B(56, 144, 32, 255)},
              {"蓝色装备", "blueValue", Color4B(37, 112, 215, 255)},
              {"紫色装备", "violetValue", Color4B(97, 12, 223, 255)},
              {"橙色装备", "orangeValue", kOrange},
              {"残章", "", kCaption}};
  // Rows go down in steps of 35, from 340 for white equipment to 165 for the fragments. The name
  // is anchored on its right, so names of different length all end at x 195 in front of the "×".
  for (size_t i = 0; i < 6; ++i) {
    const float y = 340.0f - 35.0f * static_cast<float>(i);
    NodeTool::addLabel(NodeTool::kSystemFont, rows[i].name, rows[i].color, 24, Vec2(1, 0.5f), Vec2(195, y), inner);
    text("×", rows[i].color, 24, 212, y, inner);
    m_Counts[i] = text("", i == 5 ? kFragment : rows[i].color, 24, 232, y, inner);
    // The fragment row has an empty countName, so its label stays unnamed and is reached by index.
    if (m_Counts[i] != nullptr && rows[i].countName[0] != '\0') m_Counts[i]->setName(rows[i].countName);
    text("件", rows[i].color, 24, 285, y, inner);
  }

  int64_t total = 0;
  for (const auto& equip : r.equips) {
    // Quality 3 goes to m_Counts[2]. The range check also keeps a quality of 6 from writing into
    // the fragments' label at index 5.
    if (equip == nullptr || equip->quality < 1 || equip->quality > 5) continue;
    if (Label* count = m_Counts[static_cast<size_t>(equip->quality - 1)]) count->setString(std::to_string(equip->count));
    total += equip->count;
  }
  int fragments = 0;
  for (const auto& goods : r.goods) {
    if (goods != nullptr && goods->itemId == FRAGMENT) {
      // The first matching entry gives the count; without one the label shows 0.
      fragments = goods->count;
      break;
    }
  }
  if (m_Counts[5] != nullptr) m_Counts[5]->setString(std::to_string(fragments));
  if (r.gains[3] > 0) line({{"卖出装备获得银两", kCaption}, {std::to_string(r.gains[3]), kGrey}}, 20, 130, inner);
  // Fragments do not count here, so the line also appears when they were the sole find.
  if (total == 0) text("点背不能怨社会,命苦不能怪政府,一件装备也没打到！", kCaption, 24, 10, 130, inner);
  // The advice needs at least one win without any experience; a run of defeats alone does not
  // bring it up.
  if (r.wins > 0 && r.gains[0] == 0) {
    // This label is made directly because it needs a box of 530 by 100 for its long text, which
    // the text helper does not offer.
    Label* party = Label::createWithSystemFont("由于队员超过你的等级11，因此没能获得副本收益，建议阁下重组队员！", "DroidSansFallback",
                                               24, Size(530, 100), TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (party != nullptr) {
      party->setTextColor(kCaption);
      party->setAnchorPoint(Vec2(0, 0.5f));
      party->setPosition(Vec2(20, 95));
      inner->addChild(party);
    }
  }
}
