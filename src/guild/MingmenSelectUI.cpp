/*
 * Shows the bosses on two pages and hands the chosen one to the difficulty popup. init reads the
 * challenge table once, builds a box per usable row and sorts it onto a page by the row's type;
 * selectPage then just switches visibility, tab looks and the first rule line. Presses from the
 * corner button, tabs and boss buttons all arrive in onBtnTouch, where the tag tells them apart,
 * so the tag ranges must not overlap.
 */
#include "guild/MingmenSelectUI.h"

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "guild/MingmenLvSelectUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color3B kWhite(255, 255, 255);
const Color3B kPale(228, 167, 101);
const Color4B kBrown(68, 25, 3, 255);

}  // namespace

MingmenSelectUI* MingmenSelectUI::create() { return platform::createWithInit<MingmenSelectUI>(); }

Node* MingmenSelectUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }
Node* MingmenSelectUI::getTitle() { return Sprite::createWithSpriteFrameName("txtXZGK.png"); }

bool MingmenSelectUI::init() {
  if (!PopUI::init()) return false;
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  gang_screens::addCornerCloseButton(m_Content, size, CLOSE_TAG, this, handler);
  NodeTool::addScale9Sprite("imgBg33.png", Rect(20, 20, 1, 1), Size(604, 644), Vec2(0.5f, 1.0f), Vec2(337, size.height - 135), m_Content);
  const struct {
    const char* title;
    int tag;
    const char* picture;
    float x;
  } tabs[] = {{"绝学关卡", FIRST_PAGE_TAG, "gangSelect2.png", 230}, {"绝内关卡", SECOND_PAGE_TAG, "gangNoSelect2.png", 444}};
  for (int i = 0; i < 2; ++i) {
    m_PageButtons[static_cast<size_t>(i)] = gang_screens::addButton(m_Content, tabs[i].title, tabs[i].picture, Size(200, 60),
                                                                    Vec2(tabs[i].x, size.height - 100), tabs[i].tag, 26, this, handler);
  }
  // Both page nodes exist from the start, at the same place. Their order matters: index 0 takes
  // bosses of type 1 and index 1 those of type 2.
  for (int i = 0; i < 2; ++i) {
    Node* pageNode = NodeTool::addNode(Size(620, 780), Vec2::ZERO, Vec2(25, 40), m_Content);
    if (pageNode != nullptr) pageNode->setVisible(i == 0);
    m_Pages[static_cast<size_t>(i)] = pageNode;
  }
  // Counts the boxes already placed on each page, separately, so each list starts at the top.
  std::array<int, 2> placed{};
  for (int boss = 1; boss <= BOSSES; ++boss) {
    const std::string key = std::to_string(boss);
    const Dictionary* row = configRow(GlobalData::getInstance()->m_MmChallengeConfig, boss);
    // Rows that are absent or have a type other than 1 or 2 are skipped without using up a slot,
    // so the page shows no gap.
    if (row == nullptr) continue;
    const int type = configInt(row, "type");
    if (type != 1 && type != 2) continue;
    Node* box = getBossBox(key, boss);
    Node* target = m_Pages[static_cast<size_t>(type - 1)];
    if (box == nullptr || target == nullptr) continue;
    // Boxes run downwards 145 apart: the first sits at 697, the second at 552, the third at 407.
    // With a box height of 130 that leaves 15 between them. The counter moves on here, after the
    // checks, when a box is really placed.
    box->setPosition(Vec2(20, 697 - 145.0f * static_cast<float>(placed[static_cast<size_t>(type - 1)]++)));
    target->addChild(box);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "说明", Color4B(177, 0, 0, 255), 30, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, 225), m_Content);
  const char* rules[] = {"1.3级帮派可以宣战绝学关卡", "2.每天18点前可发起宣战，至多宣战一次", "3.宣战成功后成员开始报名，直到当天20:30战斗打响",
                         "4.每日凌晨4点刷新挑战次数"};
  for (int i = 0; i < 4; ++i) {
    Label* line = NodeTool::addLabel(NodeTool::kTitleFont, rules[i], kBrown, 22, Vec2(0.0f, 1.0f), Vec2(45, 200 - 35.0f * i), m_Content);
    // The first rule is the one line that differs between the pages, so its label is kept for
    // selectPage to rewrite.
    if (i == 0 && line != nullptr) {
      line->setTag(RULE_TAG);
      m_Rule = line;
    }
  }
  // Has to follow the tabs, the pages and the rule line, since it touches all of them.
  selectPage(1);
  return true;
}

// Builds one box that has no parent yet; init positions it and adds it to a page. Gives null when
// the row or the frame picture is missing, which the caller must check. The boss number goes into
// the button's tag, so boss 3 gets 103 and onBtnTouch can recover it.
Node* MingmenSelectUI::getBossBox(const std::string& key, int boss) {
  const Dictionary* row = configRow(GlobalData::getInstance()->m_MmChallengeConfig, configKeyInt(key));
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("imgBg24.png", Rect(23, 23, 20, 7));
  if (box == nullptr || row == nullptr) return nullptr;
  box->setContentSize(Size(580, 130));
  box->setAnchorPoint(Vec2::ZERO);
  gang_screens::addLabel(NodeTool::kTitleFont, "BOSS:" + configText(row, "name"), Color4B(255, 255, 255, 255), 30, Vec2(0.0f, 0.5f),
                         Vec2(134, 106), box, Color4B(38, 6, 0, 255), 2);
  NodeTool::addLabel(NodeTool::kTitleFont, "掉落：", kBrown, 24, Vec2(0.0f, 0.5f), Vec2(134, 65), box);
  NodeTool::addLabel(NodeTool::kTitleFont, configText(row, "describtion"), kBrown, 22, Vec2(0.0f, 0.5f), Vec2(134, 32), box);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* choose = gang_screens::addButton(box, "选择难度", "btnBackgroundBlue.png", Size(124, 56), Vec2(510, 65), BOSS_TAG + boss, 22,
                                                      this, handler)) {
    if (choose->getTitleLabel() != nullptr) choose->getTitleLabel()->enableOutline(Color4B(23, 57, 125, 255), 2);
  }
  NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(65, 65), box);
  NodeTool::addSprite(configText(row, "resources") + ".png", Vec2(0.5f, 0.5f), Vec2(65, 65), box);
  return box;
}

// Takes a page number from 1, while the arrays count from 0. Both tabs are repainted on each call,
// so the tab that loses the selection is reset along with the one that gains it.
void MingmenSelectUI::selectPage(int n) {
  m_Page = n;
  for (int i = 0; i < 2; ++i) {
    const bool selected = i + 1 == n;
    if (ControlButton* button = m_PageButtons[static_cast<size_t>(i)]) {
      // A tab whose new picture can't be made keeps its old one, but its title colour and page
      // still change.
      if (Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrameName(selected ? "gangSelect2.png" : "gangNoSelect2.png", Rect(10, 10, 1, 1))) {
        button->setBackgroundSpriteForState(picture, Control::State::NORMAL);
      }
      button->setTitleColorForState(selected ? kWhite : kPale, Control::State::NORMAL);
    }
    if (Node* pageNode = m_Pages[static_cast<size_t>(i)]) pageNode->setVisible(selected);
  }
  if (m_Rule != nullptr) m_Rule->setString(n == 1 ? "1.3级帮派可以宣战绝学关卡" : "1.4级帮派可以宣战绝内关卡");
}

void MingmenSelectUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == FIRST_PAGE_TAG || tag == SECOND_PAGE_TAG) {
    // Tested before the boss range, which is open upwards: whatever lies above BOSS_TAG is taken
    // as a boss number.
    selectPage(tag == FIRST_PAGE_TAG ? 1 : 2);
  } else if (tag > BOSS_TAG) {
    const GangBean* gang = GangManager::getMyGang();
    if (gang != nullptr && tag == gang->challengeId + BOSS_TAG) {
      MessageTip::ShowNotice("不能重复宣战");
    } else if (MingmenLvSelectUI* levels = MingmenLvSelectUI::create(this, tag - BOSS_TAG)) {
      // Subtracting BOSS_TAG undoes the tag built in getBossBox: 103 opens the difficulties of
      // boss 3.
      levels->show();
    }
  }
}
