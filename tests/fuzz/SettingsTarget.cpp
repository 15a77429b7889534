// The key-value store opening a settings file it did not write (torn, edited, another version),
// then the game reading one key, changing one and flushing: the rewritten file must open again
// with the same values.
//
// Input: one byte whose low four bits give the length of the key read, that key, then the file.

#include <cstdio>
#include <string>

#include "FuzzTargets.h"
#include "platform/data/KeyValueStore.h"

namespace fuzz::settings {
namespace {

using platform::KeyValueStore;

struct Reading {
  bool flag;
  int number;
  std::string text;
  bool operator==(const Reading& other) const {
    return flag == other.flag && number == other.number && text == other.text;
  }
};

Reading readKey(const KeyValueStore& store, const std::string& key) {
  return {store.getBoolForKey(key, true), store.getIntegerForKey(key, -7), store.getStringForKey(key, "default")};
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t keyLength = std::min<size_t>(data[0] & 0x0F, size - 1);
  const std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
  const std::string path = scratchDir() + "UserDefault.json";
  writeScratchFile(path, data + 1 + keyLength, size - 1 - keyLength);

  Reading before;
  {
    KeyValueStore store(path);
    before = readKey(store, key);
    readKey(store, "");
    store.setIntegerForKey("fuzz.touched", static_cast<int>(size));
    if (!store.flush()) fail("settings", "flush failed");
  }
  {
    KeyValueStore reopened(path);
    if (reopened.getIntegerForKey("fuzz.touched") != static_cast<int>(size)) {
      fail("settings", "a flushed store does not open with its values");
    }
    // The changed key may be the one read.
    if (key != "fuzz.touched" && !(readKey(reopened, key) == before)) {
      fail("settings", "a value changed across flush and reopen");
    }
  }
  std::remove(path.c_str());
  std::remove((path + ".tmp").c_str());
  return 0;
}

}  // namespace fuzz::settings
