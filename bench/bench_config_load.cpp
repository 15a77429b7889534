// Start-up cost of the configuration tables: GlobalData's load of its 23 tables (read, unscramble,
// parse into dictionaries, build the typed tables) against pugixml parsing the same files bare
// through the same read, each load timed as a first start; the data loader's share of it and the
// main thread's frame when the server selection comes up; and the load split into its read,
// unscramble, check and parse steps (BM_TableLoad*), the unscramble's and the check's throughput
// as bytes per second.
// The sample set is generated into a temporary folder: 600 rows of 12 columns per table, about
// the size of the shipped tables.

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/data/PlistXml.h"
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
    // The language file and the word list every start reads too, so that their absence is not
    // logged at every load.
    std::filesystem::create_directories(root + "lang");
    std::filesystem::create_directories(root + "screen");
    std::ofstream(root + "lang/zh-cn") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<plist version=\"1.0\"><dict></dict></plist>\n";
    std::ofstream(root + "screen/screen.txt") << "外挂";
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

// The heap in use now, for the loaded tables' footprint.
size_t heapInUse() { return mallinfo2().uordblks; }

size_t plainBytes(const SampleSet& set) {
  size_t total = 0;
  for (const std::string& text : set.plain) total += text.size();
  return total;
}

// One untimed load first, so that neither side of a pair runs on a cold heap.
void warmUp() {
  static bool done = false;
  if (done) return;
  done = true;
  GlobalData::getInstance()->loadTables();
  GlobalData::destroyInstance();
}

// A fresh GlobalData for every iteration, made and destroyed outside the timing: the load is
// timed as at a first start, with nothing of an earlier load freed inside it.
template <typename Body>
void eachFirstStart(benchmark::State& state, Body body) {
  for (auto _ : state) {
    state.PauseTiming();
    GlobalData::destroyInstance();
    GlobalData* data = GlobalData::getInstance();
    state.ResumeTiming();
    body(data);
  }
  GlobalData::destroyInstance();
}

// GlobalData's own path: 23 files read, unscrambled, parsed into dictionaries, typed tables built.
void BM_GlobalDataLoadTables(benchmark::State& state) {
  const SampleSet& set = samples();
  warmUp();
  eachFirstStart(state, [](GlobalData* data) {
    data->loadTables();
    benchmark::DoNotOptimize(data->m_WorldMapInfos.size());
  });
  // The footprint of one load: the heap it leaves in use.
  GlobalData* data = GlobalData::getInstance();
  const size_t before = heapInUse();
  data->loadTables();
  const size_t loaded = heapInUse() - before;
  state.counters["rows"] = static_cast<double>(data->m_MonsterConfig->count());
  state.counters["xml_bytes"] = static_cast<double>(plainBytes(set));
  state.counters["loaded_bytes"] = static_cast<double>(loaded);
  state.counters["loaded_per_xml"] = static_cast<double>(loaded) / static_cast<double>(plainBytes(set));
  GlobalData::destroyInstance();
}
BENCHMARK(BM_GlobalDataLoadTables)->Unit(benchmark::kMillisecond);

// The same files through the same read (one read into a sized buffer, unscrambled in place), then
// parsed by pugixml into a DOM where they lie, with the loader's own parse step and options, and
// nothing more.
void BM_PugixmlParseSameFiles(benchmark::State& state) {
  samples();
  warmUp();
  const std::string key = platform::getTableScrambleKey();
  auto* files = platform::FileUtils::getInstance();
  for (auto _ : state) {
    for (const char* table : kTables) {
      const std::string name = std::string("Config/") + table;
      auto bytes = files->getStringFromFile(name);
      if (!bytes || !platform::unscrambleTableInPlace(*bytes, key, name)) {
        state.SkipWithError("a table did not read");
        return;
      }
      pugi::xml_document document;
      pugi::xml_node root;
      benchmark::DoNotOptimize(platform::parsePlistDocumentInPlace(
          bytes->data() + platform::kTableScrambleHeaderSize, bytes->size() - platform::kTableScrambleHeaderSize,
          name, document, root));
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

// The table load in its three steps, on one thread, over the 23 files: reading them, unscrambling
// them (the key stream and the check; bytes_per_second is the throughput) and parsing the plain
// text with the loader's parse step. Each step starts from the previous one's output, made
// outside the timing.
std::vector<std::string> readAll(benchmark::State& state) {
  auto* files = platform::FileUtils::getInstance();
  std::vector<std::string> out;
  for (const char* table : kTables) {
    auto bytes = files->getStringFromFile(std::string("Config/") + table);
    if (!bytes) {
      state.SkipWithError("a table did not read");
      return {};
    }
    out.push_back(std::move(*bytes));
  }
  return out;
}

void BM_TableLoadRead(benchmark::State& state) {
  samples();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::string> read = readAll(state);
    bytes = 0;
    for (const std::string& file : read) bytes += file.size();
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TableLoadRead)->Unit(benchmark::kMillisecond);

void BM_TableLoadUnscramble(benchmark::State& state) {
  samples();
  const std::string key = platform::getTableScrambleKey();
  const std::vector<std::string> scrambled = readAll(state);
  size_t bytes = 0;
  for (const std::string& file : scrambled) bytes += file.size() - platform::kTableScrambleHeaderSize;
  std::vector<std::string> work = scrambled;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < work.size(); ++i) std::copy(scrambled[i].begin(), scrambled[i].end(), work[i].begin());
    state.ResumeTiming();
    for (std::string& file : work) {
      if (!platform::unscrambleTableInPlace(file, key, "table")) state.SkipWithError("a table did not unscramble");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TableLoadUnscramble)->Unit(benchmark::kMillisecond);

// The integrity check alone: the CRC-32C of the 23 plain texts, as the unscramble computes it
// (bytes_per_second is its throughput; BM_TableLoadUnscramble less this is the key stream's share).
void BM_TableLoadCheck(benchmark::State& state) {
  const SampleSet& set = samples();
  for (auto _ : state) {
    uint32_t combined = 0;
    for (const std::string& text : set.plain) combined ^= platform::tableCrc32c(text.data(), text.size());
    benchmark::DoNotOptimize(combined);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainBytes(set)));
}
BENCHMARK(BM_TableLoadCheck)->Unit(benchmark::kMillisecond);

void BM_TableLoadParse(benchmark::State& state) {
  const SampleSet& set = samples();
  std::vector<std::string> work = set.plain;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < work.size(); ++i) std::copy(set.plain[i].begin(), set.plain[i].end(), work[i].begin());
    state.ResumeTiming();
    for (std::string& text : work) {
      pugi::xml_document document;
      pugi::xml_node root;
      benchmark::DoNotOptimize(platform::parsePlistDocumentInPlace(text.data(), text.size(), "table", document, root));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainBytes(set)));
}
BENCHMARK(BM_TableLoadParse)->Unit(benchmark::kMillisecond);

std::vector<const char*> configFiles() {
  static std::vector<std::string> names;
  std::vector<const char*> files;
  if (names.empty()) {
    for (const char* table : kTables) names.push_back(std::string("Config/") + table);
  }
  for (const std::string& name : names) files.push_back(name.c_str());
  return files;
}

// The data loader's share, on its own thread: the 23 files read and parsed into dictionaries, a
// few side by side (so the wall time is the measure, not the calling thread's CPU time).
void BM_LoaderThreadReadsTables(benchmark::State& state) {
  samples();
  warmUp();
  const std::vector<const char*> files = configFiles();
  for (auto _ : state) {
    PreloadedConfigTables tables = readConfigTables(files);
    if (tables.size() != files.size()) state.SkipWithError("a table did not read");
    state.PauseTiming();
    tables.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoaderThreadReadsTables)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The main thread's frame as the server selection comes up (GlobalData::init: the tables taken
// over, the typed tables and views built), with the loader's set handed over as at a start.
void BM_ServerSelectionFrameAfterLoader(benchmark::State& state) {
  samples();
  warmUp();
  const std::vector<const char*> files = configFiles();
  eachFirstStart(state, [&](GlobalData* data) {
    state.PauseTiming();
    handOverConfigTables(readConfigTables(files));
    state.ResumeTiming();
    data->init();
    if (pendingConfigTables() != 0) state.SkipWithError("GlobalData read its own tables");
  });
}
BENCHMARK(BM_ServerSelectionFrameAfterLoader)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same frame when nothing was handed over: GlobalData reads the files itself, as before.
void BM_ServerSelectionFrameWithoutLoader(benchmark::State& state) {
  samples();
  warmUp();
  eachFirstStart(state, [](GlobalData* data) { data->init(); });
}
BENCHMARK(BM_ServerSelectionFrameWithoutLoader)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
