/*
 * Gives guild cases their own config tables, built in code so that the expected numbers can be
 * read here. The constructor writes them as scrambled property lists into a temporary folder that
 * is searched before the shared fixtures; SetUp then starts the stores that read them, and
 * TearDown releases the props. The static helpers work on the other side: one feeds a warehouse
 * list in as a server message, the others read labels back by their tag.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuildScreenTest.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "platform/data/TableScrambler.h"
#include "platform/labels/Label.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"

namespace guild_test {

using Row = std::map<std::string, std::string>;
using Table = std::map<int, Row>;

// The guild screens over tables of the case's own making: written before the stores start (the
// base's SetUp), read ahead of the shared fixtures.
class GuildFeatureTest : public GuildScreenTest {
 protected:
  // GoogleTest constructs a new fixture for each case, so every case has its own folder and no
  // table is left over from another. The body runs before any SetUp, which is what puts the files
  // in place in time.
  GuildFeatureTest()
      : m_roots({m_dir.path(), testing_support::fixtureDir("hub"), testing_support::fixtureDir("guild"),
                 testing_support::fixtureDir("app")}) {
    writeTable("Config/PropsConfig.xml", propsTable());
    writeTable("Config/GangLevelConfig.xml", levelTable());
    // Keys in byte order: 1, 2, 200, 3; row 200 cannot go out as a byte.
    writeTable("Config/GangStorageConfig.xml", {{1, {{"prop", "20012"}, {"number", "50"}}},
                                                {2, {{"prop", "20003"}, {"number", "30"}}},
                                                {3, {{"prop", "21001"}, {"number", "10"}}},
                                                {200, {{"prop", "21500"}, {"number", "5"}}}});
    writeTable("Config/GameCopy.xml", copyTable());
    writeTable("Config/MonsterConfig.xml", {{500001, {{"name", "山贼"}, {"headid", "31001"}, {"lv", "20"}}},
                                            {500002, {{"name", "山贼头目"}, {"headid", "31002"}, {"lv", "22"}}},
                                            {500003, {{"name", "恶狼"}, {"headid", "31003"}, {"lv", "24"}}},
                                            {500004, {{"name", "狼王"}, {"headid", "31004"}, {"lv", "26"}}}});
    writeTable("Config/MmChallengeConfig.xml", challengeTable());
    writeTable("Config/VipConfig.xml", {{0, {{"medicine", "5"}}}, {1, {{"medicine", "6"}}}});
  }

  // Props and global data are loaded after the base has started. Both need the files from the
  // constructor, so a table written later than this would not be seen by them.
  void SetUp() override {
    GuildScreenTest::SetUp();
    PropsManager::init();
    GlobalData::getInstance()->init();
  }
  // The props are released last, so whatever the base's teardown still uses finds them loaded.
  void TearDown() override {
    GuildScreenTest::TearDown();
    PropsManager::Release();
  }

  // Building materials 21152..21155, pills 20003, 20012 and 20013, one plain prop below 20000.
  static Table propsTable() {
    Table t;
    // The gain of one piece, by material: 21152 gives 10 and 21155 gives 40. The donation popup
    // multiplies these by the chosen counts, so a change here changes the gains its case expects.
    const int gains[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
      t[21152 + i] = {{"name", "建材" + std::to_string(i + 1)}, {"icon", "21152"}, {"description", "建材说明"},
                      {"effect", "29"}, {"number1", std::to_string(gains[i])}};
    }
    for (int pill : {20003, 20012, 20013}) {
      t[pill] = {{"name", "丹药" + std::to_string(pill)}, {"icon", "20003"}, {"description", "服用增加属性"}, {"effect", "3"}};
    }
    t[21001] = {{"name", "铜钥匙"}, {"icon", "21001"}, {"description", "开宝箱"}, {"effect", "1"}};
    t[21500] = {{"name", "秘籍残页"}, {"icon", "21500"}, {"description", "可合成秘籍"}, {"effect", "5"}};
    return t;
  }
  // Guild copies 400001..400004 and 400006 (no 400005), stages 1..5, guild levels 1, 1, 2, 3, 4.
  static Table copyTable() {
    Table t;
    // Ids and levels are parallel arrays. The stage comes from the position and not from the id,
    // so past the gap 400006 is stage 5.
    const int ids[] = {400001, 400002, 400003, 400004, 400006};
    const int levels[] = {1, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i + 1);
      t[ids[i]] = {{"type", "7"}, {"scean", "副本" + n}, {"explain", "简介" + n}, {"describtion", "详细说明" + n},
                   {"team", n}, {"opentime", std::to_string(levels[i])}};
    }
    return t;
  }
  // Bosses 1..8 (1..5 on the first page, 6..8 on the second) with their five difficulties.
  static Table challengeTable() {
    Table t;
    for (int boss = 1; boss <= 8; ++boss) {
      for (int n = 0; n < 5; ++n) {
        Row row = {{"name", "boss" + std::to_string(boss)}, {"book1", "21500"}, {"book2", "21001"}, {"flag", std::to_string(n + 1)}};
        // Only the row of the first difficulty carries the page, the description and the picture
        // name. For the other four, a reader has to go back to the row whose key is the boss
        // number.
        if (n == 0) {
          row["type"] = boss <= 5 ? "1" : "2";
          row["describtion"] = "绝学残页";
          row["resources"] = "mmBoss" + std::to_string(boss);
        }
        // The key joins boss and difficulty: boss 3 has rows 3, 13, 23, 33 and 43. This stays
        // unique only while there are fewer than ten bosses.
        t[boss + 10 * n] = row;
      }
    }
    return t;
  }
  // Levels 1..4; level 3 costs 10 of 21152 and 5 of 21153, level 4 is the last.
  static Table levelTable() {
    // The upItem of a level is the price of leaving it for the next. The "0" of level 4 parses to
    // no costs.
    return {{1, {{"maxpeople", "20"}, {"resources", "gangLv1"}, {"des", "一级说明|可容纳20人"}, {"upItem", "21152,2"}}},
            {2, {{"maxpeople", "25"}, {"resources", "gangLv2"}, {"des", "二级说明"}, {"upItem", "21152,4;21154,1"}}},
            {3, {{"maxpeople", "30"}, {"resources", "gangLv3"}, {"des", "三级说明|可容纳30人|开启副本"},
                 {"upItem", "21152,10;21153,5"}}},
            {4, {{"maxpeople", "35"}, {"resources", "gangLv4"}, {"des", "四级说明"}, {"upItem", "0"}}}};
  }

  // Writes an outer dictionary keyed by row number, with one dictionary of strings per row. Names
  // and values go in unescaped, so they must not contain characters with a meaning in XML, such as
  // & or <.
  void writeTable(const std::string& name, const Table& table) const {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    // Rows follow the order of the map's integer keys, so 3 is written before 200; columns follow
    // in the byte order of their names.
    for (const auto& [key, row] : table) {
      text += "  <key>" + std::to_string(key) + "</key>\n  <dict>";
      for (const auto& [column, value] : row) text += "<key>" + column + "</key><string>" + value + "</string>";
      text += "</dict>\n";
    }
    text += "</dict>\n</plist>\n";
    // The text is scrambled with the key the platform itself reports, so the stores read these
    // tables by their normal path.
    testing_support::writeFixtureFile(m_dir.file(name), platform::scrambleTable(text, platform::getTableScrambleKey()));
  }

  // Each call delivers a complete list: a material left out counts as none, and an empty list is
  // valid. One price applies to all props of the call.
  static void warehouse(const std::vector<std::pair<int, int>>& counts, int price = 0) {
    auto message = std::make_unique<ResMMWarehouseMessage>();
    for (const auto& [id, count] : counts) {
      auto prop = std::make_unique<MMProp>();
      prop->itemId = id;
      prop->count = count;
      prop->price = price;
      message->props.push_back(std::move(prop));
    }
    receive(std::move(message));
  }
  // The text of the label with `tag` under `root`, "" when none.
  static std::string labelText(platform::Node* root, int tag) {
    // A missing root, a missing child and a child that is no label all end as null here and give
    // "". An expected "" therefore does not prove that the label exists.
    auto* label = root != nullptr ? dynamic_cast<platform::Label*>(root->getChildByTag(tag)) : nullptr;
    return label != nullptr ? label->getString() : std::string();
  }
  // Asks the node for its own visible flag only; a hidden parent is not noticed. A missing node
  // counts as not shown.
  static bool labelShown(platform::Node* root, int tag) {
    platform::Node* label = root != nullptr ? root->getChildByTag(tag) : nullptr;
    return label != nullptr && label->isVisible();
  }

 private:
  // Has to be declared before m_roots, which takes its path while being built, as members are
  // initialised in the order of their declaration. On destruction the roots go first and the
  // folder after them.
  testing_support::TempDir m_dir;
  testing_support::ScopedFileRoots m_roots;
};

}  // namespace guild_test
