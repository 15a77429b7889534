/*
 * Gives tests a private folder on disk that lasts as long as its object, and plain helpers to
 * write and read files there.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/wuxia-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp needs a writable, terminated string, because it replaces the X's in place with the
  // name it made.
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  // Canonical, so tests that compare paths are not fooled by a symlinked /tmp.
  m_path = std::filesystem::canonical(buffer.data()).string() + "/";
}

TempDir::~TempDir() {
  // Passing an error code keeps remove_all from throwing on a file system error, which in a
  // destructor would end the process.
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

void writeFixtureFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFixtureFile(const std::string& path) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
