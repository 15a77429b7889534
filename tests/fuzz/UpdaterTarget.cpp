// The resource updater's readers of what the resource server sends: the version files, a version's
// Index.xml and complete.xml, and the check of every file name before anything is written below
// the download folder. A name the check accepts must, joined and normalised, stay below the
// folder, also through the symbolic links that exist in it.
//
// Input: one mode byte, then the bytes. Mode % 4:
//   0  a version file (Version.xml, OrignVersion.xml)
//   1  an Index.xml; every file it lists goes through the name check
//   2  a complete.xml; before it, one line with the name and one with the folder of the file
//      recorded in it (without two line feeds: "a.xml" in "Config", the bytes the whole file)
//   3  a folder, a line feed and a file name, for the name check alone (without a line feed:
//      the bytes are the name, in "Config")

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FuzzTargets.h"
#include "app/Upgrade.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Ref.h"
#include "platform/files/FileUtils.h"

namespace fuzz::updater {
namespace {

struct Folders {
  std::string writable;     // the writable path, as the updater's owner sets it
  std::string download;     // writable + "download", as Upgrade::init makes it
  std::string realDownload; // the same with every link resolved
};

std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The download folder with a sub-folder, a file, a link out of the folder and one within it.
const Folders& folders() {
  static const Folders made = [] {
    Folders f;
    f.writable = scratchDir() + "updater/";
    f.download = f.writable + "download";
    const std::string config = f.download + "/Config";
    for (const std::string& dir : {f.writable, f.download, config}) {
      if (::mkdir(dir.c_str(), S_IRWXU) != 0) fail("updater", "cannot make the download folder");
    }
    writeScratchFile(config + "/a.xml", reinterpret_cast<const uint8_t*>("a"), 1);
    if (::symlink(scratchDir().c_str(), (f.download + "/out").c_str()) != 0 ||
        ::symlink("Config", (f.download + "/in").c_str()) != 0) {
      fail("updater", "cannot make the links in the download folder");
    }
    f.realDownload = realPath(f.download);
    if (f.realDownload.empty()) fail("updater", "cannot resolve the download folder");
    return f;
  }();
  return made;
}

// Components of an absolute path with "." dropped and ".." taken back, as the kernel reads a
// path without links; written here apart from std::filesystem so that it checks the check.
std::vector<std::string> normalised(const std::string& path) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(begin, end - begin);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    begin = end + 1;
  }
  return parts;
}

bool strictlyBelow(const std::string& path, const std::string& folder) {
  const std::vector<std::string> p = normalised(path);
  const std::vector<std::string> f = normalised(folder);
  return p.size() > f.size() && std::equal(f.begin(), f.end(), p.begin());
}

bool belowOrAt(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// What the final guard gives for `relative` must be below the folder, textually and once the
// links of the part that exists are resolved.
void checkGuard(const std::string& relative) {
  const Folders& f = folders();
  const std::string full = Upgrade::pathBelow(f.download, relative);
  if (full.empty()) return;
  if (!strictlyBelow(full, f.download)) fail("updater", "an accepted path leaves the download folder");
  if (!strictlyBelow(f.download + "/" + relative, f.download)) {
    fail("updater", "an accepted path normalises outside the download folder");
  }
  std::string existing = full;
  struct stat info {};
  while (::lstat(existing.c_str(), &info) != 0) {
    const size_t slash = existing.find_last_of('/');
    if (slash == std::string::npos || slash == 0) fail("updater", "an accepted path has no existing part");
    existing.resize(slash);
  }
  const std::string real = realPath(existing);
  if (!real.empty() && !belowOrAt(real, f.realDownload)) {
    fail("updater", "an accepted path leads out of the download folder through a link");
  }
}

bool unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The URL piece of an accepted name carries nothing but unreserved bytes and escapes, and means
// the name.
void checkUrlPiece(const std::string& name) {
  const std::string encoded = Upgrade::percentEncode(name);
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      if (!unreserved(encoded[i])) fail("updater", "a URL piece carries a reserved byte");
      decoded.push_back(encoded[i]);
      continue;
    }
    const int high = i + 2 < encoded.size() ? hexDigit(encoded[i + 1]) : -1;
    const int low = high >= 0 ? hexDigit(encoded[i + 2]) : -1;
    if (low < 0) fail("updater", "a URL piece has a broken escape");
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (decoded != name) fail("updater", "a URL piece does not mean its name");
}

// An index entry as checkAllFileVersion and responseToFile see it: accepted when both names pass
// the name check and the final guard takes the path they make.
void checkItem(const std::string& name, const std::string& folder) {
  const UpdateItem item(name, folder, 1);
  checkGuard(item.GetSavePath());
  checkGuard(name);
  const Folders& f = folders();
  if (!Upgrade::isSafeName(name) || !Upgrade::isSafeName(folder) ||
      Upgrade::pathBelow(f.download, item.GetSavePath()).empty()) {
    return;
  }
  if (!strictlyBelow(f.download + "/" + folder + "/" + name, f.download)) {
    fail("updater", "a name and folder taken as safe leave the download folder");
  }
  checkUrlPiece(name);
}

void checkVersionFile(const std::string& bytes) {
  const std::string path = folders().download + "/Version.xml";
  writeScratchFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const std::optional<int32_t> version = Upgrade::readVersionFile(path);
  if (!version) return;
  // The file the updater writes after an update reads back as that version.
  platform::RefPtr<platform::Dictionary> written(platform::Dictionary::create());
  written->setObject(platform::String::create(std::to_string(*version), platform::String::Kind::Integer), "version");
  const std::string xml = written->toXml();
  writeScratchFile(path, reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
  if (Upgrade::readVersionFile(path) != version) fail("updater", "a written version file reads another version");
}

void checkIndex(const std::string& bytes) {
  const std::string path = folders().download + "/tmp1.xml";
  writeScratchFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::vector<std::pair<std::string, std::string>> files;
  if (!Upgrade::readIndex(path, files) && !files.empty()) fail("updater", "an unread index lists files");
  for (const auto& [name, folder] : files) checkItem(name, folder);
}

void checkCompleted(const std::string& bytes) {
  std::string name = "a.xml";
  std::string folder = "Config";
  std::string file = bytes;
  const size_t first = bytes.find('\n');
  const size_t second = first == std::string::npos ? first : bytes.find('\n', first + 1);
  if (second != std::string::npos) {
    name = bytes.substr(0, first);
    folder = bytes.substr(first + 1, second - first - 1);
    file = bytes.substr(second + 1);
  }
  const std::string path = folders().download + "/complete.xml";
  writeScratchFile(path, reinterpret_cast<const uint8_t*>(file.data()), file.size());
  platform::RefPtr<platform::Dictionary> before = platform::parseDictionary(file, "fuzz complete.xml");
  const std::string xml = Upgrade::completedWith(path, UpdateItem(name, folder, 1));
  platform::RefPtr<platform::Dictionary> after = platform::parseDictionary(xml, "fuzz new complete.xml");
  if (!after) fail("updater", "the written complete.xml does not parse");
  platform::Dictionary* completed = after->dictionaryForKey("completed");
  if (completed == nullptr) fail("updater", "the written complete.xml has no completed files");
  // Only names that passed the name check are recorded.
  if (Upgrade::isSafeName(name) && Upgrade::isSafeName(folder) &&
      (completed->objectForKey(name) == nullptr || completed->valueForKey(name)->getString() != folder)) {
    fail("updater", "the written complete.xml lacks the file");
  }
  if (before && before->count() > 0) {
    for (const auto& entry : *before) {
      if (after->objectForKey(entry.first) == nullptr) fail("updater", "complete.xml lost a key");
    }
    if (platform::Dictionary* old = before->dictionaryForKey("completed")) {
      for (const auto& entry : *old) {
        if (completed->objectForKey(entry.first) == nullptr) fail("updater", "complete.xml lost a file");
      }
    }
  }
}

void checkNames(const std::string& bytes) {
  const size_t split = bytes.find('\n');
  if (split == std::string::npos) {
    checkItem(bytes, "Config");
  } else {
    checkItem(bytes.substr(split + 1), bytes.substr(0, split));
  }
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto* files = platform::FileUtils::getInstance();
  const std::string savedWritable = files->getWritablePath();
  files->setWritablePath(folders().writable);
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: checkVersionFile(bytes); break;
    case 1: checkIndex(bytes); break;
    case 2: checkCompleted(bytes); break;
    case 3: checkNames(bytes); break;
  }
  files->setWritablePath(savedWritable);
  // The frame's end, for what the readers autoreleased.
  platform::AutoreleasePool::getInstance().clear();
  return 0;
}

}  // namespace fuzz::updater
