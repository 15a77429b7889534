/*
 * Checks the reading of a JSON document whose "parts" list names further files, with the arrays
 * under the requested keys joined onto its own.
 */
#include "platform/data/JsonParts.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using testing_support::writeFixtureFile;

// A document and its parts, read whole; anything that is not a readable file is an error that
// names it, never an exception.
TEST(JsonPartsTest, PartsAppendInOrderAndUnreadableFilesAreNamedErrors) {
  testing_support::TempDir dir;
  writeFixtureFile(dir.file("main.json"), R"({"steps":[1],"parts":["area/a.json","area/b.json"]})");
  writeFixtureFile(dir.file("area/a.json"), R"({"steps":[2,3]})");
  writeFixtureFile(dir.file("area/b.json"), R"({"steps":[4],"other":[9]})");
  nlohmann::json document;
  std::string error;
  ASSERT_TRUE(platform::readJsonWithParts(dir.file("main.json"), {"steps"}, document, error)) << error;
  // The main file's 1 comes first, then 2 and 3 from a.json and 4 from b.json. "other" was not
  // requested and is left out, as is the "parts" list itself.
  EXPECT_EQ(document.dump(), R"({"steps":[1,2,3,4]})");

  std::filesystem::create_directories(dir.file("folder"));
  writeFixtureFile(dir.file("withFolderPart.json"), R"({"parts":["folder"]})");
  struct Case {
    std::string path;
    std::string named;
  };
  // In the last case the document is readable and its part is not, so the error has to name the
  // part.
  const Case cases[] = {
      {dir.file("folder"), dir.file("folder")},
      {dir.file("missing.json"), dir.file("missing.json")},
      {dir.file("withFolderPart.json"), dir.file("folder")},
  };
  for (const Case& c : cases) {
    error.clear();
    // Starts as true so that a call that throws also fails the check for false.
    bool read = true;
    EXPECT_NO_THROW(read = platform::readJsonWithParts(c.path, {"steps"}, document, error)) << c.path;
    EXPECT_FALSE(read) << c.path;
    EXPECT_NE(error.find("cannot read " + c.named), std::string::npos) << error;
  }
}

}  // namespace
