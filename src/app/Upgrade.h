#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Dictionary.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"

namespace platform {
class HttpClient;
class HttpResponse;
class Label;
}  // namespace platform

class GameMsgRecver;
class Message;
class SocketThread;

// One file to download: its name as the index gives it, the sub-folder of the download folder it
// goes to, and the highest version whose index lists it.
class UpdateItem {
 public:
  UpdateItem(std::string name, std::string folder, int32_t version)
      : m_Name(std::move(name)), m_Folder(std::move(folder)), m_Version(version) {}

  // "/" + folder + "/" + name.
  std::string GetSavePath() const { return "/" + m_Folder + "/" + m_Name; }

  std::string m_Name;
  std::string m_Folder;
  int32_t m_Version;
};

// Keeps the shipped configuration files up to date: asks the gateway for the resource version,
// fetches one index per missing version from the resource server, then every file those indexes
// list into the writable "download" folder, which the search paths consult first. A child of the
// loading scene; the scene sets the finish callback and reads the status line (through the status
// callback or getStatusText) to show progress.
//
// Main thread. HTTP answers arrive on the main thread; a callback that comes after the updater
// has gone is dropped.
class Upgrade : public platform::Layer {
 public:
  // The engine's assets-manager errors; not used by this flow.
  enum class ErrorCode { CREATE_FILE, NETWORK, NO_NEW_VERSION, UNCOMPRESS };
  // Where the update stands, for the owner to read.
  enum class State { Idle, Connecting, WaitingForVersion, FetchingIndexes, Downloading, Finished, Failed, Stopped };

  static constexpr int32_t kClientVersion = 8;
  static constexpr int32_t kPlatform = 42;

  PLATFORM_CREATE_FUNC(Upgrade)
  Upgrade() = default;

  bool init() override;
  void onEnter() override;
  void onExit() override;

  virtual void onError(ErrorCode code);
  virtual void onSuccess();
  virtual void onError(int code);
  virtual void onAssetsManagerError(int code);

  // The version answer's handling; also reachable by tests without a link.
  void onVersionMessage(Message* message);

  void checkUpdate();
  void checkAllFileVersion();
  virtual void downloadFile(std::string url, std::function<void(platform::HttpClient*, platform::HttpResponse*)> done);
  // Writes the body below the download folder (path relative to it, as GetSavePath gives it)
  // through a temporary file renamed into place. False when the path leaves the folder or the
  // file cannot be written.
  bool responseToFile(platform::HttpResponse* response, std::string path);
  void resetDownloadDir(bool clearLabel);
  // Makes one folder for the user only; an existing folder counts as success.
  bool initDir(std::string path);

  // A file or folder name from an index that may be used below the download folder: not empty,
  // not absolute, no "..", backslash or control character.
  static bool isSafeName(const std::string& name);
  // `text` with every byte other than A-Z a-z 0-9 - . _ ~ and / percent-encoded.
  static std::string percentEncode(const std::string& text);
  // The absolute path of `relative` below `downloadDir` after normalising, or empty when it leaves
  // the folder (symbolic links in the part that exists included) or names the folder itself.
  static std::string pathBelow(const std::string& downloadDir, const std::string& relative);

  // A save path ("/" + folder + "/" + name) without its leading and trailing slashes, normalised.
  static std::string normalSavePath(const std::string& savePath);
  // True when another item of the sorted normalised save paths is saved at a folder of `savePath`
  // or inside `savePath`: one of the two would turn a file's path into a folder.
  static bool clashesWithOtherItems(const std::string& savePath, const std::vector<std::string>& sortedSavePaths);
  // True when saving `savePath` below the download folder would make a folder where a file stands
  // (in the download folder, or found through the search paths, so that the folder would hide it)
  // or write a file where a folder stands.
  bool savePathClashes(const std::string& savePath) const;

  // The downloaded and shipped files, read as the updater reads them.
  // The "version" of a version file (Version.xml, OrignVersion.xml); nothing when the file is
  // missing, does not parse or is empty.
  static std::optional<int32_t> readVersionFile(const std::string& file);
  // The files (name, folder) a version's Index.xml lists, none when it is for other platforms;
  // false when it does not parse or is empty.
  static bool readIndex(const std::string& file, std::vector<std::pair<std::string, std::string>>& files);
  // The text of the completed-files record at `path` (missing or broken: a new one) with `item` added.
  static std::string completedWith(const std::string& path, const UpdateItem& item);
  // "http://" + host + ":" + port + "/qfjylAndroidUniteSrc/".
  static std::string baseUrl();

  std::function<void()> m_FinishCallback;
  std::function<void()> m_ErrorCallback;
  // Runs when the link was down as the updater came on screen and could not be brought up again
  // (the updater has stopped).
  std::function<void()> m_ReconnectFailedCallback;
  // Runs with every new text of the status line (after it changed).
  std::function<void(const std::string&)> m_StatusCallback;

  // Test and host seams; the process-wide link and HTTP client by default. Set before onEnter.
  void setLink(SocketThread* link) { m_Link = link; }
  void setHttpClient(platform::HttpClient* client) { m_Http = client; }

  const std::string& getStatusText() const { return m_StatusText; }
  platform::Label* getStatusLabel() const { return m_StatusLabel; }
  State getState() const { return m_State; }
  int32_t getLocalVersion() const { return m_LocalVersion; }
  int32_t getNewVersion() const { return m_NewVersion; }
  const std::map<std::string, std::unique_ptr<UpdateItem>>& getItems() const { return m_Items; }
  const std::string& getDownloadDir() const { return m_DownloadDir; }

 protected:
  ~Upgrade() override;

 private:
  void onIndexAnswer(int32_t version, platform::HttpResponse* response);
  void onFileAnswer(const std::string& name, platform::HttpResponse* response);
  // Adds the file to the completed-files record in memory; writeCompleted puts it on disk.
  bool recordCompleted(const UpdateItem& item);
  bool writeCompleted();
  // `item` added to the completed-files record `root` (null or empty: a new one).
  static void addCompleted(platform::RefPtr<platform::Dictionary>& root, const UpdateItem& item);
  // The version check, once the link is up: the channel id, the answer's handler, the request.
  void askForVersion();
  void removeVersionHandler();
  void setStatus(const std::string& text);
  // Runs `step` on a later frame unless the updater has gone by then.
  void post(std::function<void(Upgrade*)> step);
  // The absolute path of `relative` below the download folder after normalising, or empty.
  std::string pathInDownloadDir(const std::string& relative) const;
  bool writeFileAtomically(const std::string& fullPath, const char* data, size_t size);
  SocketThread* link() const;
  platform::HttpClient* http() const;

  int32_t m_LastUpgradeCount = 0;
  int32_t m_NewVersion = 0;
  int32_t m_IndexCount = 0;
  bool m_IndexState = true;
  bool m_FileState = true;
  std::map<std::string, std::unique_ptr<UpdateItem>> m_Items;
  int32_t m_LocalVersion = 0;
  std::string m_TempDir;
  std::string m_DownloadDir;
  std::string m_ResDir;
  platform::Label* m_StatusLabel = nullptr;
  platform::RefPtr<platform::Dictionary> m_Completed;
  bool m_CompletedLoaded = false;
  bool m_CompletedDirty = false;

  std::string m_StatusText;
  State m_State = State::Idle;
  bool m_VersionHandled = false;
  std::string m_HandlerKey;
  GameMsgRecver* m_Receiver = nullptr;  // where the version handler went
  SocketThread* m_Link = nullptr;
  platform::HttpClient* m_Http = nullptr;
  // Expires with the updater, so late answers and posted steps see that it is gone.
  std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};
