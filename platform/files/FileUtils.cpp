/*
 * Finds and reads files through an ordered list of folders, and changes files only below one
 * writable folder. Reads turn a name into a full path, then load the whole file through a
 * descriptor. Writes, folder creation, removals and renames first pass their path through
 * resolveWritable and stop when it returns nothing. One mutex guards the path settings; it is held
 * just long enough to copy or change them, not during disk access.
 */
#include "platform/files/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string withTrailingSlash(std::string path) {
  // An empty path stays empty instead of turning into "/", so resolveWritable can still tell that
  // no writable path is set.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

bool hasParentComponent(const std::string& path) {
  for (const auto& part : fs::path(path)) {
    // Whole components are compared, so "a..b" is accepted while "a/../b" is not.
    if (part == "..") return true;
  }
  return false;
}

// Compares text only and does not look at the disk, so links must be resolved by the caller.
// allowRoot decides the answer when both paths are the same folder.
bool isInside(const fs::path& candidate, const fs::path& root, bool allowRoot) {
  auto rootText = root.lexically_normal().string();
  while (rootText.size() > 1 && rootText.back() == '/') rootText.pop_back();
  auto text = candidate.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text == rootText) return allowRoot;
  // The added "/" makes the match end at a folder boundary: with root "/data/app", "/data/app/x"
  // is inside but "/data/app2/x" is not.
  return text.compare(0, rootText.size() + 1, rootText + "/") == 0;
}

// A read that fails is a value, never an exception: the stream library throws out of a read of a
// folder ("Is a directory"), so the file is read with the system calls and only a regular file
// counts.
template <typename Container>
std::optional<Container> readWhole(const std::string& fullPath) {
  int fd = -1;
  do {
    fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    log("FileUtils: cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  // Checking the open descriptor instead of the name means the file tested is the very one that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    log("FileUtils: %s is not a regular file", fullPath.c_str());
    ::close(fd);
    return std::nullopt;
  }
  // One read into a buffer of the file's size and a spare byte, which the end-of-file read finds
  // empty; a file that grew meanwhile, or one whose size the system does not report (/proc),
  // reads on in steps.
  Container data(static_cast<size_t>(info.st_size) + 1, 0);
  size_t done = 0;
  for (;;) {
    // For a 10-byte file the buffer holds 11: a full first read leaves done at 10, the next read
    // asks for one byte and gets 0, and the final resize trims the buffer to 10.
    if (done == data.size()) data.resize(data.size() + 65536);
    ssize_t n = ::read(fd, &data[done], data.size() - done);
    // A signal interrupted the read before any data arrived, so nothing is lost by trying again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      log("FileUtils: read of %s failed: %s", fullPath.c_str(), std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(done);
  return data;
}

bool writeWhole(const std::string& fullPath, const char* data, size_t size) {
  std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    log("FileUtils: cannot open %s for writing", fullPath.c_str());
    return false;
  }
  out.write(data, static_cast<std::streamsize>(size));
  // Closing flushes the stream's buffer, so an error such as a full disk may show up only here;
  // the state is tested afterwards for that reason.
  out.close();
  if (!out) {
    log("FileUtils: write to %s failed", fullPath.c_str());
    return false;
  }
  return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_searchPaths.clear();
  // Clearing and refilling under one lock means a reader on another thread sees the old list or
  // the new one, not a half-filled one.
  for (const auto& path : paths) m_searchPaths.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto entry = withTrailingSlash(path);
  if (front) {
    m_searchPaths.insert(m_searchPaths.begin(), entry);
  } else {
    m_searchPaths.push_back(entry);
  }
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_resourceRoot = withTrailingSlash(path);
}

std::string FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_resourceRoot;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::string entry = withTrailingSlash(path);
  // The folder is created before the lock is taken, so readers do not wait on the disk. A failure
  // is only logged, and the path is stored regardless.
  if (!entry.empty()) {
    std::error_code error;
    fs::create_directories(entry, error);
    if (error) log("FileUtils: cannot create writable path %s: %s", entry.c_str(), error.message().c_str());
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writablePath = entry;
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writablePath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return {};
  if (filename.front() == '/') return filename;
  // Roots are copied under the lock and probed after it is released. With resource root "/res/"
  // and search paths "/up/" and "lang/", the order is "/up/", "/res/lang/", "/res/", and the first
  // hit wins.
  std::vector<std::string> roots;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& path : m_searchPaths) {
      roots.push_back(!path.empty() && path.front() == '/' ? path : m_resourceRoot + path);
    }
    roots.push_back(m_resourceRoot);
  }
  std::error_code error;
  for (const auto& root : roots) {
    std::string candidate = root + filename;
    // A folder of that name is not the file (a download could have made one).
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  log("FileUtils: no file found for %s", filename.c_str());
  return {};
}

// Searches in the same order as fullPathForFilename, so the two must change together. A miss is
// not logged here, and an absolute name is checked on disk instead of being accepted as it is.
bool FileUtils::isFileExist(const std::string& filename) const {
  if (filename.empty()) return false;
  std::error_code error;
  if (filename.front() == '/') return fs::is_regular_file(filename, error);
  std::vector<std::string> roots;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& path : m_searchPaths) {
      roots.push_back(!path.empty() && path.front() == '/' ? path : m_resourceRoot + path);
    }
    roots.push_back(m_resourceRoot);
  }
  for (const auto& root : roots) {
    if (fs::is_regular_file(root + filename, error)) return true;
  }
  return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code error;
  if (path.front() == '/') return fs::is_directory(path, error);
  // Relative folders are looked for under the writable path, not through the search paths that
  // files use.
  return fs::is_directory(getWritablePath() + path, error);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  auto full = fullPathForFilename(filename);
  if (full.empty()) return std::nullopt;
  return readWhole<std::string>(full);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
  auto full = fullPathForFilename(filename);
  if (full.empty()) return std::nullopt;
  return readWhole<std::vector<uint8_t>>(full);
}

// Gatekeeper for every operation that changes the disk. The path must lie inside the writable
// folder both as text and after its links are resolved; the operation name is used only in the log
// lines.
std::optional<std::string> FileUtils::resolveWritable(const std::string& path, const char* operation) const {
  std::string root = getWritablePath();
  if (root.empty()) {
    log("FileUtils: %s refused for %s: no writable path set", operation, path.c_str());
    return std::nullopt;
  }
  // The system reads a name up to its first NUL: "a/..\0x" would pass the checks below and act on "a/..".
  if (path.empty() || path.find('\0') != std::string::npos || hasParentComponent(path)) {
    log("FileUtils: %s refused for \"%s\": outside the writable path", operation, path.c_str());
    return std::nullopt;
  }
  fs::path candidate = path.front() == '/' ? fs::path(path) : fs::path(root) / path;
  candidate = candidate.lexically_normal();
  std::error_code error;
  // Resolving symlinks in the part that exists catches links that point out of the folder.
  fs::path realRoot = fs::weakly_canonical(root, error);
  if (error) realRoot = fs::path(root);
  // The weak form accepts a path whose last parts do not exist yet, which a new file or folder
  // needs.
  fs::path realCandidate = fs::weakly_canonical(candidate, error);
  if (error) {
    // A path whose links cannot be followed (a name too long, a loop, no access) may still lead
    // anywhere through them.
    log("FileUtils: %s refused for \"%s\": cannot resolve it: %s", operation, path.c_str(), error.message().c_str());
    return std::nullopt;
  }
  // Both tests are needed. If "/w/out" links to "/tmp", "out/x" is "/w/out/x" as text and passes
  // the first, but resolves to "/tmp/x" and fails the second. The root itself is allowed here, so
  // removeDirectory has to exclude it.
  if (!isInside(candidate, fs::path(root), true) || !isInside(realCandidate, realRoot, true)) {
    log("FileUtils: %s refused for \"%s\": outside the writable path", operation, path.c_str());
    return std::nullopt;
  }
  // The result is the normalised path with its links unresolved, so removing a link inside the
  // folder removes the link and not what it points to.
  return candidate.string();
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
  auto full = resolveWritable(path, "write");
  return full && writeWhole(*full, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
  auto full = resolveWritable(path, "write");
  return full && writeWhole(*full, reinterpret_cast<const char*>(data.data()), data.size());
}

bool FileUtils::createDirectory(const std::string& path) const {
  auto full = resolveWritable(path, "create folder");
  if (!full) return false;
  std::error_code error;
  // Returning early for an existing folder leaves its permissions and the process umask untouched.
  if (fs::is_directory(*full, error)) return true;
  // Folders are made readable and writable by everyone, as the updater's downloads expect.
  mode_t previous = umask(0);
  fs::create_directories(*full, error);
  // The umask belongs to the whole process, so it is put back before the error check, and a failed
  // creation restores it too.
  umask(previous);
  if (error) {
    log("FileUtils: cannot create folder %s: %s", full->c_str(), error.message().c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
  auto full = resolveWritable(path, "remove folder");
  if (!full) return false;
  // The two calls differ only in allowRoot, so the condition holds just for the root. With "/w/"
  // writable, "." gives true then false and is refused, while "a" gives true twice and goes on.
  if (isInside(*full, fs::path(getWritablePath()), true) && !isInside(*full, fs::path(getWritablePath()), false)) {
    log("FileUtils: remove folder refused for the writable path itself");
    return false;
  }
  std::error_code error;
  // A folder that does not exist is no error to remove_all, so removing it counts as success.
  fs::remove_all(*full, error);
  if (error) {
    log("FileUtils: cannot remove folder %s: %s", full->c_str(), error.message().c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeFile(const std::string& path) const {
  auto full = resolveWritable(path, "remove file");
  if (!full) return false;
  std::error_code error;
  // remove returns false without an error when nothing is there, so a missing file counts as a
  // failure, unlike a missing folder in removeDirectory.
  if (!fs::remove(*full, error) || error) {
    log("FileUtils: cannot remove file %s", full->c_str());
    return false;
  }
  return true;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
  // Both names are resolved before either is tested, so two bad names each get their log line.
  auto from = resolveWritable(oldPath, "rename");
  auto to = resolveWritable(newPath, "rename");
  if (!from || !to) return false;
  std::error_code error;
  // An existing file at the new name is replaced, as POSIX rename does.
  fs::rename(*from, *to, error);
  if (error) {
    log("FileUtils: cannot rename %s to %s: %s", from->c_str(), to->c_str(), error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace platform
