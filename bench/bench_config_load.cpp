// Start-up cost of the configuration tables: GlobalData's load of its 23 tables (read, unscramble,
// parse into dictionaries, build the typed tables) against pugixml parsing the same files bare.
// The sample set is generated into a temporary folder: 600 rows of 12 columns per table, about
// the size of the shipped tables.

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "platform/data/TableScrambler.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"

namespace {

constexpr int kRows = 600;
constexpr int kExtraColumns = 8;

const char* const kTables[] = {
    "AttirbuteConfig.xml", "GameCopy.xml", "MonsterConfig.xml", "ActorFirstNameConfig.xml",
    "ActorLastNameConfig.xml", "UpgradeExpConfig.xml", "MsgCodeConfig.xml", "SkillOpenLevelConfig.xml",
    "EquipStrengConfig.xml", "EquipStrengConsumptionConfig.xml", "FeatureConfig.xml", "VipConfig.xml",
    "RechargeConfig.xml", "RechargeConfig2.xml", "LevelUpGiftConfig.xml", "MmChallengeConfig.xml",
    "DragonConfig.xml", "AnswerConfig.xml", "kuangdong.xml", "MineRank.xml", "GemAndMeridiansConfig.xml",
    "ActivityAwardsConfig.xml", "ActivityShopConfig.xml",
};

void column(std::string& xml, const std::string& key, const std::string& value) {
  xml += "    <key>" + key + "</key>\n    <string>" + value + "</string>\n";
}

// A table whose rows carry the columns GlobalData reads, plus filler columns of Chinese text.
std::string makeTable(const std::string& name) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
  for (int row = 1; row <= kRows; ++row) {
    const std::string id = std::to_string(100000 + row);
    xml += "  <key>" + id + "</key>\n";
    if (name == "AttirbuteConfig.xml") {
      xml += "  <string>属性" + id + "</string>\n";
      continue;
    }
    xml += "  <dict>\n";
    column(xml, "type", std::to_string(row % 3));
    column(xml, "team", std::to_string(row % 50));
    column(xml, "exp", std::to_string(int64_t{1000} * row * row));
    column(xml, "name", "名字" + id);
    column(xml, "scean", "场景" + id);
    column(xml, "activity_id", std::to_string(10000 + row % 40));
    column(xml, "monster1", std::to_string(20000 + row));
    column(xml, "number1", std::to_string(row));
    for (int extra = 0; extra < kExtraColumns - 4; ++extra) {
      column(xml, "data" + std::to_string(extra), "说明文字，第" + std::to_string(extra) + "列");
    }
    xml += "  </dict>\n";
  }
  xml += "</dict>\n</plist>\n";
  return xml;
}

struct SampleSet {
  SampleSet() {
    char pattern[] = "/tmp/wuxia-bench-config-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    root = std::string(made) + "/";
    std::filesystem::create_directories(root + "Config");
    std::filesystem::create_directories(root + "writable");
    std::filesystem::create_directories(root + "Shader");
    std::ofstream(root + "Shader/gray.fsh") << "void main() {}\n";
    const std::string key = platform::getTableScrambleKey();
    for (const char* table : kTables) {
      std::string xml = makeTable(table);
      std::ofstream(root + "Config/" + table, std::ios::binary) << platform::scrambleTable(xml, key);
      plain.push_back(std::move(xml));
    }
    auto* files = platform::FileUtils::getInstance();
    files->setSearchPaths({root});
    files->setWritablePath(root + "writable");
  }
  ~SampleSet() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::string root;
  std::vector<std::string> plain;  // the tables' XML text, in load order
};

SampleSet& samples() {
  static SampleSet set;
  return set;
}

// GlobalData's own path: 23 files read, unscrambled, parsed into dictionaries, typed tables built.
void BM_GlobalDataLoadTables(benchmark::State& state) {
  samples();
  GlobalData* data = GlobalData::getInstance();
  for (auto _ : state) {
    data->loadTables();
    benchmark::DoNotOptimize(data->m_WorldMapInfos.size());
  }
  state.counters["rows"] = static_cast<double>(data->m_MonsterConfig->count());
  GlobalData::destroyInstance();
  platform::Director::destroyInstance();
}
BENCHMARK(BM_GlobalDataLoadTables)->Unit(benchmark::kMillisecond);

// The same files read and unscrambled, then parsed by pugixml into a DOM and nothing more.
void BM_PugixmlParseSameFiles(benchmark::State& state) {
  const SampleSet& set = samples();
  const std::string key = platform::getTableScrambleKey();
  for (auto _ : state) {
    for (const char* table : kTables) {
      std::ifstream in(set.root + "Config/" + table, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto text = platform::unscrambleTable(bytes, key, table);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text->data(), text->size()));
    }
  }
}
BENCHMARK(BM_PugixmlParseSameFiles)->Unit(benchmark::kMillisecond);

// pugixml alone on the plain text already in memory: the floor of any XML-based load.
void BM_PugixmlParsePlainText(benchmark::State& state) {
  const SampleSet& set = samples();
  for (auto _ : state) {
    for (const std::string& text : set.plain) {
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  }
}
BENCHMARK(BM_PugixmlParsePlainText)->Unit(benchmark::kMillisecond);

}  // namespace
