/*
 * Checks the help popup page by page: the size of its board, the texts a player reads, where a
 * text sits in its box and how the popup closes. Each test opens pages by number through the UI
 * harness, reads them back with shownLines or from the popup's own nodes, and compares them with
 * literal values. The guild page also depends on a static fame value in GangManager, so a test
 * that needs another fame has to set it before it creates the popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guild/model/GangManager.h"
#include "hub/HelpUI.h"
#include "platform/labels/Label.h"
#include "support/UiHarness.h"

namespace {

using testing_support::UiHarness;

class HelpUITest : public testing_support::UiTest {
 protected:
  // The guild page shows the guild table's sneak-attack fame, which an earlier test's store load
  // may have left set.
  void SetUp() override {
    UiTest::SetUp();
    // The row for page 18 in the big table expects a fame of 0 in its first line, so a value left
    // over from elsewhere would fail it.
    GangManager::m_minFameSneakAttack = 0;
  }
  // The fame is static and outlives the fixture: the guild page test ends with it at 800, which
  // must not reach later tests.
  void TearDown() override {
    GangManager::m_minFameSneakAttack = 0;
    UiTest::TearDown();
  }

  // The lines a player reads on the page, top to bottom: every label but the bullets, and the
  // one text of a text-block page cut at its line ends.
  static std::vector<std::string> shownLines(HelpUI* popup) {
    std::vector<std::string> lines;
    for (const std::string& text : UiHarness::texts(popup)) {
      // Bullets are labels of their own, so they would otherwise count as lines and could stand in
      // for the first or last text.
      if (text == "·" || text.empty()) continue;
      lines.push_back(text);
    }
    // Several labels are already one line each and an empty page has nothing to cut, so only a
    // lone label goes on to be split.
    if (lines.size() != 1) return lines;
    std::vector<std::string> cut;
    size_t start = 0;
    const std::string text = lines.front();
    while (true) {
      const size_t end = text.find('\n', start);
      // The piece runs up to the line end and leaves it out: for "a\r\nb" the first pass takes
      // "a\r", and the second, finding no line end, takes the rest, "b".
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // Drops the carriage return of a two-character line end, which would make the comparison
      // with the expected text fail.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      cut.push_back(line);
      // The check stands after the push so that the last piece is kept; a text that closes with a
      // line end therefore yields a final empty line.
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return cut;
  }
};

TEST_F(HelpUITest, EveryPageShowsItsTextsAtItsSize) {
  // The line count is that of shownLines, so bullets are left out. Page 21 has a single line,
  // which is why its first and last texts are the same.
  const struct {
    int page;
    float width;
    float height;
    size_t lines;
    const char* first;
    const char* last;
  } cases[] = {
      {2, 650, 380, 4, "装备打造：",
       "点击刷新按钮可以刷新一个新的可打造装备。"},
      {3, 650, 640, 8, "宝石镶嵌：",
       "点击宝石可升级，宝石最多可升至15级。"},
      {4, 650, 640, 6, "江湖武功：",
       "玄武令可在比武切磋商店兑换，丹药可在交易市场购买。"},
      {5, 650, 640, 6, "绝世武学",
       "玄武令可在比武切磋商店兑换，丹药可在交易市场购买。"},
      {6, 650, 640, 6, "绝世内功：",
       "玄武令可在比武切磋商店兑换，丹药可在交易市场购买。"},
      {7, 650, 1000, 25, "战斗属性:",
       "银两获得加成 增加角色获得银两的效率"},
      {9, 690, 600, 4, "一、跨服匹配对手，你们的对手是来自各服的精英，帮派将按其成员中最高等级分为多个战区，分别为:麒麟(20-60级),玄武(61-85级),白虎(86-105级),朱雀(106-115级),青龙(116-120级)。",
       "四、帮派报名后新加入的成员若等级过高则该成员将无缘本期帮战。"},
      {10, 690, 650, 4, "一、令牌通过注入各种龙魂可极大提升各项战斗属性。",
       "四、龙魂品质绝品>上品>中品，绝品龙魂可提供强大的属性加成。"},
      {11, 690, 560, 7, "1.每天18点前可由帮主或副帮主发起一次名门宣战，宣战成功帮派成员开始报名，20:30开始战斗",
       "7.挑战失败会退还部分战旗"},
      {12, 690, 450, 4, "一、每个令牌最多可注入7种龙魂。",
       "四、当高级与低级同类型的龙魂同时存在时，只有最高级的生效。"},
      {13, 690, 550, 4, "1.当前玩家等级小于服务器等级时，才可以进行加速修炼。",
       "4.加速修炼状态不可叠加，已经开始修炼的玩家无法重复修炼。"},
      {14, 676, 860, 7, "\t华山一役，中原武林大败，无数正派武学秘籍、武林瑰宝被掠至光明顶，此后数载，魔教横行，江湖门派接连被灭，武林中人人自危、噤若寒蝉！在此存亡之际，八大派再次举行武林大会，推选武林盟主，共议围攻光明顶，剿灭魔教，夺回本门传承典籍，并遣各派精英弟子前往光明顶，刺探敌情！",
       "五、学习和上阵奇门遁甲会为挑战光明顶带来巨大的实力提升。"},
      {15, 676, 860, 7, "\t当年华山大战，我正道武林泰斗折损近半，更有几位前辈重伤被擒，多年来忍辱负重，以易为里，以光明顶独特地理为表，融合本门武学精要，创出各奇门遁甲秘术，以克制光明顶之地理优势！",
       "五、奇门遁甲分为主属性（随着等级成长，品质决定主属性成长速度）、领悟属性（每十级自动领悟，可领悟十次）、神助属性（奇门遁甲之间的合纵）。"},
      {16, 676, 450, 2, "一、奇门遁甲带来的属性加成会随着等级的提升而提升，品质越大提升幅度越大！",
       "二、在光明顶的战斗胜利可以获得与经验值相等的熟练度，平均分配给已经上阵的奇门遁甲术，如果只上阵了一个，则独享熟练度。"},
      {17, 676, 550, 6, "一、点击摇钱树可获得银两，还有几率掉落元宝，暴击会获得多倍银两！",
       "六、每日有三次免费上贡贡香的机会。"},
      {18, 676, 1000, 9, "一、帮派创建后，初始帮派知名度为零。知名度0点以下为江湖隐秘帮派，可以偷袭其他非隐秘帮派，偷袭成功可获得对方仓库中的物品。",
       "九、在天下帮派榜中，帮派按知名度由高到低排列。玩家可以查看帮派信息后决定是否加入，也可以通过帮派的名称、帮派编号搜索出帮派加入。"},
      {19, 676, 700, 8, "一、二级以上帮派可以攻打帮派副本。",
       "八、每天4点重置帮派副本、发放帮贡奖励。"},
      {20, 676, 550, 6, "一、帮派升级需要使用一定数量的各类建材，建材需由帮众捐献。",
       "四、帮派升级后可获得相应的等级加成。"},
      {21, 676, 550, 1, "参加帮战、名门、帮派副本、帮派签到、捐献可提升你的帮派活跃度，以获取更高的帮派地位与称号，同时帮派签到会获得额外的帮贡奖励！(退出帮派不会清空)",
       "参加帮战、名门、帮派副本、帮派签到、捐献可提升你的帮派活跃度，以获取更高的帮派地位与称号，同时帮派签到会获得额外的帮贡奖励！(退出帮派不会清空)"},
  };
  for (const auto& c : cases) {
    HelpUI* popup = ui.open(HelpUI::create(c.page));
    ASSERT_NE(popup, nullptr) << c.page;
    EXPECT_EQ(popup->getBoardSize().width, c.width) << c.page;
    EXPECT_EQ(popup->getBoardSize().height, c.height) << c.page;
    const std::vector<std::string> lines = shownLines(popup);
    // Stops on a wrong count, because front() and back() are undefined on an empty list.
    ASSERT_EQ(lines.size(), c.lines) << c.page;
    EXPECT_EQ(lines.front(), c.first) << c.page;
    EXPECT_EQ(lines.back(), c.last) << c.page;
    EXPECT_TRUE(UiHarness::isSeen(popup->getChildByTag(HelpUI::CLOSE_TAG))) << c.page;
    ASSERT_TRUE(ui.pressButton(popup, HelpUI::CLOSE_TAG)) << c.page;
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<HelpUI>(), nullptr) << c.page;
  }
}

TEST_F(HelpUITest, PagesWithoutTextsAreEmptyAndOfSizeZero) {
  // Takes numbers below the first filled page, the gap at 8, the first number past 21 and one far
  // outside.
  for (int page : {-3, 0, 1, 8, 22, 1000}) {
    HelpUI* popup = ui.open(HelpUI::create(page));
    ASSERT_NE(popup, nullptr) << page;
    EXPECT_EQ(popup->getBoardSize().width, 0.0f) << page;
    EXPECT_EQ(popup->getBoardSize().height, 0.0f) << page;
    EXPECT_TRUE(shownLines(popup).empty()) << page;
    EXPECT_EQ(popup->getChildByTag(HelpUI::CLOSE_TAG), nullptr) << page;
    EXPECT_EQ(popup->getTitleNode(), nullptr) << page;
    // These pages have no close button to press, so the popup is closed directly.
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(HelpUITest, TheGuildPageShowsTheSneakAttackFameOfTheGuildTable) {
  GangManager::m_minFameSneakAttack = 500;
  HelpUI* popup = ui.open(HelpUI::create(18));
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> lines = shownLines(popup);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.front(),
            "一、帮派创建后，初始帮派知名度为零。知名度500点以下为江湖隐秘帮派，可以偷袭其他非隐秘帮派，偷袭成功可获得对方仓库中的物品。");
  // The page is built once: a later change shows on the next opening only.
  GangManager::m_minFameSneakAttack = 800;
  EXPECT_EQ(shownLines(popup).front().find("知名度800"), std::string::npos);
}

TEST_F(HelpUITest, TheSummitPagesHangTheirTextFromTheTopOfTheBox) {
  // A short-page text is centred in its box; the two long story pages start at the box's top.
  for (int page : {10, 13, 14, 15}) {
    HelpUI* popup = ui.open(HelpUI::create(page));
    ASSERT_NE(popup, nullptr);
    platform::Label* text = popup->getTextLabel();
    ASSERT_NE(text, nullptr);
    const float box = text->getContentSize().height;
    const float top = text->getLineOrigin(0).y;
    // Heights count upward from the foot of the box, so a first line at the full box height starts
    // at the very top, while a centred text begins lower.
    if (page == 14 || page == 15) {
      EXPECT_FLOAT_EQ(top, box) << page;
    } else {
      EXPECT_LT(top, box) << page;
    }
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(HelpUITest, TheGlossaryEndsFiftyPointsAboveTheBoardsFoot) {
  HelpUI* popup = ui.open(HelpUI::create(7));
  ASSERT_NE(popup, nullptr);
  platform::Node* board = popup->getBackgroundNode();
  ASSERT_NE(board, nullptr);
  platform::Node* last = nullptr;
  for (platform::Node* child : popup->getChildren()) {
    auto* label = dynamic_cast<platform::Label*>(child);
    if (label != nullptr && label->getString() == "银两获得加成 增加角色获得银两的效率") last = label;
  }
  ASSERT_NE(last, nullptr);
  // A node's position is that of its anchor, so the foot lies height times anchor below it: a
  // board 1000 high, anchored at 0.5 and placed at 640, ends at 140.
  const float boardBottom = board->getPositionY() - board->getContentSize().height * board->getAnchorPoint().y;
  EXPECT_FLOAT_EQ(last->getPositionY() - boardBottom, 50.0f);
  EXPECT_FALSE(UiHarness::isSeen(popup->getOuterBox()));
}

}  // namespace
