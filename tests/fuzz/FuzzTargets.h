#pragma once

// Fuzz targets: each reader of outside input as one plain function that takes arbitrary bytes,
// drives the reader as the client does and aborts when a property fails. libFuzzer calls them
// through a generated LLVMFuzzerTestOneInput (FuzzEntry.cpp.in, fuzz build only); the ordinary
// test run replays the kept corpus and every input that ever failed (FuzzReplayTest.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using FuzzOne = int (*)(const uint8_t* data, size_t size);

// The response-frame reader fed a byte stream as the receive thread reads it.
namespace frames {
int fuzzOne(const uint8_t* data, size_t size);
}
// read_from of every message and record class, chosen by the first four bytes, then write_to and a
// second read that must give the same object.
namespace messages {
int fuzzOne(const uint8_t* data, size_t size);
// The selector bytes that choose `className` (big-endian FNV-1a of the name); for seeds.
uint32_t selectorFor(const std::string& className);
std::vector<std::string> classNames();
}
// The property-list readers (values and dictionary objects), plain and scrambled.
namespace plist {
int fuzzOne(const uint8_t* data, size_t size);
}
// The key-value store's file.
namespace settings {
int fuzzOne(const uint8_t* data, size_t size);
}
// The text tools: utf8_to_charset, splistStr/splist, the banned-word filter, isOkCreateName.
namespace text {
int fuzzOne(const uint8_t* data, size_t size);
}
// The resource updater: its version files, Index.xml, complete.xml and the name check before
// anything is written below the download folder.
namespace updater {
int fuzzOne(const uint8_t* data, size_t size);
}

struct Target {
  const char* name;  // also the folder under corpus/ and regressions/
  FuzzOne fuzzOne;
};

// Every target built from the code that exists, in the order scripts/fuzz.sh runs them.
const std::vector<Target>& allTargets();

// Aborts with `what` on standard error: a property of the reader failed.
[[noreturn]] void fail(const char* target, const char* what);

// Log lines cost formatting only (they are still formatted, so bad format arguments show).
void quietLogs();

// A folder of this process for files the targets read back (under /dev/shm when it exists).
const std::string& scratchDir();
void writeScratchFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz
