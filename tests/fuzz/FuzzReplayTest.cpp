// Replays every kept fuzz input through its target, compiled here without libFuzzer: the seed
// corpus (tests/fuzz/corpus/<target>/) and every input that once failed a target
// (tests/fuzz/regressions/<target>/). A failing property aborts the test; under the asan preset
// AddressSanitizer and UBSan check the same runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "protocol/Catalogue.h"
#include "support/LogCapture.h"

namespace fuzz {
// Names the target in test output instead of its bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

fs::path fuzzFolder() {
  const char* source = std::getenv("WUXIA_TEST_SOURCE_DIR");
  if (source != nullptr && *source != '\0') return fs::path(source) / "tests" / "fuzz";
  return fs::path(__FILE__).parent_path();
}

std::vector<fs::path> keptInputs(const std::string& kind, const std::string& target) {
  std::vector<fs::path> files;
  const fs::path folder = fuzzFolder() / kind / target;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplayTest, KeptInputsPass) {
  const fuzz::Target& target = GetParam();
  testing_support::LogCapture quiet;  // the readers log every refusal
  const auto corpus = keptInputs("corpus", target.name);
  EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target.name;
  for (const auto* kind : {"corpus", "regressions"}) {
    for (const fs::path& file : keptInputs(kind, target.name)) {
      SCOPED_TRACE(file.string());
      const std::vector<uint8_t> bytes = readBytes(file);
      EXPECT_EQ(target.fuzzOne(bytes.data(), bytes.size()), 0);
    }
  }
}

// The messages target's table is put together from several files; each class must be in it once.
TEST(MessagesTargetTable, HoldsEveryClassOnce) {
  std::vector<std::string> expected = {
#define WUXIA_CLASS_NAME(Name) #Name,
      WUXIA_ALL_MESSAGES(WUXIA_CLASS_NAME) WUXIA_ALL_RECORDS(WUXIA_CLASS_NAME)
#undef WUXIA_CLASS_NAME
  };
  std::vector<std::string> names = fuzz::messages::classNames();
  std::sort(expected.begin(), expected.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(fuzz::allTargets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
