/*
 * Exercises lookup, whole-file reading and writing through one FileUtils against real folders on
 * disk. The fixture gives it two sibling roots in a temporary folder, one for shipped resources
 * and one for writable files, and the tests plant files there before asking for them by relative
 * or full name. Lookup tries the search paths in order and then falls back to the resource root,
 * so the place of a file decides which copy is found. Failures come back as false, an empty path
 * or no value, and the log is captured where the reason matters.
 */
#include "platform/files/FileUtils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using platform::FileUtils;
using testing_support::readFixtureFile;
using testing_support::writeFixtureFile;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_writable = m_dir.file("writable/");
    m_assets = m_dir.file("assets/");
    // Only the resource folder is made here. The search paths that tests add under the writable
    // folder name folders the fixture has not created, so adding a path must not depend on its
    // being there.
    std::filesystem::create_directories(m_assets);
    m_files.setDefaultResourceRootPath(m_assets);
    m_files.setWritablePath(m_writable);
  }

  // Declared first and so destroyed last: m_files goes before the folder that its paths point
  // into.
  testing_support::TempDir m_dir;
  std::string m_writable;
  std::string m_assets;
  FileUtils m_files;
};

TEST_F(FileUtilsTest, SearchPathsPutDownloadBeforeResBeforeAssets) {
  // The launch order: writable "res" in front, then writable "download" in front of that.
  m_files.addSearchPath(m_writable + "res", true);
  m_files.addSearchPath(m_writable + "download", true);
  // The paths went in without a trailing slash and are listed with one. The resource root is not
  // in the list, although lookup still falls back to it below.
  EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{m_writable + "download/", m_writable + "res/"}));

  writeFixtureFile(m_assets + "Config/a.xml", "assets");
  EXPECT_EQ(m_files.getStringFromFile("Config/a.xml").value_or(""), "assets");
  // The same name is asked for again after each new copy appears, with no reset in between. A
  // lookup that remembered its earlier result would keep answering "assets" here.
  writeFixtureFile(m_writable + "res/Config/a.xml", "res");
  EXPECT_EQ(m_files.getStringFromFile("Config/a.xml").value_or(""), "res");
  writeFixtureFile(m_writable + "download/Config/a.xml", "download");
  EXPECT_EQ(m_files.fullPathForFilename("Config/a.xml"), m_writable + "download/Config/a.xml");
  EXPECT_EQ(m_files.getStringFromFile("Config/a.xml").value_or(""), "download");

  // b.txt exists nowhere but in assets/sub, so finding it by its bare name shows that the entry
  // was joined to the resource root.
  m_files.setSearchPaths({"sub"});  // relative: under the resource root
  writeFixtureFile(m_assets + "sub/b.txt", "sub");
  EXPECT_EQ(m_files.getStringFromFile("b.txt").value_or(""), "sub");
}

TEST_F(FileUtilsTest, MissingFileIsNulloptWithALogLine) {
  testing_support::LogCapture logs;
  EXPECT_EQ(m_files.fullPathForFilename("nope.xml"), "");
  EXPECT_FALSE(m_files.getDataFromFile("nope.xml").has_value());
  EXPECT_FALSE(m_files.isFileExist("nope.xml"));
  EXPECT_TRUE(logs.contains("nope.xml"));
}

// A whole file reads back byte for byte, whatever it holds and however long (past the reader's
// step); a folder or a missing name is no file.
TEST_F(FileUtilsTest, WholeFileReadGivesEveryByte) {
  std::string binary(70000, '\0');
  // 7 and 256 share no factor, so any 256 bytes in a row hold every byte value once, NUL included;
  // i = 37 gives 259, which is stored as 3.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
  for (const std::string& bytes : {std::string(), std::string("x"), binary}) {
    writeFixtureFile(m_assets + "f.bin", bytes);
    auto read = m_files.getStringFromFile("f.bin");
    // An empty file is a successful read of no bytes, so having a value is checked apart from the
    // content.
    ASSERT_TRUE(read.has_value()) << bytes.size();
    EXPECT_EQ(*read, bytes);
    auto data = m_files.getDataFromFile("f.bin");
    ASSERT_TRUE(data.has_value()) << bytes.size();
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
  }
  std::filesystem::create_directories(m_assets + "folder");
  testing_support::LogCapture logs;
  EXPECT_FALSE(m_files.getStringFromFile("folder").has_value());
  EXPECT_FALSE(m_files.getStringFromFile("nope.bin").has_value());
}

// A folder where a file is looked for, a file that vanishes and a read that fails are failed
// reads with a log line, never an exception out of the reader.
TEST_F(FileUtilsTest, OnlyRegularFilesAreFoundAndReadFailuresAreValues) {
  m_files.addSearchPath(m_writable + "download", true);
  writeFixtureFile(m_assets + "Config/ActorType.xml", "shipped");
  // The child x makes ActorType.xml itself a folder, in the path that is searched first. Lookup
  // has to pass over it and go on to the shipped file.
  std::filesystem::create_directories(m_writable + "download/Config/ActorType.xml/x");
  EXPECT_EQ(m_files.fullPathForFilename("Config/ActorType.xml"), m_assets + "Config/ActorType.xml");
  EXPECT_EQ(m_files.getStringFromFile("Config/ActorType.xml").value_or(""), "shipped");

  std::filesystem::create_directories(m_writable + "download/Only.xml");
  struct Case {
    std::string name;
    std::string logged;
  };
  // The first name goes through lookup, the others are full paths. On Linux /proc/self/mem opens
  // like a regular file, but nothing is mapped at offset 0, so the first read fails.
  const Case cases[] = {
      {"Only.xml", "no file found for Only.xml"},                                   // a folder only
      {m_writable + "download/Only.xml", "is not a regular file"},                  // a folder by its path
      {m_writable + "download/Gone.xml", "cannot open"},                            // vanished after lookup
      {"/proc/self/mem", "read of /proc/self/mem failed"},                          // a read error
  };
  for (const Case& c : cases) {
    testing_support::LogCapture logs;
    EXPECT_FALSE(m_files.getStringFromFile(c.name).has_value()) << c.name;
    EXPECT_FALSE(m_files.getDataFromFile(c.name).has_value()) << c.name;
    EXPECT_TRUE(logs.contains(c.logged)) << c.name;
  }
}

TEST_F(FileUtilsTest, WritesStayUnderTheWritablePath) {
  EXPECT_TRUE(m_files.createDirectory("download/Config"));
  EXPECT_TRUE(m_files.createDirectory(m_writable + "download/Config"));  // existing: success
  EXPECT_TRUE(m_files.writeStringToFile("x", "download/Config/t.xml"));
  EXPECT_EQ(readFixtureFile(m_writable + "download/Config/t.xml"), "x");
  std::vector<uint8_t> bytes{0, 1, 2, 255};
  EXPECT_TRUE(m_files.writeDataToFile(bytes, m_writable + "bin"));
  EXPECT_EQ(m_files.getDataFromFile(m_writable + "bin").value_or(std::vector<uint8_t>{}), bytes);
  // Both names are relative to the writable folder. The check after it uses a full path, because
  // this test adds no search path that would lead there.
  EXPECT_TRUE(m_files.renameFile("bin", "bin2"));
  EXPECT_TRUE(m_files.isFileExist(m_writable + "bin2"));
  EXPECT_TRUE(m_files.removeFile("bin2"));
  // The folder still holds Config/t.xml, so removal has to take the contents along.
  EXPECT_TRUE(m_files.removeDirectory("download"));
  EXPECT_FALSE(m_files.isDirectoryExist("download"));
}

TEST_F(FileUtilsTest, NamesThatLeaveTheWritablePathAreRefusedAndLogged) {
  std::filesystem::create_directories(m_writable + "inside");
  // Names through this link contain no ".." and look as if they were inside; only following the
  // link shows that they end up in the resource folder.
  std::filesystem::create_symlink(m_assets, m_writable + "out");
  writeFixtureFile(m_assets + "keep.txt", "keep");

  const std::vector<std::string> escapes = {
      "../assets/keep.txt",            m_writable + "../assets/keep.txt", "inside/../../assets/x",
      m_assets + "new.txt",            "/etc/wuxia-test",                 "out/new.txt",
      "out/keep.txt",
      // What the system sees ends at the NUL: the writable folder itself, and its parent.
      std::string("inside/..\0", 10), std::string("..\0/x", 5),
  };
  for (const auto& name : escapes) {
    testing_support::LogCapture logs;
    EXPECT_FALSE(m_files.writeStringToFile("bad", name)) << name;
    // For the names with a NUL the suffix lands behind it, so the system would still see only the
    // part in front.
    EXPECT_FALSE(m_files.createDirectory(name + "-dir")) << name;
    EXPECT_FALSE(m_files.removeFile(name)) << name;
    // "inside" is an existing folder and a valid source, which leaves the target as the reason for
    // the refusal.
    EXPECT_FALSE(m_files.renameFile("inside", name)) << name;
    EXPECT_TRUE(logs.contains("outside the writable path")) << name;
  }
  EXPECT_EQ(readFixtureFile(m_assets + "keep.txt"), "keep");
  EXPECT_FALSE(std::filesystem::exists(m_assets + "new.txt"));
  // The writable folder itself cannot be removed, neither by its own name nor by one that folds
  // back to it.
  EXPECT_FALSE(m_files.removeDirectory(m_writable));
  EXPECT_FALSE(m_files.removeDirectory(std::string("inside/..\0x", 11)));
  EXPECT_TRUE(std::filesystem::is_directory(m_writable));
  // Behind a link whose target cannot be looked into (here: a name too long), nothing counts as inside.
  testing_support::LogCapture logs;
  EXPECT_FALSE(m_files.resolveWritable("out/" + std::string(300, 'a'), "write"));
  EXPECT_TRUE(logs.contains("cannot resolve it"));
  // Not existing yet is no ground for refusal: 200 characters fit the usual limit of 255 bytes for
  // a name, while the 300 above do not.
  EXPECT_TRUE(m_files.resolveWritable("inside/" + std::string(200, 'a'), "write"));
}

TEST(FileUtilsNoWritablePath, WritesAreRefused) {
  FileUtils files;
  testing_support::LogCapture logs;
  EXPECT_FALSE(files.writeStringToFile("x", "a.txt"));
  EXPECT_TRUE(logs.contains("no writable path"));
}

}  // namespace
