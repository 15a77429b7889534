#pragma once

#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // With a trailing '/'.
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + name; }

 private:
  std::string m_path;
};

// Writes `bytes` to `path`, creating its folders; for building fixtures outside the code under test.
void writeFixtureFile(const std::string& path, const std::string& bytes);
std::string readFixtureFile(const std::string& path);

}  // namespace testing_support
