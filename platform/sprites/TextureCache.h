#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/sprites/Texture2D.h"

namespace platform {

class Scheduler;

// Textures by key (the file name as given). Main thread only, except that the asynchronous load
// reads its file on a worker thread and hands the result back through the scheduler's
// perform-on-main-thread queue, where the texture is made and the callback runs.
//
// A missing file gives null, or a placeholder texture of the placeholder frame size while
// placeholder frames are switched on (SpriteFrameCache).
//
// Destroy the cache (destroyInstance) before the director: the worker posts to the director's
// scheduler and is joined when the cache goes.
class TextureCache {
 public:
  using AsyncCallback = std::function<void(Texture2D*)>;

  static TextureCache* getInstance();
  static void destroyInstance();

  // The cached texture or a newly loaded one (kept by the cache); null when the file is missing.
  Texture2D* addImage(const std::string& path);
  // Loads off the main thread; `callback` runs on the main thread in a later frame with the texture
  // (null when missing). A texture already cached calls back in the next frame without a load.
  void addImageAsync(const std::string& path, AsyncCallback callback);
  // Forgets callbacks of loads still in flight; the textures still enter the cache.
  void unbindAllImageAsync();

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeTexture(Texture2D* texture);
  void removeAllTextures();
  // Drops textures only the cache holds.
  void removeUnusedTextures();
  size_t textureCount() const { return m_textures.size(); }
  std::vector<std::string> textureKeys() const;

  // Compressed sheet textures (.pvr, .pvr.ccz) loaded from now on report premultiplied alpha.
  void setPVRImagesHavePremultipliedAlpha(bool premultiplied) { m_pvrPremultiplied = premultiplied; }
  bool isPVRImagesHavePremultipliedAlpha() const { return m_pvrPremultiplied; }
  // The 128-bit key of the compressed sheets, as four words. Recorded only: no sheet is decoded.
  void setTextureSheetKey(uint32_t k1, uint32_t k2, uint32_t k3, uint32_t k4) {
    m_sheetKey = {k1, k2, k3, k4};
    m_hasSheetKey = true;
  }
  bool hasTextureSheetKey() const { return m_hasSheetKey; }
  std::array<uint32_t, 4> getTextureSheetKey() const { return m_sheetKey; }

  ~TextureCache();

 private:
  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Request {
    std::string path;
    Scheduler* scheduler = nullptr;
    AsyncCallback callback;
    unsigned generation = 0;
  };

  Texture2D* makeTexture(const std::string& path, const std::optional<std::vector<uint8_t>>& bytes);
  void workerLoop();
  void finishAsync(const std::string& path, std::optional<std::vector<uint8_t>> bytes,
                   AsyncCallback callback, unsigned generation);

  static TextureCache* s_instance;

  std::map<std::string, RefPtr<Texture2D>> m_textures;
  bool m_pvrPremultiplied = false;
  bool m_hasSheetKey = false;
  std::array<uint32_t, 4> m_sheetKey{};

  // Lets a queued main-thread task see whether this cache still exists.
  std::shared_ptr<TextureCache*> m_alive;
  unsigned m_callbackGeneration = 0;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Request> m_requests;
  bool m_stopping = false;
  std::thread m_worker;
};

// The pixel size a PNG header gives, or nullopt for anything else.
std::optional<Size> pngImageSize(const std::vector<uint8_t>& bytes);

}  // namespace platform
