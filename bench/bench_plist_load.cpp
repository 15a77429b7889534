// The table loader against pugixml's bare parse of the same file: 5,000 rows of 10 columns, the
// shape of the larger shipped configuration tables. The ratio of the two is the loader's cost over
// parsing alone (building the dictionary objects).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/data/PlistXml.h"
#include "platform/files/FileUtils.h"

namespace {

// The table file, removed when the program ends.
struct TableFile {
  std::string path;
  ~TableFile() { std::remove(path.c_str()); }
};

const std::string& tablePath() {
  static const TableFile table{[] {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int row = 0; row < 5000; ++row) {
      xml += "\t<key>" + std::to_string(100000 + row) + "</key>\n\t<dict>\n";
      for (int column = 0; column < 10; ++column) {
        xml += "\t\t<key>col" + std::to_string(column) + "</key>\n";
        xml += column % 3 == 0 ? "\t\t<string>名称" + std::to_string(row * 10 + column) + "</string>\n"
                               : "\t\t<string>" + std::to_string(row * 37 + column) + "</string>\n";
      }
      xml += "\t</dict>\n";
    }
    xml += "</dict>\n</plist>\n";
    std::string file = "/tmp/wuxia-bench-plist-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(file, std::ios::binary) << xml;
    return file;
  }()};
  return table.path;
}

// Both sides read the file the same way (one read into a buffer of its size) and run on a heap
// warmed by one untimed load of each.
void warmUp(const std::string& path) {
  static bool done = false;
  if (done) return;
  done = true;
  pugi::xml_document document;
  document.load_file(path.c_str());
  platform::loadDictionaryFromFile(path);
}

void BM_PugixmlBareParse(benchmark::State& state) {
  const std::string& path = tablePath();
  warmUp(path);
  for (auto _ : state) {
    auto bytes = platform::FileUtils::getInstance()->getStringFromFile(path);
    if (!bytes) state.SkipWithError("table did not read");
    pugi::xml_document document;
    pugi::xml_node root;
    benchmark::DoNotOptimize(platform::parsePlistDocumentInPlace(bytes->data(), bytes->size(), path, document, root));
  }
}
BENCHMARK(BM_PugixmlBareParse)->Unit(benchmark::kMillisecond);

void BM_DictionaryLoad(benchmark::State& state) {
  const std::string& path = tablePath();
  warmUp(path);
  for (auto _ : state) {
    platform::RefPtr<platform::Dictionary> table = platform::loadDictionaryFromFile(path);
    if (!table || table->count() != 5000) state.SkipWithError("table did not load");
    benchmark::DoNotOptimize(table.get());
  }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

void BM_ValueMapLoad(benchmark::State& state) {
  const std::string& path = tablePath();
  warmUp(path);
  for (auto _ : state) {
    platform::ValueMap table = platform::getValueMapFromFile(path);
    benchmark::DoNotOptimize(table.size());
  }
}
BENCHMARK(BM_ValueMapLoad)->Unit(benchmark::kMillisecond);

}  // namespace
