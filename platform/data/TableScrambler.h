#pragma once

// Scrambling of the shipped configuration tables.
//
// This keeps the tables from being read or edited casually in an unpacked app; it is not
// encryption and the key is not a secret in any strong sense. The key is a setting
// (setTableScrambleKey) whose default is kDefaultTableScrambleKey below, the one place it is
// written; the host may override it, and tools/scramble takes it with --key.
//
// File layout (all integers little-endian):
//   offset 0  4 bytes  magic "WXTS"
//   offset 4  1 byte   format version: 2 (1 in older files, which still load)
//   offset 5  3 bytes  zero
//   offset 8  4 bytes  length of the plain text in bytes
//   offset 12 4 bytes  check of the plain text: version 2, its CRC-32C (Castagnoli, reflected
//                      polynomial 0x82F63B78, initial value and final XOR 0xFFFFFFFF); version 1,
//                      its FNV-1a 32-bit hash
//   offset 16 ...      the plain text XOR a key stream, as long as the plain text
//
// Key stream: a 64-bit state starts as the FNV-1a 64-bit hash of the key's bytes; for every
// 8 bytes of stream the state advances by 0x9E3779B97F4A7C15 and is mixed by the SplitMix64
// finaliser (z ^= z >> 30; z *= 0xBF58476D1CE4E5B9; z ^= z >> 27; z *= 0x94D049BB133111EB;
// z ^= z >> 31); the 8 bytes of z, lowest first, are the next 8 stream bytes.
//
// Unscrambling checks the magic, the version, the length against the file size and the check of
// the result, so a truncated or garbled file or a wrong key is reported instead of parsed. The
// CRC-32C runs at memory speed where the processor has the instruction (SSE 4.2), where FNV-1a,
// one multiply per byte in one chain, cost more than parsing the text.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kDefaultTableScrambleKey = "wuxia-config-tables";
// The version scrambleTable writes; kTableScrambleVersionFnv files are read as well.
inline constexpr uint8_t kTableScrambleVersion = 2;
inline constexpr uint8_t kTableScrambleVersionFnv = 1;
inline constexpr size_t kTableScrambleHeaderSize = 16;

// The key the dictionary loader uses; thread-safe.
void setTableScrambleKey(const std::string& key);
std::string getTableScrambleKey();

bool isScrambledTable(const std::string& bytes);

std::string scrambleTable(const std::string& plain, const std::string& key);

// nullopt with a log line naming `what` (usually the file) when the bytes are not a valid
// scrambled table for this key.
std::optional<std::string> unscrambleTable(const std::string& scrambled, const std::string& key,
                                           const std::string& what);

// The same without a copy: checks `bytes` and unscrambles the text behind the header where it
// lies, so that the plain text is bytes[kTableScrambleHeaderSize..]. False (logged) as above;
// then the bytes may be left partly unscrambled.
bool unscrambleTableInPlace(std::string& bytes, const std::string& key, const std::string& what);

// The CRC-32C of the header's check (exposed for the tools and tests).
uint32_t tableCrc32c(const char* data, size_t size);

}  // namespace platform
