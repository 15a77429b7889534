#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <vector>

#include "battle/BattleViews.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "platform/sprites/ShaderProgram.h"
#include "support/TempDir.h"
#include "uikit/EffectGreyScale.h"
#include "app/AppTestFixture.h"
#include "platform/data/TableScrambler.h"

namespace {

using app_test::AppTest;

class ConfigTablesTest : public AppTest {
 protected:
  GlobalData* loaded() {
    GlobalData* data = GlobalData::getInstance();
    data->init();
    return data;
  }
};

TEST_F(ConfigTablesTest, LoadsEveryTableOnce) {
  GlobalData* data = loaded();
  EXPECT_TRUE(data->m_TablesLoaded);
  for (platform::Dictionary* table :
       {data->m_EquipStrengConfig, data->m_EquipStrengConsumptionConfig, data->m_FeatureConfig,
        data->m_GameCopyConfig, data->m_MonsterConfig, data->m_AttributeConfig, data->m_ActorFirstNameConfig,
        data->m_ActorLastNameConfig, data->m_VipConfig, data->m_UpgradeExpConfig, data->m_SkillOpenLevelConfig,
        data->m_RechargeConfig, data->m_RechargeConfig2, data->m_LevelUpGiftConfig, data->m_MmChallengeConfig,
        data->m_DragonConfig, data->m_AnswerConfig, data->m_KuangdongConfig, data->m_MineRankConfig,
        data->m_GemAndMeridiansConfig, data->m_ActivityAwardsConfig, data->m_ActivityShopConfig,
        GlobalData::MsgCodeConfig}) {
    ASSERT_NE(nullptr, table);
  }
  // Readers find rows by decimal id and columns by name.
  EXPECT_EQ(10, data->m_FeatureConfig->dictionaryForKey("3")->valueForKey("data1")->intValue());
  EXPECT_EQ("银两不足", GlobalData::MsgCodeConfig->dictionaryForKey("1001")->valueForKey("content")->getString());
  EXPECT_EQ(nullptr, data->m_FeatureConfig->objectForKey("999"));
  EXPECT_EQ("", data->m_FeatureConfig->dictionaryForKey("3")->valueForKey("nothing")->getString());
  // The flat table: each row is the display name itself.
  EXPECT_EQ("内力", data->m_AttributeConfig->valueForKey("2")->getString());
  EXPECT_EQ(1u, data->m_MmChallengeConfig->count());
  EXPECT_NE(nullptr, Tool::instance.load());
}

TEST_F(ConfigTablesTest, SecondInitLoadsNothing) {
  GlobalData* data = loaded();
  platform::Dictionary* feature = data->m_FeatureConfig;
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  const WorldMapInfo* map = data->m_WorldMapInfos.at(1).get();
  data->init();
  EXPECT_EQ(feature, data->m_FeatureConfig);
  EXPECT_EQ(panel, BattleViews::m_GameBattleUI);
  EXPECT_EQ(map, data->m_WorldMapInfos.at(1).get());
}

TEST_F(ConfigTablesTest, LevelExperience) {
  GlobalData* data = loaded();
  const std::map<int32_t, int64_t> expected = {{1, 100}, {2, 0}, {3, 5000000000LL}, {4, 0}, {5, -7}};
  EXPECT_EQ(expected, data->m_LevelExp);
}

TEST_F(ConfigTablesTest, WorldMapTakesTypesZeroAndOne) {
  GlobalData* data = loaded();
  // Type 0 by "team": of two rows with team 2 the one visited later (1003) remains; the row
  // without a type reads as type 0.
  ASSERT_EQ((std::vector<int32_t>{1, 2, 4}), [&] {
    std::vector<int32_t> keys;
    for (const auto& entry : data->m_WorldMapInfos) keys.push_back(entry.first);
    return keys;
  }());
  const WorldMapInfo& first = *data->m_WorldMapInfos.at(1);
  EXPECT_EQ(1001, first.id);
  EXPECT_EQ("青石镇", first.scean);
  EXPECT_EQ(1, first.team);
  EXPECT_EQ("新手之地", first.explain);
  EXPECT_EQ(1, first.opentime);
  EXPECT_EQ(1003, data->m_WorldMapInfos.at(2)->id);
  EXPECT_EQ("后来的说明", data->m_WorldMapInfos.at(2)->explain);

  // Type 1 by row id; the type-2 row 110002 is in neither table.
  ASSERT_EQ(1u, data->m_WorldMapBossInfos.size());
  const WorldMapBossInfo& boss = *data->m_WorldMapBossInfos.at(110001);
  EXPECT_EQ("黑风寨主", boss.scean);
  EXPECT_EQ(1, boss.team);
  for (const auto& entry : data->m_WorldMapInfos) EXPECT_NE(110002, entry.second->id);
}

TEST_F(ConfigTablesTest, MinesMonstersAndRanks) {
  GlobalData* data = loaded();
  ASSERT_EQ(2u, data->m_MineInfos.size());
  const MineInfo& mine = *data->m_MineInfos.at(1);
  EXPECT_EQ(1, mine.lv);
  EXPECT_EQ(20, mine.needlv);
  EXPECT_EQ((std::array<int32_t, 7>{20001, 20002, 20003, 20004, 20005, 20006, 20007}), mine.monster);
  EXPECT_EQ((std::array<int32_t, 7>{20001, 0, 0, 0, 0, 0, 0}), data->m_MineInfos.at(2)->monster);

  const MineBossInfo& rank = *data->m_MineBossInfos.at(1);
  EXPECT_EQ("1-10", rank.num);
  EXPECT_EQ("矿主", rank.name);
  EXPECT_EQ("前十名", rank.description);

  const MonsterInfo& bandit = *data->m_MonsterInfos.at(20001);
  EXPECT_EQ("山贼", bandit.name);
  EXPECT_EQ(3, bandit.headid);
  EXPECT_EQ(5, bandit.lv);
  EXPECT_EQ(1200, bandit.life);
  EXPECT_EQ(300, bandit.mana);
  // Text that is not a number and missing columns read as 0.
  const MonsterInfo& wolf = *data->m_MonsterInfos.at(20002);
  EXPECT_EQ(0, wolf.headid);
  EXPECT_EQ(0, wolf.life);
}

TEST_F(ConfigTablesTest, ActivityListsAscendWhateverTheFileOrder) {
  GlobalData* data = loaded();
  std::vector<int32_t> awards;
  for (const auto& info : data->m_ActivityAwards) awards.push_back(info->id);
  EXPECT_EQ((std::vector<int32_t>{9, 10, 100}), awards);
  std::vector<int32_t> goods;
  for (const auto& info : data->m_ActivityShopGoods) goods.push_back(info->id);
  EXPECT_EQ((std::vector<int32_t>{4, 30, 200}), goods);

  const ActivityAwardsInfo& award = *data->m_ActivityAwards.front();
  EXPECT_EQ(10013, award.activity_id);
  EXPECT_EQ(100, award.money);
  EXPECT_EQ(20, award.dollar);
  EXPECT_EQ("21003", award.items[2].item);
  EXPECT_EQ("物品3", award.items[2].name);
  EXPECT_EQ(303, award.items[2].icon);
  EXPECT_EQ(3, award.items[2].num);
  EXPECT_EQ("2|3", award.number2);  // text here...
  EXPECT_EQ("", award.number3);

  const ActivityShopInfo& shop = *data->m_ActivityShopGoods.front();
  EXPECT_EQ(10009, shop.activity_id);
  EXPECT_EQ("金疮药", shop.name);
  EXPECT_EQ(12, shop.icon);
  EXPECT_EQ("21001", shop.prop);
  EXPECT_EQ("回复气血", shop.des);
  EXPECT_EQ(1, shop.species1);
  EXPECT_EQ(5, shop.number1);  // ...numbers there
  EXPECT_EQ(2, shop.species2);
  EXPECT_EQ(8, shop.number2);
  EXPECT_EQ(3, shop.arg1);
  EXPECT_EQ(4, shop.arg2);
}

TEST_F(ConfigTablesTest, GreyShaderPrefersTheDownloadedCopy) {
  {
    GlobalData* data = loaded();
    ASSERT_NE(nullptr, data->m_GrayProgram);
    EXPECT_NE(std::string::npos, data->m_GrayProgram->getFragmentSource().find("packaged grey"));
    EXPECT_EQ(platform::SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, data->m_GrayProgram->getVertexSource());
    GlobalData::destroyInstance();
  }
  testing_support::writeFixtureFile(writable().file("download/Shader/gray.fsh"), "// downloaded grey\n");
  GlobalData* data = loaded();
  ASSERT_NE(nullptr, data->m_GrayProgram);
  EXPECT_EQ("// downloaded grey\n", data->m_GrayProgram->getFragmentSource());
}

// The game's own order: the loader builds GlobalData's program first, and a grey icon's effect
// is made from it later.
TEST_F(ConfigTablesTest, UnusableDownloadedGreyShaderFallsBackToThePackagedOne) {
  testing_support::writeFixtureFile(writable().file("download/Shader/gray.fsh"), "");
  GlobalData* data = loaded();
  ASSERT_NE(nullptr, data->m_GrayProgram);
  EXPECT_NE(std::string::npos, data->m_GrayProgram->getFragmentSource().find("packaged grey"));
  EXPECT_TRUE(data->m_GrayProgram->isLinked());

  EffectGreyScale* effect = EffectGreyScale::create();
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(effect->getGLProgramState(), nullptr);
  platform::GLProgram* program = effect->getGLProgramState()->getGLProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_NE(std::string::npos, program->getFragmentSource().find("packaged grey"));
  EXPECT_NE(std::string::npos, effect->getFragSource().find("packaged grey"));
}

TEST_F(ConfigTablesTest, LanguageStrings) {
  GlobalData* data = GlobalData::getInstance();  // read by the constructor, before init
  EXPECT_EQ("%d级开放", data->getLangString("X_LEVEL_OPEN"));
  EXPECT_EQ("", data->getLangString("NO_SUCH_KEY"));
}

TEST_F(ConfigTablesTest, MissingTablesGiveEmptyTypedTables) {
  testing_support::TempDir empty;
  platform::FileUtils::getInstance()->setSearchPaths({empty.path()});
  GlobalData* data = loaded();
  // A table that is missing is empty, not null.
  EXPECT_EQ(0u, data->m_GameCopyConfig->count());
  EXPECT_EQ(0u, data->m_MmChallengeConfig->count());
  EXPECT_TRUE(data->m_LevelExp.empty());
  EXPECT_TRUE(data->m_WorldMapInfos.empty());
  EXPECT_TRUE(data->m_ActivityAwards.empty());
  EXPECT_TRUE(data->m_LangMap.empty());
  EXPECT_EQ(nullptr, data->m_GrayProgram);
  EXPECT_NE(nullptr, BattleViews::m_GameBattleUI);  // the views do not depend on the tables
}

TEST_F(ConfigTablesTest, TablesNeedTheirScrambleKey) {
  platform::setTableScrambleKey("another-deployment");
  GlobalData* data = loaded();
  platform::setTableScrambleKey(platform::kDefaultTableScrambleKey);
  EXPECT_EQ(0u, data->m_FeatureConfig->count());
  EXPECT_EQ("%d级开放", data->getLangString("X_LEVEL_OPEN"));  // the language map is not scrambled
}

// Tables read ahead are taken once, by name, while their file is the one that was read; after
// that, or when the file or the search paths changed, the file is read again.
class ReadAheadTest : public ConfigTablesTest {
 protected:
  void SetUp() override {
    ConfigTablesTest::SetUp();
    dropPendingConfigTables();
  }
  void TearDown() override {
    dropPendingConfigTables();
    ConfigTablesTest::TearDown();
  }
};

TEST_F(ReadAheadTest, AHandedOverTableIsTakenOnceInsteadOfItsFile) {
  PreloadedConfigTables tables = readConfigTables({"Config/FeatureConfig.xml", "Config/NoSuchTable.xml"});
  ASSERT_EQ(tables.size(), 1u);
  platform::Dictionary* read = tables.front().table.get();
  handOverConfigTables(std::move(tables));
  EXPECT_EQ(pendingConfigTables(), 1u);
  EXPECT_FALSE(loadConfigTable("Config/MsgCodeConfig.xml").get() == read);
  EXPECT_EQ(pendingConfigTables(), 1u);
  platform::RefPtr<platform::Dictionary> taken = loadConfigTable("Config/FeatureConfig.xml");
  EXPECT_EQ(taken.get(), read);
  EXPECT_EQ(pendingConfigTables(), 0u);
  platform::RefPtr<platform::Dictionary> again = loadConfigTable("Config/FeatureConfig.xml");
  ASSERT_TRUE(again);
  EXPECT_NE(again.get(), read);
  EXPECT_EQ(10, again->dictionaryForKey("3")->valueForKey("data1")->intValue());
}

TEST_F(ReadAheadTest, ASetReadSideBySideComesBackInItsOrderWithoutTheMissingFiles) {
  const std::vector<const char*> files = {"Config/FeatureConfig.xml", "Config/NoSuchTable.xml", "Config/MsgCodeConfig.xml",
                                          "Config/VipConfig.xml", "Config/NoSuchTableEither.xml", "Config/GameCopy.xml"};
  PreloadedConfigTables tables = readConfigTables(files);
  std::vector<std::string> read;
  for (const PreloadedConfigTable& entry : tables) {
    ASSERT_TRUE(entry.table);
    EXPECT_GT(entry.table->count(), 0u) << entry.file;
    read.push_back(entry.file);
  }
  EXPECT_EQ(read, (std::vector<std::string>{"Config/FeatureConfig.xml", "Config/MsgCodeConfig.xml", "Config/VipConfig.xml",
                                            "Config/GameCopy.xml"}));
}

TEST_F(ReadAheadTest, AFileChangedSinceTheReadIsReadAgain) {
  testing_support::TempDir first, second;
  const std::string table = "<plist><dict><key>3</key><dict><key>data1</key><string>%s</string></dict></dict></plist>";
  auto write = [&table](const testing_support::TempDir& dir, const std::string& value) {
    std::string xml = table;
    xml.replace(xml.find("%s"), 2, value);
    testing_support::writeFixtureFile(dir.file("Config/FeatureConfig.xml"),
                                      platform::scrambleTable(xml, platform::kDefaultTableScrambleKey));
  };
  auto* files = platform::FileUtils::getInstance();
  const std::vector<std::string> saved = files->getSearchPaths();
  struct Case {
    const char* what;
    std::function<void()> change;
    int expected;
  };
  const Case cases[] = {
      {"unchanged", [] {}, 1},
      {"rewritten", [&] { write(first, "22"); }, 22},
      {"another folder first", [&] { files->setSearchPaths({second.path(), first.path()}); }, 3},
  };
  for (const Case& c : cases) {
    write(first, "1");
    write(second, "3");
    files->setSearchPaths({first.path()});
    handOverConfigTables(readConfigTables({"Config/FeatureConfig.xml"}));
    // A rewrite within the same tick of the clock still differs in size.
    c.change();
    platform::RefPtr<platform::Dictionary> loaded = loadConfigTable("Config/FeatureConfig.xml");
    ASSERT_TRUE(loaded) << c.what;
    EXPECT_EQ(c.expected, loaded->dictionaryForKey("3")->valueForKey("data1")->intValue()) << c.what;
    EXPECT_EQ(pendingConfigTables(), 0u) << c.what;
  }
  files->setSearchPaths(saved);
}

}  // namespace
