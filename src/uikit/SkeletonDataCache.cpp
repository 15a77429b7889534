/*
 * Loads skeleton files into one static map and builds animation nodes on the shared result. A read
 * stores an entry with a count of 0, createFromCache() raises the count and releaseSkeletonData()
 * lowers it; an entry at exactly 0 may be dropped by a later read. The map owns the data, so the
 * raw pointers handed out last only as long as their entry.
 */
#include "uikit/SkeletonDataCache.h"

#include "platform/base/Log.h"

std::map<std::string, SkeletonDataCache::SkeletonDataInCache> SkeletonDataCache::_all_skeleton_data_cache;

namespace {
// Above this many idle entries a new read frees one first.
constexpr size_t kKeptEntries = 10;
}  // namespace

platform::SkeletonData* SkeletonDataCache::getSkeletonDataFromCache(const std::string& key, bool countUse) {
  auto found = _all_skeleton_data_cache.find(key);
  if (found == _all_skeleton_data_cache.end()) return nullptr;
  if (countUse) {
    ++found->second.useCount;
    platform::log("getSkeletonDataFromCache %s usetimes=%d", key.c_str(), found->second.useCount);
  }
  return found->second.data.get();
}

std::map<std::string, SkeletonDataCache::SkeletonDataInCache>::iterator SkeletonDataCache::findLessUsedSkeletonData() {
  // A count below 0 (released more often than created) still counts as in use.
  for (auto it = _all_skeleton_data_cache.begin(); it != _all_skeleton_data_cache.end(); ++it) {
    if (it->second.useCount == 0) return it;
  }
  return _all_skeleton_data_cache.end();
}

platform::SkeletonData* SkeletonDataCache::readSkeletonDataToCache(const std::string& key, const std::string& jsonPath,
                                                                   const std::string& atlasPath, float scale) {
  // A hit ignores the paths and the scale passed in: a key first read at 0.5 stays at 0.5 even
  // when 1.0 is asked for now.
  if (platform::SkeletonData* cached = getSkeletonDataFromCache(key, false)) return cached;
  // The test runs before the insertion, so 11 entries are the first size that frees one, and the
  // new entry brings the map back to 11. When all are in use nothing is freed and the map grows to
  // 12. An entry that was read but has no node yet also counts as idle, so create its node before
  // reading another key.
  if (_all_skeleton_data_cache.size() > kKeptEntries) {
    auto idle = findLessUsedSkeletonData();
    if (idle != _all_skeleton_data_cache.end()) {
      platform::log("findLessUsedSkeletonData %s", idle->first.c_str());
      _all_skeleton_data_cache.erase(idle);
    }
  }
  SkeletonDataInCache entry;
  // The atlas comes first because the json reader needs it. If either step fails, the local entry
  // frees what it holds and nothing is cached.
  entry.atlas = platform::SkeletonAtlas::createFromFile(atlasPath);
  if (entry.atlas == nullptr) {
    platform::log("skeleton_data_in_cache._atlas == NULL");
    return nullptr;
  }
  entry.data = platform::SkeletonData::createFromJsonFile(jsonPath, entry.atlas.get(), scale);
  if (entry.data == nullptr) {
    platform::log("readSkeletonDataToCache: %s could not be read", jsonPath.c_str());
    return nullptr;
  }
  entry.scale = scale;
  // Taken before the move, which leaves entry.data null; the skeleton itself stays at the same
  // address.
  platform::SkeletonData* data = entry.data.get();
  _all_skeleton_data_cache[key] = std::move(entry);
  return data;
}

platform::SkeletonAnimation* SkeletonDataCache::createFromCache(const std::string& key) {
  platform::SkeletonData* data = getSkeletonDataFromCache(key, true);
  if (data == nullptr) return nullptr;
  return platform::SkeletonAnimation::createWithData(data);
}

void SkeletonDataCache::releaseSkeletonData(const std::string& key) {
  auto found = _all_skeleton_data_cache.find(key);
  if (found == _all_skeleton_data_cache.end()) return;
  --found->second.useCount;
  platform::log("releaseSkeletonData %s usetimes=%d", key.c_str(), found->second.useCount);
}

bool SkeletonDataCache::removeSkeletonData(const std::string& key) { return _all_skeleton_data_cache.erase(key) != 0; }

// Use counts are not consulted, so every node built on the cached data must be gone before this
// call.
void SkeletonDataCache::removeAllSkeletonData() { _all_skeleton_data_cache.clear(); }

bool SkeletonDataCache::isExistSkeletonDataInCache(const std::string& key) {
  return _all_skeleton_data_cache.count(key) != 0;
}

float SkeletonDataCache::getSkeletonScaleFromCache(const std::string& key) {
  auto found = _all_skeleton_data_cache.find(key);
  return found == _all_skeleton_data_cache.end() ? 0.0f : found->second.scale;
}

int SkeletonDataCache::getUseCount(const std::string& key) {
  auto found = _all_skeleton_data_cache.find(key);
  // An idle entry also gives 0; isExistSkeletonDataInCache() tells the two apart.
  return found == _all_skeleton_data_cache.end() ? 0 : found->second.useCount;
}

size_t SkeletonDataCache::size() { return _all_skeleton_data_cache.size(); }
