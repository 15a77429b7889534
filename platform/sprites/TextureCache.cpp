/*
 * Loads images by path into a map of textures, at once through addImage or in the background
 * through addImageAsync. A background request waits in a queue guarded by m_mutex, a single worker
 * thread reads the file, and finishAsync, passed back through the scheduler, makes the texture on
 * the main thread and runs the callback. Tasks given to the scheduler hold a weak pointer to
 * m_alive, so they do nothing once the cache is gone.
 */
#include "platform/sprites/TextureCache.h"

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/files/FileUtils.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace platform {

TextureCache* TextureCache::s_instance = nullptr;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  // The length test must come first, since the unsigned subtraction would wrap for a text shorter
  // than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isCompressedSheet(const std::string& path) {
  return endsWith(path, ".pvr") || endsWith(path, ".pvr.ccz") || endsWith(path, ".pvr.gz");
}

}  // namespace

std::optional<Size> pngImageSize(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size needs the first 24 bytes: 8 of signature, 4 of chunk length, the name IHDR at 12, the
  // width at 16 and the height at 20.
  if (bytes.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i) {
    if (bytes[static_cast<size_t>(i)] != kSignature[i]) return std::nullopt;
  }
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
  // PNG stores numbers with the high byte first, so the bytes 0, 0, 1, 44 give 256 + 44 = 300.
  auto word = [&bytes](size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
  };
  return Size(static_cast<float>(word(16)), static_cast<float>(word(20)));
}

TextureCache* TextureCache::getInstance() {
  if (s_instance == nullptr) s_instance = new TextureCache();
  return s_instance;
}

void TextureCache::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

// The shared pointer owns a small cell holding this, not the cache itself, so it can expire
// without deleting anything else.
TextureCache::TextureCache() : m_alive(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag is set under the lock so that the worker cannot miss it between testing its
    // condition and going to sleep. Requests still queued are dropped without a callback, and join
    // waits for a read in progress before the members go away.
    m_stopping = true;
    m_requests.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  m_alive.reset();
}

Texture2D* TextureCache::makeTexture(const std::string& path,
                                     const std::optional<std::vector<uint8_t>>& bytes) {
  Texture2D* texture = nullptr;
  // A file that was read but is not a PNG still gives a texture, of size zero. Only a file without
  // bytes leads to null or a placeholder.
  if (bytes) {
    const Size size = pngImageSize(*bytes).value_or(Size::ZERO);
    texture = Texture2D::create(path, size, isCompressedSheet(path) && m_pvrPremultiplied, false);
  } else {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->isPlaceholderFramesEnabled()) {
      log("TextureCache: no image \"%s\"", path.c_str());
      return nullptr;
    }
    texture = Texture2D::create(path, frames->getPlaceholderFrameSize(), false, true);
  }
  m_textures[path] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) {
    log("TextureCache::addImage: empty name");
    return nullptr;
  }
  if (Texture2D* cached = getTextureForKey(path)) return cached;
  return makeTexture(path, FileUtils::getInstance()->getDataFromFile(path));
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // The number is taken at request time; unbindAllImageAsync raises it, which silences callbacks
  // requested before.
  const unsigned generation = m_callbackGeneration;
  if (path.empty() || getTextureForKey(path) != nullptr) {
    std::weak_ptr<TextureCache*> alive = m_alive;
    // A path already cached skips the worker, but its callback still goes through the scheduler.
    // The texture is looked up again when the task runs, so one removed meanwhile arrives as null.
    scheduler->performOnMainThread([alive, path, callback, generation]() {
      auto cache = alive.lock();
      if (!cache || (*cache)->m_callbackGeneration != generation) return;
      if (callback) callback((*cache)->getTextureForKey(path));
    });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(Request{path, scheduler, std::move(callback), generation});
    // The thread starts with the first request that needs it and stays joinable until the
    // destructor, so no second one is started.
    if (!m_worker.joinable()) m_worker = std::thread([this]() { workerLoop(); });
  }
  m_wake.notify_one();
}

void TextureCache::workerLoop() {
  std::weak_ptr<TextureCache*> alive = m_alive;
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // The condition is tested before sleeping and after each wake-up, which covers requests
      // queued before the wait and wake-ups without cause.
      m_wake.wait(lock, [this]() { return m_stopping || !m_requests.empty(); });
      if (m_stopping) return;
      request = std::move(m_requests.front());
      m_requests.pop_front();
    }
    // File reads are safe off the main thread; the texture itself is made on the main thread.
    auto bytes = FileUtils::getInstance()->getDataFromFile(request.path);
    request.scheduler->performOnMainThread(
        [alive, path = request.path, bytes = std::move(bytes), callback = std::move(request.callback),
         generation = request.generation]() mutable {
          auto cache = alive.lock();
          if (!cache) return;
          (*cache)->finishAsync(path, std::move(bytes), std::move(callback), generation);
        });
  }
}

void TextureCache::finishAsync(const std::string& path, std::optional<std::vector<uint8_t>> bytes,
                               AsyncCallback callback, unsigned generation) {
  // Two requests for one path may both read the file, but the second finds the first one's texture
  // here. The texture is cached even when its callback has been silenced.
  Texture2D* texture = getTextureForKey(path);
  if (texture == nullptr) texture = makeTexture(path, bytes);
  if (callback && generation == m_callbackGeneration) callback(texture);
}

void TextureCache::unbindAllImageAsync() { ++m_callbackGeneration; }

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { m_textures.erase(key); }

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second == texture) {
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 means that the map holds the only reference, so nothing else loses its texture.
    if (it->second->getReferenceCount() == 1) {
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> TextureCache::textureKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : m_textures) keys.push_back(entry.first);
  return keys;
}

}  // namespace platform
