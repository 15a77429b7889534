#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// File access for the engine and the game.
//
// Reads go through the search paths: a relative name is looked for under each search path in
// order, then under the resource root (the packaged assets). Writes, folder changes, removals and
// renames are confined to the writable path: a name that would leave it ("..", an absolute path
// elsewhere, a symlink that points out) is refused with a log line.
//
// Reads are safe from any thread (the data loader reads tables off the main thread); changing the
// search paths or the writable path is meant for start-up on the main thread but is locked anyway.
class FileUtils {
 public:
  FileUtils() = default;
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  static FileUtils* getInstance();

  // Search paths; each is kept with a trailing '/'. A relative search path is taken under the
  // resource root.
  std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);

  // Where the packaged assets live; always searched last.
  void setDefaultResourceRootPath(const std::string& path);
  std::string getDefaultResourceRootPath() const;

  // The one folder the process may write to; kept with a trailing '/'. Created when missing.
  void setWritablePath(const std::string& path);
  std::string getWritablePath() const;

  // An absolute name is returned as it is; a relative one is the first regular file of that name
  // through the search paths (a folder of the name is passed over), or empty (with a log line)
  // when there is none.
  std::string fullPathForFilename(const std::string& filename) const;

  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;

  // Whole file through fullPathForFilename, in one read into a buffer of the file's size; nullopt,
  // with a log line, when it is missing, is not a regular file, vanishes or cannot be read. Never
  // throws.
  std::optional<std::string> getStringFromFile(const std::string& filename) const;
  std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& filename) const;

  // Writes below: a relative path is taken under the writable path.
  bool writeStringToFile(const std::string& data, const std::string& path) const;
  bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
  // Creates every missing folder of the path; an existing folder counts as success.
  bool createDirectory(const std::string& path) const;
  // Removes the folder with everything in it; the writable path itself cannot be removed.
  bool removeDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& oldPath, const std::string& newPath) const;

  // The absolute path a write of `path` would touch, or nullopt (logged) when it would leave the
  // writable path. Exposed for the stores that do their own writing (the key-value store).
  std::optional<std::string> resolveWritable(const std::string& path, const char* operation) const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_searchPaths;
  std::string m_resourceRoot;
  std::string m_writablePath;
};

}  // namespace platform
