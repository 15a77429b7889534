/*
 * Builds the meridian page and keeps its numbers current. init() creates the body picture with its
 * buttons and the table below it, leaves the changing texts blank or at zero, and ends with
 * refresh(), which fills them from the player attributes, meridian records and config rows. The
 * button callbacks meet in onBtnTouch(), which picks a popup by the sender's tag; when such a
 * popup closes with a change, its callback runs refresh() again. Labels are kept in maps by
 * meridian type, 1 to 4, and a label that could not be made is skipped.
 */
#include "character/MeridianUI.h"

#include "character/BellyQuenchingUI.h"
#include "character/ExpAllotUI.h"
#include "character/KongfuTab.h"
#include "character/MeridianHelpUI.h"
#include "character/MeridianUpUI.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PopUI.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBrownOutline(73, 34, 0, 255);
const Color4B kTableOutline(71, 31, 0, 255);
const Color4B kGold(253, 187, 102, 255);
const Size kBodySize(720, 600);

// One meridian's fixed texts and places. The three positions are in the 720 by 600 space of the
// body picture, so the picture's scale applies to them and they must not be multiplied by s.
struct Meridian {
  int type;
  const char* name;
  const char* cell;
  const char* attribute;
  Vec2 button;
  Vec2 nameAt;
  Vec2 rankAt;
};
// Ordered by type without gaps, since refresh() reads the entry for a type at index type - 1: type
// 3 is found at index 2.
const Meridian kMeridians[] = {
    {1, "任脉", "任脉：", "力量", Vec2(336, 481), Vec2(416, 502), Vec2(416, 481)},
    {2, "冲脉", "冲脉：", "体质", Vec2(308, 373), Vec2(199, 400), Vec2(199, 373)},
    {3, "带脉", "带脉：", "耐力", Vec2(282, 159), Vec2(171, 185), Vec2(171, 159)},
    {4, "督脉", "督脉：", "智力", Vec2(166, 59), Vec2(247, 82), Vec2(247, 59)},
};

// Passes a null label on instead of outlining it, so callers that go on to use the result test it
// first.
Label* outlined(int font, const std::string& text, const Color4B& color, int size, const Vec2& anchor, const Vec2& at,
                Node* parent, const Color4B& outline, int width) {
  Label* label = NodeTool::addLabel(font, text, color, size, anchor, at, parent);
  if (label != nullptr) label->enableOutline(outline, width);
  return label;
}

Label* find(const std::map<int, Label*>& labels, int type) {
  auto found = labels.find(type);
  return found == labels.end() ? nullptr : found->second;
}

}  // namespace

MeridianUI* MeridianUI::create() { return createWithInit<MeridianUI>(); }

std::string MeridianUI::getStrnum(int n) {
  static const char* const kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  return n >= 1 && n <= 9 ? kDigits[n - 1] : "";
}

// Splits a rank into tens and units: 23 gives 二 + 十 + 三, and 20 gives 二十 because getStrnum(0) is
// empty. The tens digit must itself be 1 to 9, so the split suits ranks up to 99.
std::string MeridianUI::getJieStr(int n) {
  if (n <= 0) return "零";
  if (n <= 9) return getStrnum(n);
  if (n == 10) return "十";
  return getStrnum(n / 10) + "十" + getStrnum(n % 10);
}

bool MeridianUI::init() {
  if (!TabLayer::init()) return false;
  // The factor scales the body picture and the vertical measures of the panel; the panel's
  // horizontal measures stay in design units.
  const float s = layoutKongfuTab(this);
  const float width = getContentSize().width;
  const float height = getContentSize().height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(35, 31, 1, 1), Size(width, height), Vec2(0, 0), Vec2(0, 0), this);
  // The items sit in the body picture's own coordinates, on a node of the picture's design size,
  // so that they keep their places whatever frame the picture comes in.
  Node* picture = NodeTool::addNode(kBodySize, Vec2(0.5f, 1), Vec2(width / 2.0f, height), this);
  if (picture == nullptr) return false;
  picture->setScale(s);
  NodeTool::addSprite("imgMeridianBg.png", Vec2(0.5f, 0.5f), Vec2(kBodySize.width / 2.0f, kBodySize.height / 2.0f), picture);

  for (const Meridian& m : kMeridians) {
    Label* title = Label::createWithSystemFont("", "DroidSansFallback", 24);
    if (title != nullptr) title->enableOutline(kBrownOutline, 3);
    // Tags run from 11 to 14, inside the 10 to 19 range that onBtnTouch() reads as meridian
    // buttons.
    if (ControlButton* level = createControlButton("imgMeridianPosiBg.png", nullptr, nullptr, this, handler, Size(68, 68),
                                                   true, LEVEL_TAG + m.type, 1.0f, 1.0f)) {
      if (title != nullptr) level->setTitleLabelForState(title, Control::State::NORMAL);
      level->setAnchorPoint(Vec2(0, 0));
      level->setPosition(m.button);
      picture->addChild(level);
      m_LevelButtons[m.type] = level;
    }
    outlined(NodeTool::kSystemFont, m.name, kWhite, 28, Vec2(0, 0), m.nameAt, picture, kBrownOutline, 3);
    m_RankLabels[m.type] = outlined(NodeTool::kSystemFont, "", kWhite, 22, Vec2(0, 0), m.rankAt, picture, kBrownOutline, 3);
  }
  if (ControlButton* dantian = createControlButton("imgMeridianExpBg.png", nullptr, nullptr, this, handler, Size(164, 164),
                                                   true, DANTIAN_TAG, 1.0f, 1.0f)) {
    dantian->setAnchorPoint(Vec2(0, 0));
    dantian->setPosition(Vec2(292, 218));
    picture->addChild(dantian);
  }
  outlined(NodeTool::kTitleFont, "丹田", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(378, 298), picture, kBrownOutline, 3);
  m_QiLabel = outlined(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.5f, 0.5f), Vec2(378, 278), picture, kBrownOutline, 3);

  if (ControlButton* help = createBlueCaptionButton("说 明", 24, Size(127, 50), HELP_TAG, this, handler)) {
    help->setPosition(Vec2(80, 937 * s));
    addChild(help);
  }

  m_Panel = NodeTool::addNode(Size(612, 374 * s), Vec2(0.5f, 0), Vec2(width / 2.0f, 5 * s), this);
  // Unlike a missing body picture, a missing panel does not fail the page: the picture and its
  // buttons are already in place.
  if (m_Panel == nullptr) return true;
  Node* table = NodeTool::addNode(Size(662, 272 * s), Vec2(0.5f, 1), Vec2(306, 361 * s), m_Panel);
  if (table == nullptr) table = m_Panel;
  // Without a current player the hint names level 0. refresh() does not rewrite the hint, so it
  // keeps the level read here.
  const int level = PlayerManager::getCurrentPlayer() != nullptr ? PlayerManager::getCurrentPlayer()->level : 0;
  char hint[256];
  GlobalData::mySprintf(hint, "点选经脉注入真气后可提升经脉等级，当前经脉可提升等级上限：%d级", level);
  m_HintLabel = outlined(NodeTool::kTitleFont, hint, kWhite, 22, Vec2(0, 0.5f), Vec2(51, 229 * s), table, kTableOutline, 2);
  if (m_HintLabel != nullptr) m_HintLabel->setDimensions(565, 0);
  const float rows[] = {163, 123, 83, 43};
  for (const Meridian& m : kMeridians) {
    // Row centres lie 40 design units apart from the top down: type 1 at 163, type 4 at 43, each
    // times s.
    const float y = rows[m.type - 1] * s;
    outlined(NodeTool::kTitleFont, m.cell, kWhite, 24, Vec2(0, 0.5f), Vec2(51, y), table, kTableOutline, 2);
    m_AttributeLabels[m.type] = outlined(NodeTool::kSystemFont, std::string(m.attribute) + "+0", kGold, 22, Vec2(0, 0.5f),
                                         Vec2(123, y), table, kTableOutline, 2);
    outlined(NodeTool::kTitleFont, "品阶：", kWhite, 24, Vec2(0, 0.5f), Vec2(317, y), table, kTableOutline, 2);
    if (Label* rank = outlined(NodeTool::kSystemFont, "", kGold, 22, Vec2(0, 0.5f), Vec2(389, y), table, kTableOutline, 2)) {
      // Steps of 10 keep the two tag groups apart: type 3 gets 130 here and 170 for its
      // percentage, within 110 to 140 and 150 to 180.
      rank->setTag(RANK_CELL_TAG + 10 * (m.type - 1));
      m_PanelRankLabels[m.type] = rank;
    }
    outlined(NodeTool::kTitleFont, "加成：", kWhite, 24, Vec2(0, 0.5f), Vec2(503, y), table, kTableOutline, 2);
    if (Label* per = outlined(NodeTool::kSystemFont, "0%", kGold, 22, Vec2(0, 0.5f), Vec2(575, y), table, kTableOutline, 2)) {
      per->setTag(PERCENT_CELL_TAG + 10 * (m.type - 1));
      m_PercentLabels[m.type] = per;
    }
  }
  if (ControlButton* quench = createBlueCaptionButton("淬炼丹田", 24, Size(160, 56), QUENCH_TAG, this, handler)) {
    quench->setPosition(Vec2(136, 46 * s));
    m_Panel->addChild(quench);
  }
  if (ControlButton* up = createBlueCaptionButton("经脉进阶", 24, Size(160, 56), RANK_UP_TAG, this, handler)) {
    up->setPosition(Vec2(476, 46 * s));
    m_Panel->addChild(up);
  }
  refresh();
  return true;
}

std::string MeridianUI::getLevelText(int type) const {
  auto found = m_LevelButtons.find(type);
  return found == m_LevelButtons.end() ? std::string() : found->second->getTitleForState(Control::State::NORMAL);
}
Label* MeridianUI::getRankLabel(int type) const { return find(m_RankLabels, type); }
Label* MeridianUI::getAttributeLabel(int type) const { return find(m_AttributeLabels, type); }

Label* MeridianUI::getPanelRankLabel(int type) const { return find(m_PanelRankLabels, type); }
Label* MeridianUI::getPercentLabel(int type) const { return find(m_PercentLabels, type); }

void MeridianUI::refresh() {
  if (m_QiLabel != nullptr) {
    // A dantian level without a row holds nothing.
    Dictionary* dantian = SkillManager::getDanTianLevelBaseData(static_cast<int>(PlayerManager::getAttribute(104)));
    const std::string cap = configText(dantian, "maxair");
    m_QiLabel->setString(std::to_string(PlayerManager::getAttribute(103)) + "/" + (cap.empty() ? "0" : cap));
  }
  // The walk goes from 4 down to 1 and ends at the first meridian without a record: if 2 has none,
  // 4 and 3 are redrawn while 2 and 1 keep their former texts.
  for (int type = 4; type >= 1; --type) {
    const JingMaiDetailBean* bean = SkillManager::getMeridianInfo(static_cast<char>(type));
    if (bean == nullptr) break;
    const Meridian& m = kMeridians[type - 1];
    auto button = m_LevelButtons.find(type);
    if (button != m_LevelButtons.end()) button->second->setTitleForState(std::to_string(bean->level), Control::State::NORMAL);
    if (Label* rank = getRankLabel(type)) {
      // The label on the picture shows 一 when the meridian's level has no config row, whatever its
      // grade; the table cell below follows the grade alone, so grade 0 reads 零阶 there.
      const bool levelRow = SkillManager::getMeridianLevelBaseData(bean->level) != nullptr;
      rank->setString(std::string("品阶：") + (levelRow ? getJieStr(bean->grade) : "一"));
    }
    if (Label* cell = getPanelRankLabel(type)) cell->setString(getJieStr(bean->grade) + "阶");
    if (Label* per = getPercentLabel(type)) {
      per->setString(std::to_string(configInt(SkillManager::getMeridianRankBaseData(bean->grade), "per")) + "%");
    }
    if (Label* line = getAttributeLabel(type)) line->setString(std::string(m.attribute) + "+" + std::to_string(bean->bonus));
  }
}

// The popup holds the callback on its own, so it could run after this page is gone. m_Alive dies
// with the page, so the weak pointer has expired by then and refresh() is not called on a
// destroyed object. A close without a change skips the redraw.
void MeridianUI::showPopup(PopUI* popup) {
  if (popup == nullptr) return;
  popup->show();
  std::weak_ptr<char> alive = m_Alive;
  popup->m_CloseCallback = [this, alive](bool changed) {
    if (changed && !alive.expired()) refresh();
  };
}

void MeridianUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = node->getTag();
  // A level button's tag minus LEVEL_TAG is the meridian type: 13 opens the injection popup for
  // type 3.
  if (tag >= 10 && tag <= 19) {
    showPopup(ExpAllotUI::create(tag - LEVEL_TAG));
  } else if (tag == DANTIAN_TAG || tag == QUENCH_TAG) {
    showPopup(BellyQuenchingUI::create());
  } else if (tag == RANK_UP_TAG) {
    showPopup(MeridianUpUI::create());
  } else if (tag == HELP_TAG) {
    showPopup(MeridianHelpUI::create());
  }
}
