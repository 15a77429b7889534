#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

// Parsed skeletons shared by every node made from them, keyed by a name of the user's choice
// ("%dKey" for a head or an effect). Each entry counts the nodes made from it; once more than ten
// entries are cached, reading a new key first frees the first idle entry in key order.
//
// The pattern every user follows: look the key up without counting; read it when absent; create
// the node from the cache (one use); release the key when the node goes. Main thread only.
class SkeletonDataCache {
 public:
  struct SkeletonDataInCache {
    std::unique_ptr<platform::SkeletonData> data;
    std::unique_ptr<platform::SkeletonAtlas> atlas;
    float scale = 1.0f;
    int useCount = 0;
  };

  // The entry's data or null; with `countUse` a found entry gains one use.
  static platform::SkeletonData* getSkeletonDataFromCache(const std::string& key, bool countUse);
  // The data cached under `key` (no use counted), else reads the two files into a new idle
  // entry; null when either cannot be read.
  static platform::SkeletonData* readSkeletonDataToCache(const std::string& key, const std::string& jsonPath,
                                                         const std::string& atlasPath, float scale);
  // A node on the cached data, counting one use; null when the key is not cached.
  static platform::SkeletonAnimation* createFromCache(const std::string& key);
  // One use fewer; frees nothing.
  static void releaseSkeletonData(const std::string& key);
  // Frees the entry; true when it existed. A node still on its data must be gone already.
  static bool removeSkeletonData(const std::string& key);
  static void removeAllSkeletonData();
  static bool isExistSkeletonDataInCache(const std::string& key);
  static float getSkeletonScaleFromCache(const std::string& key);
  // The use count of an entry (0 when absent), for owners and tests.
  static int getUseCount(const std::string& key);
  static size_t size();

 private:
  // The first idle entry in key order, or the end.
  static std::map<std::string, SkeletonDataInCache>::iterator findLessUsedSkeletonData();
  static std::map<std::string, SkeletonDataInCache> _all_skeleton_data_cache;
};
