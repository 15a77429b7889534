/*
 * Brings the downloaded configuration files up to the server's resource version in stages, each
 * started by the outcome of the one before: the local version, the connection, the version check,
 * the indexes, then the files. m_State tells the owner which stage is running. m_Items, filled
 * from the indexes, drives the downloads, while m_IndexCount and m_LastUpgradeCount show when a
 * stage has its last answer. One failure clears m_IndexState or m_FileState for good, so the
 * update can no longer finish. Callbacks hold a weak reference to m_Alive and do nothing once the
 * updater is gone.
 */
#include "app/Upgrade.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AppSettings.h"
#include "core/GlobalData.h"
#include "app/NativeCodeHelper.h"
#include "app/PlatformHelper.h"
#include "core/Tool.h"
#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/data/KeyValueStore.h"
#include "platform/device/HttpClient.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/labels/Label.h"
#include "protocol/AccountMessages.h"

namespace fs = std::filesystem;

namespace {

const char* const kConnectFailed = "连接服务器失败";
const char* const kTooOld = "客户端版本太旧，请先更新客户端";
const char* const kDone = "更新完成";

// The codes passed to onError(int): 1 for an index that cannot be fetched, saved or read, 2 for a
// failed file download, 3 for a file that is refused or cannot be saved. Other codes give an empty
// text, which blanks the status line.
std::string errorText(int code) {
  switch (code) {
    case 1: return "获取版本配置失败";
    case 2: return "更新失败，下载数据失败";
    case 3: return "更新失败，保存数据失败";
    default: return std::string();
  }
}

std::string tagOf(platform::HttpResponse* response) {
  return response != nullptr ? response->getHttpRequest()->getTag() : std::string();
}

void logAnswer(platform::HttpResponse* response) {
  std::string tag = tagOf(response);
  if (!tag.empty()) platform::log("%s completed", tag.c_str());
  platform::log("response code: %ld", response != nullptr ? response->getResponseCode() : 0L);
}

// A null response counts as a failed one, so the caller needs no null check of its own before
// giving up.
bool answered(platform::HttpResponse* response) {
  if (response != nullptr && response->isSucceed()) return true;
  platform::log("response failed");
  platform::log("error buffer: %s", response != nullptr ? response->getErrorBuffer().c_str() : "no response");
  return false;
}

void storeInteger(const char* key, int value) { platform::KeyValueStore::getInstance()->setIntegerForKey(key, value); }

}  // namespace

Upgrade::~Upgrade() = default;

bool Upgrade::init() {
  if (!Layer::init()) return false;
  std::string writable = platform::FileUtils::getInstance()->getWritablePath();
  m_TempDir = writable + "download";
  m_DownloadDir = writable + "download";
  m_ResDir = writable + "res";
  for (const std::string* dir : {&m_TempDir, &m_DownloadDir, &m_ResDir}) initDir(*dir);

  // The label has to exist before the version check below, since resetDownloadDir(true) clears the
  // status line through it.
  m_StatusLabel = platform::Label::createWithSystemFont("检查游戏更新...", "DroidSansFallback", 24);
  const platform::Size& win = platform::Director::getInstance()->getWinSize();
  m_StatusLabel->setPosition(platform::Vec2(win.width * 0.5f, 200.0f));
  addChild(m_StatusLabel);
  m_StatusText = m_StatusLabel->getString();

  const int32_t shippedVersion = readVersionFile("OrignVersion.xml").value_or(0);
  m_LocalVersion = 0;
  if (platform::FileUtils::getInstance()->isFileExist("Version.xml")) {
    if (std::optional<int32_t> local = readVersionFile("Version.xml")) {
      platform::log("get local version from:%s", "Version.xml");
      m_LocalVersion = *local;
    }
  }
  // Downloaded files count only while they are newer than the shipped ones. With 12 shipped, a
  // downloaded 15 is kept; a downloaded 12 or 11 is dropped with its folder and the update starts
  // from 12. A missing or unreadable Version.xml leaves 0 here and takes the same way.
  if (m_LocalVersion <= shippedVersion) {
    platform::log("get local version from origin version file");
    m_LocalVersion = shippedVersion;
    resetDownloadDir(true);
  }
  storeInteger("version", m_LocalVersion);
  return true;
}

void Upgrade::onEnter() {
  Layer::onEnter();
  platform::log("Upgrade onEnter");
  SocketThread* net = link();
  // Captures nothing, because the handler stays set on the link after the updater has left the
  // screen.
  net->onConnectFailed = [] { platform::messageBox(kConnectFailed, ""); };
  if (net->connected.load() != 0) {
    askForVersion();
    return;
  }
  platform::log("login server not connection.reconnection");
  // Set before the reconnect starts: the outcome is ignored unless the state is still Connecting.
  m_State = State::Connecting;
  // The link's connect thread reconnects; the outcome comes back on a later frame, and counts
  // only while the updater is still on screen.
  std::weak_ptr<char> alive = m_Alive;
  net->reconnectAsync([alive, this](const SocketThread::ConnectOutcome& outcome) {
    // The expiry test comes first, as isRunning and m_State may be touched only while the object
    // exists.
    if (alive.expired() || !isRunning() || m_State != State::Connecting) return;
    if (outcome.connected) {
      askForVersion();
      return;
    }
    platform::log("login server not connection.reconnection failed");
    m_State = State::Stopped;
    if (m_ReconnectFailedCallback) m_ReconnectFailedCallback();
  });
}

void Upgrade::askForVersion() {
  // A channel id the Java side hands back during this call arrives as a posted step; the check
  // is posted after it so that it sees the id.
  PlatformHelper::getChannelId();
  m_State = State::WaitingForVersion;
  m_HandlerKey = "Upgrade";
  std::weak_ptr<char> alive = m_Alive;
  // The handler is registered before the request goes out, so a quick answer cannot arrive
  // unheard.
  MessageReciver::registerMsgHandle(MessageHandle(
      ResVersionMessage::_ID,
      [alive, this](Message* message) {
        if (alive.lock()) onVersionMessage(message);
      },
      m_HandlerKey));
  // Remembers which receiver holds the handler, so that removeVersionHandler leaves a later
  // receiver alone.
  m_Receiver = MessageReciver::Reciver;
  post([](Upgrade* self) {
    if (GlobalData::channelID.empty()) return;
    auto request = std::make_unique<ReqCheckVersionMessage>();
    // Added in 64 bits so that a large channel number cannot overflow the sum; channel number 7 is
    // sent as 60007.
    request->channelCode = static_cast<int32_t>(int64_t{NativeCodeHelper::channelNumber(GlobalData::channelID)} + 60000);
    if (self->link()->sendOrDestroy(std::move(request), false) != 0) {
      platform::messageBox(kConnectFailed, "");
      self->m_State = State::Stopped;
      self->removeVersionHandler();
    }
  });
}

// Leaving the screen in mid-update still saves the record of the files completed so far.
void Upgrade::onExit() {
  removeVersionHandler();
  writeCompleted();
  Layer::onExit();
}

void Upgrade::removeVersionHandler() {
  // Only the receiver it was registered on, and only while that one is still the current one.
  if (!m_HandlerKey.empty() && m_Receiver != nullptr && MessageReciver::Reciver == m_Receiver) {
    m_Receiver->removeMsgHandle(m_HandlerKey);
  }
  // With the pointer cleared, a second call does nothing. That matters because a failed send
  // removes the handler and onExit asks for its removal again.
  m_Receiver = nullptr;
}

void Upgrade::onVersionMessage(Message* message) {
  if (message == nullptr || message->getId() != ResVersionMessage::_ID) return;
  // Only the first version answer is acted on: a second one would start the index downloads again
  // and count their answers twice against the same total.
  if (m_VersionHandled) {
    platform::log("Upgrade: another version answer ignored");
    return;
  }
  m_VersionHandled = true;
  auto* answer = static_cast<ResVersionMessage*>(message);
  GlobalData::serverType = answer->serverType;
  platform::log("recive msg:ResVersionMessage[clientVersion:%d;resVersion:%d]", answer->clientVersion, answer->resVersion);
  platform::log("local resVersion:%d", m_LocalVersion);
  platform::log("local ClientVerID = %d", kClientVersion);

  // With kClientVersion 8, an answer of 9 stops here and empties the download folder, 7 marks a
  // pre-publish client and goes on, and 8 goes on unmarked unless serverType is 0.
  if (answer->clientVersion > kClientVersion) {
    storeInteger("LastClientVersion", kClientVersion);
    resetDownloadDir(true);
    GlobalData::IsOldVersion = true;
    setStatus(kTooOld);
    platform::messageBox(kTooOld, "");
    m_State = State::Stopped;
    return;
  }
  if (answer->clientVersion < kClientVersion || answer->serverType == 0) {
    GlobalData::IsPrePublish = true;
    storeInteger("LastClientVersion", kClientVersion);
  }

  // The notice holds up to three used pieces: the text to show, a go-on flag and the platform
  // list. "Closed+0+3" keeps "3" as the list, shows "Closed" and stops; with any flag other than
  // "0" the update continues after the message. A single piece is taken as the platform list and
  // shows nothing.
  std::vector<std::string> pieces = Tool::splistStr(answer->notice, "+");
  if (pieces.size() == 1) {
    GlobalData::showCopyrightPlatforms = pieces[0];
  } else if (pieces.size() >= 2) {
    // Two pieces carry no platform list: none is kept.
    GlobalData::showCopyrightPlatforms = pieces.size() >= 3 ? pieces[2] : std::string();
    platform::messageBox(pieces[0], "");
    if (pieces[1] == "0") {
      m_State = State::Stopped;
      return;
    }
  }

  m_NewVersion = answer->resVersion;
  platform::log("m_NewVersion %d", m_NewVersion);
  checkUpdate();
}

void Upgrade::checkUpdate() {
  if (m_LocalVersion < m_NewVersion) {
    setStatus("正在获取版本配置");
    m_IndexCount = 0;
    m_State = State::FetchingIndexes;
    // One request for each missing version: local 5 and new 8 ask for 6, 7 and 8. The answers may
    // come in any order, so onIndexAnswer must not rely on the lowest version arriving first. When
    // the local version is equal or higher, the loop is not reached and the update finishes at
    // once.
    for (int32_t version = m_LocalVersion + 1; version <= m_NewVersion; ++version) {
      std::weak_ptr<char> alive = m_Alive;
      downloadFile(baseUrl() + std::to_string(version) + "/Index.xml",
                   [alive, this, version](platform::HttpClient*, platform::HttpResponse* response) {
                     if (alive.lock()) onIndexAnswer(version, response);
                   });
    }
    return;
  }
  setStatus("");
  m_State = State::Finished;
  if (m_FinishCallback) m_FinishCallback();
}

// Saves one index, reads it back from disk and merges its files into m_Items. A failed index never
// raises m_IndexCount, so the file stage cannot start without it. Later answers still post
// onError(1), which means m_ErrorCallback can run more than once in one update.
void Upgrade::onIndexAnswer(int32_t version, platform::HttpResponse* response) {
  logAnswer(response);
  if (!answered(response)) {
    m_IndexState = false;
    post([](Upgrade* self) { self->onError(1); });
    return;
  }
  // The version number in the name keeps the indexes apart, as several requests are under way
  // together.
  const std::string tempName = "/tmp" + std::to_string(version) + ".xml";
  if (!responseToFile(response, tempName)) {
    platform::log("responseToFile failed");
    m_IndexState = false;
    post([](Upgrade* self) { self->onError(1); });
    return;
  }
  if (!m_IndexState) {
    post([](Upgrade* self) { self->onError(1); });
    return;
  }
  std::vector<std::pair<std::string, std::string>> files;
  if (!readIndex(pathInDownloadDir(tempName), files)) {
    platform::log("get version file failed");
    m_IndexState = false;
    post([](Upgrade* self) { self->onError(1); });
    return;
  }
  for (const auto& [name, folder] : files) {
    platform::log("need update config:%s", name.c_str());
    // A file listed by several versions is fetched once, from the highest of them: listed by 6 and
    // 8, it comes from 8 whichever index arrives first.
    auto found = m_Items.find(name);
    if (found == m_Items.end()) {
      m_Items.emplace(name, std::make_unique<UpdateItem>(name, folder, version));
    } else if (found->second->m_Version < version) {
      found->second->m_Version = version;
    }
  }

  ++m_IndexCount;
  // Compares with the number of indexes requested: for local 5 and new 8 the third good answer
  // starts the file stage.
  if (m_IndexCount == m_NewVersion - m_LocalVersion) checkAllFileVersion();
}

// Checks every item before asking for it. A refused item is not requested and never lowers
// m_LastUpgradeCount, so the update ends in an error, though the remaining files are still
// downloaded and recorded.
void Upgrade::checkAllFileVersion() {
  m_LastUpgradeCount = static_cast<int32_t>(m_Items.size());
  // The indexes may list nothing, for instance when they are all for other platforms. The update
  // then ends here, because no file answer would come to finish it.
  if (m_LastUpgradeCount == 0) {
    storeInteger("version", m_NewVersion);
    m_State = State::Finished;
    post([](Upgrade* self) {
      self->setStatus(kDone);
      self->setStatus("");
      if (self->m_FinishCallback) self->m_FinishCallback();
    });
    return;
  }
  m_State = State::Downloading;
  post([](Upgrade* self) { self->setStatus("正在更新:0%"); });
  // All paths are gathered and sorted before the first check, since clashesWithOtherItems compares
  // each item with the whole set and searches it by halves.
  std::vector<std::string> savePaths;
  for (const auto& entry : m_Items) savePaths.push_back(normalSavePath(entry.second->GetSavePath()));
  std::sort(savePaths.begin(), savePaths.end());
  for (const auto& entry : m_Items) {
    const UpdateItem& item = *entry.second;
    if (!isSafeName(item.m_Name) || !isSafeName(item.m_Folder) || pathInDownloadDir(item.GetSavePath()).empty()) {
      platform::log("Upgrade: refused an index entry whose name or folder leaves the download folder");
      m_FileState = false;
      post([](Upgrade* self) { self->onError(3); });
      continue;
    }
    if (clashesWithOtherItems(normalSavePath(item.GetSavePath()), savePaths) || savePathClashes(item.GetSavePath())) {
      platform::log("Upgrade: refused %s: its path needs a folder where a file is or a file where a folder is",
                    item.GetSavePath().c_str());
      m_FileState = false;
      post([](Upgrade* self) { self->onError(3); });
      continue;
    }
    std::weak_ptr<char> alive = m_Alive;
    // The callback takes a copy of the name and looks the item up again, so it holds no reference
    // into m_Items while the request is under way.
    std::string name = item.m_Name;
    downloadFile(baseUrl() + std::to_string(item.m_Version) + "/" + percentEncode(item.m_Name),
                 [alive, this, name](platform::HttpClient*, platform::HttpResponse* response) {
                   if (alive.lock()) onFileAnswer(name, response);
                 });
  }
}

void Upgrade::onFileAnswer(const std::string& name, platform::HttpResponse* response) {
  auto found = m_Items.find(name);
  if (found == m_Items.end()) return;
  const UpdateItem& item = *found->second;
  platform::log("downloadFile %s", item.GetSavePath().c_str());
  logAnswer(response);
  if (response == nullptr || !response->isSucceed()) {
    m_FileState = false;
    post([](Upgrade* self) { self->onError(2); });
    return;
  }
  if (!responseToFile(response, item.GetSavePath())) {
    m_FileState = false;
    post([](Upgrade* self) { self->onError(3); });
    return;
  }
  // Recorded before m_FileState is looked at: a file that was saved counts as completed even if
  // another one has failed.
  recordCompleted(item);
  if (!m_FileState) {
    post([](Upgrade* self) { self->onError(2); });
    return;
  }
  // Reached only while no file has failed, so zero means that every item is on disk.
  --m_LastUpgradeCount;
  const int64_t total = static_cast<int64_t>(m_Items.size());
  // With 4 files and 1 left this gives (4 - 1) * 100 / 4 = 75. The division rounds down, so 100
  // shows only after the last file, and the 64-bit total keeps the product from overflowing. The
  // total is not zero, as the item was found in m_Items.
  const int percent = static_cast<int>((total - m_LastUpgradeCount) * 100 / total);
  post([percent](Upgrade* self) { self->setStatus("正在更新:" + std::to_string(percent) + "%"); });
  platform::log("m_LastUpgradeCount:%d", m_LastUpgradeCount);
  if (m_LastUpgradeCount == 0) {
    platform::log("downloaded all configs 1");
    writeCompleted();
    platform::RefPtr<platform::Dictionary> version(platform::Dictionary::create());
    version->setObject(platform::String::create(std::to_string(m_NewVersion), platform::String::Kind::Integer), "version");
    const std::string xml = version->toXml();
    // Written after all the files: an update cut short leaves the older Version.xml in place, and
    // the next start asks for the missing versions again.
    if (!writeFileAtomically(m_DownloadDir + "/Version.xml", xml.data(), xml.size())) {
      platform::log("Upgrade: cannot write Version.xml");
    }
    storeInteger("version", m_NewVersion);
    post([](Upgrade* self) { self->onSuccess(); });
  }
}

std::optional<int32_t> Upgrade::readVersionFile(const std::string& file) {
  platform::RefPtr<platform::Dictionary> version = platform::loadDictionaryFromFile(file);
  if (!version || version->count() == 0) return std::nullopt;
  return version->valueForKey("version")->intValue();
}

// Reads the optional platform list first. An empty list or "0" means every platform; "7,42"
// includes kPlatform and applies, "7,9" does not. An index for other platforms still returns true
// with no files, because it has to count towards m_IndexCount.
bool Upgrade::readIndex(const std::string& file, std::vector<std::pair<std::string, std::string>>& files) {
  files.clear();
  platform::RefPtr<platform::Dictionary> index = platform::loadDictionaryFromFile(file);
  if (!index || index->count() == 0) return false;
  const std::string platforms = index->valueForKey("platform")->getString();
  bool applies = true;
  if (!platforms.empty() && platforms != "0") {
    applies = false;
    for (int number : Tool::splist(platforms, ",")) applies = applies || number == kPlatform;
  }
  platform::Dictionary* content = index->dictionaryForKey("content");
  if (applies && content != nullptr) {
    for (const auto& entry : *content) files.emplace_back(entry.first, content->valueForKey(entry.first)->getString());
  }
  return true;
}

// Starts from the record an earlier run left on disk, so its entries are kept when the file is
// rewritten.
bool Upgrade::recordCompleted(const UpdateItem& item) {
  // The record is read once and kept in memory; it is written when the update ends, so that each
  // file costs the same however many came before it.
  if (!m_CompletedLoaded) {
    m_CompletedLoaded = true;
    const std::string path = m_DownloadDir + "/complete.xml";
    if (platform::FileUtils::getInstance()->isFileExist(path)) m_Completed = platform::loadDictionaryFromFile(path);
  }
  addCompleted(m_Completed, item);
  m_CompletedDirty = true;
  return true;
}

bool Upgrade::writeCompleted() {
  if (!m_CompletedDirty || !m_Completed) return true;
  // Cleared before writing, so the further calls from onError and onExit do nothing when no file
  // was added in between. After a failed write, the next attempt comes only once another file has
  // been recorded.
  m_CompletedDirty = false;
  const std::string xml = m_Completed->toXml();
  const bool written = writeFileAtomically(m_DownloadDir + "/complete.xml", xml.data(), xml.size());
  platform::log(written ? "write to completed File succeed" : "write to completed File fail");
  return written;
}

std::string Upgrade::completedWith(const std::string& path, const UpdateItem& item) {
  platform::RefPtr<platform::Dictionary> root;
  if (platform::FileUtils::getInstance()->isFileExist(path)) root = platform::loadDictionaryFromFile(path);
  addCompleted(root, item);
  return root->toXml();
}

// The record is a dictionary "completed" that maps each file name to its folder. A name already
// there with another folder gets the new folder. `root` is a reference because a null or empty
// record is replaced by a new one, so it is never null afterwards.
void Upgrade::addCompleted(platform::RefPtr<platform::Dictionary>& root, const UpdateItem& item) {
  if (root && root->count() > 0) {
    platform::log("completed.xml has existed");
    platform::Dictionary* completed = root->dictionaryForKey("completed");
    if (completed == nullptr) {
      completed = platform::Dictionary::create();
      root->setObject(completed, "completed");
    }
    if (completed->objectForKey(item.m_Name) != nullptr && completed->valueForKey(item.m_Name)->getString() == item.m_Folder) {
      platform::log("%s has existed", item.m_Name.c_str());
    } else {
      platform::log("add %s", item.m_Name.c_str());
      completed->setObject(platform::String::create(item.m_Folder), item.m_Name);
    }
  } else {
    platform::log("completed.xml doesn't exist");
    platform::log("add %s", item.m_Name.c_str());
    root = platform::Dictionary::create();
    platform::Dictionary* completed = platform::Dictionary::create();
    completed->setObject(platform::String::create(item.m_Folder), item.m_Name);
    root->setObject(completed, "completed");
  }
}

void Upgrade::downloadFile(std::string url, std::function<void(platform::HttpClient*, platform::HttpResponse*)> done) {
  http()->get(url, url, std::move(done));
}

bool Upgrade::responseToFile(platform::HttpResponse* response, std::string path) {
  if (response == nullptr) return false;
  const std::string full = pathInDownloadDir(path);
  if (full.empty()) return false;
  // Checked again at write time: files saved since checkAllFileVersion may have changed the
  // folder, and the indexes come through here without that earlier check.
  if (savePathClashes(path)) {
    platform::log("Upgrade: refused %s: its path needs a folder where a file is or a file where a folder is",
                  path.c_str());
    return false;
  }
  platform::log("create file:%s", full.c_str());
  if (!initDir(fs::path(full).parent_path().string())) return false;
  const std::vector<char>& body = *response->getResponseData();
  return writeFileAtomically(full, body.data(), body.size());
}

// Takes everything in the folder with it, Version.xml and complete.xml included, then makes it
// again empty so that later downloads have a place to go.
void Upgrade::resetDownloadDir(bool clearLabel) {
  if (clearLabel) setStatus("");
  auto* files = platform::FileUtils::getInstance();
  if (files->isDirectoryExist(m_DownloadDir)) files->removeDirectory(m_DownloadDir);
  initDir(m_DownloadDir);
}

bool Upgrade::initDir(std::string path) {
  if (!platform::FileUtils::getInstance()->resolveWritable(path, "create folder")) return false;
  // mkdir makes only the last folder of the path; the folders above it must already be there.
  if (::mkdir(path.c_str(), S_IRWXU) == 0) return true;
  struct stat info {};
  // errno is read straight after mkdir, before another call can change it. A plain file of that
  // name also gives EEXIST, so stat has to confirm a folder.
  if (errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  platform::log("Upgrade: cannot create folder %s", path.c_str());
  return false;
}

bool Upgrade::isSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  // Read as unsigned, so the bytes of UTF-8 names, 0x80 and up, are not taken for negative values
  // below 0x20 and pass.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  }
  // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::string Upgrade::percentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte: "a b" becomes "a%20b" and a two-byte UTF-8 letter becomes two escapes. The
  // slash stays, so a name with sub-folders keeps its path in the URL. The unsigned type keeps
  // both kHex indexes between 0 and 15.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string Upgrade::baseUrl() {
  return "http://" + AppSettings::ResourceHost + ":" + std::to_string(AppSettings::ResourcePort) + "/qfjylAndroidUniteSrc/";
}

std::string Upgrade::pathInDownloadDir(const std::string& relative) const { return pathBelow(m_DownloadDir, relative); }

// "/cfg//x/../a.json" becomes "cfg/a.json". Both clash checks need this one form, since they
// compare paths as plain text; a path of slashes alone becomes empty.
std::string Upgrade::normalSavePath(const std::string& savePath) {
  std::string text = fs::path(savePath).lexically_normal().string();
  const size_t start = text.find_first_not_of('/');
  text = start == std::string::npos ? std::string() : text.substr(start);
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

bool Upgrade::clashesWithOtherItems(const std::string& savePath, const std::vector<std::string>& sortedSavePaths) {
  // Another file saved where this one needs a folder.
  for (size_t slash = savePath.find('/'); slash != std::string::npos; slash = savePath.find('/', slash + 1)) {
    // For "cfg/a/b.json" this looks up "cfg" and then "cfg/a"; finding either means that another
    // item is saved as a file there.
    if (std::binary_search(sortedSavePaths.begin(), sortedSavePaths.end(), savePath.substr(0, slash))) return true;
  }
  // Another file saved inside this one, as if it were a folder.
  const std::string asFolder = savePath + "/";
  // The search starts at "cfg/" rather than just after "cfg", because "cfg.json" sorts between the
  // two and would hide "cfg/a.json". The first path not below "cfg/" is inside the folder if any
  // path is.
  auto next = std::lower_bound(sortedSavePaths.begin(), sortedSavePaths.end(), asFolder);
  return next != sortedSavePaths.end() && next->compare(0, asFolder.size(), asFolder) == 0;
}

bool Upgrade::savePathClashes(const std::string& savePath) const {
  const std::string relative = normalSavePath(savePath);
  // An empty path names the download folder itself, where no file can be written.
  if (relative.empty()) return true;
  auto* files = platform::FileUtils::getInstance();
  std::error_code error;
  // Every folder on the way is a folder or not there yet, and no file of the same name is found
  // through the search paths: a folder made there would stand in for that file.
  for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
    const std::string folder = relative.substr(0, slash);
    // symlink_status does not follow links, so a link on the way counts as something other than a
    // folder and is a clash. With the error code passed in, a missing folder raises no exception.
    const fs::file_status status = fs::symlink_status(m_DownloadDir + "/" + folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) return true;
    if (files->isFileExist(folder)) return true;
  }
  // The file itself is not a folder already.
  return fs::is_directory(fs::symlink_status(m_DownloadDir + "/" + relative, error));
}

std::string Upgrade::pathBelow(const std::string& downloadDir, const std::string& relative) {
  size_t start = relative.find_first_not_of('/');
  if (start == std::string::npos) return std::string();
  const fs::path root = fs::path(downloadDir).lexically_normal();
  // The leading slashes must go first: joining a path that starts with "/" would replace the root
  // instead of extending it.
  const fs::path candidate = (root / relative.substr(start)).lexically_normal();
  std::string rootText = root.string();
  while (rootText.size() > 1 && rootText.back() == '/') rootText.pop_back();
  const std::string text = candidate.string();
  // The slash after the root matters: for the root "/w/download", "../download2/a" normalises to
  // "/w/download2/a", which shares the root's text but not its folder. The length test refuses the
  // folder itself.
  if (text.size() <= rootText.size() + 1 || text.compare(0, rootText.size() + 1, rootText + "/") != 0) {
    platform::log("Upgrade: a path outside the download folder was refused");
    return std::string();
  }
  // The writable-path check also resolves symbolic links in the part that exists.
  auto checked = platform::FileUtils::getInstance()->resolveWritable(text, "download");
  return checked ? text : std::string();
}

bool Upgrade::writeFileAtomically(const std::string& fullPath, const char* data, size_t size) {
  // The temporary file lies beside its target, hence on the same file system, as rename requires.
  // Readers find either the old file or the whole new one.
  const std::string temp = fullPath + ".part";
  auto* files = platform::FileUtils::getInstance();
  if (!files->resolveWritable(fullPath, "write") || !files->resolveWritable(temp, "write")) return false;
  // O_TRUNC clears what an interrupted write left behind, and O_NOFOLLOW makes the open fail if
  // the temporary name is a symbolic link.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    platform::log("Upgrade: cannot open %s for writing", temp.c_str());
    return false;
  }
  bool ok = true;
  size_t written = 0;
  // write may take only part of the data, so the loop goes on from where it stopped. An
  // interrupted call is repeated; a return of 0 counts as failure, which keeps the loop from
  // running forever. An empty body skips the loop and gives an empty file.
  while (ok && written < size) {
    ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<size_t>(n);
  }
  // close can still report a failed write, so its result is checked before the rename puts the
  // file in place.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    platform::log("Upgrade: cannot write %s", fullPath.c_str());
  }
  return ok;
}

void Upgrade::setStatus(const std::string& text) {
  // Stored before the callback runs, so an owner that calls getStatusText from it reads the new
  // text.
  m_StatusText = text;
  if (m_StatusLabel != nullptr) m_StatusLabel->setString(text);
  if (m_StatusCallback) m_StatusCallback(text);
}

// Lets the current answer's handling finish before the status line or the owner's callbacks run.
// The raw pointer is used only after m_Alive is found to exist, and the weak reference does not
// keep the updater alive while a step waits.
void Upgrade::post(std::function<void(Upgrade*)> step) {
  std::weak_ptr<char> alive = m_Alive;
  Upgrade* self = this;
  platform::Director::getInstance()->getScheduler()->performOnMainThread([alive, self, step = std::move(step)] {
    if (alive.lock()) step(self);
  });
}

void Upgrade::onError(ErrorCode code) { platform::log("Upgrade: assets-manager error %d", static_cast<int>(code)); }

void Upgrade::onSuccess() {
  m_State = State::Finished;
  // The callback must not destroy the updater, because the status line is still set after it
  // returns. The empty text follows at once, so the label ends blank while m_StatusCallback sees
  // both texts.
  if (m_FinishCallback) m_FinishCallback();
  setStatus(kDone);
  setStatus("");
}

// The state is set first, so m_ErrorCallback already reads Failed. A plain number such as
// onError(1) always picks this overload, since an int does not convert to the scoped ErrorCode.
// Requests under way are not cancelled, and their answers are still handled.
void Upgrade::onError(int code) {
  m_State = State::Failed;
  writeCompleted();
  if (m_ErrorCallback) m_ErrorCallback();
  setStatus(errorText(code));
}

void Upgrade::onAssetsManagerError(int code) { platform::log("Upgrade: assets-manager error %d", code); }

SocketThread* Upgrade::link() const { return m_Link != nullptr ? m_Link : SocketThread::getInstance(); }

platform::HttpClient* Upgrade::http() const { return m_Http != nullptr ? m_Http : platform::HttpClient::getInstance(); }
