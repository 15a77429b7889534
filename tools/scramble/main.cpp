// scramble: turns a configuration table into the scrambled form the game ships, and back.
//
//   scramble [--key KEY] scramble   IN OUT
//   scramble [--key KEY] unscramble IN OUT
//
// Without --key the game's default table key is used. The format is described in
// platform/data/TableScrambler.h. Exit status 0 on success, 1 on bad input, 2 on bad usage.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/data/TableScrambler.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: scramble [--key KEY] scramble|unscramble IN OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string key = platform::kDefaultTableScrambleKey;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--key") {
      if (i + 1 >= argc) return usage();
      key = argv[++i];
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 3 || (args[0] != "scramble" && args[0] != "unscramble")) return usage();

  std::ifstream in(args[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "scramble: cannot read %s\n", args[1].c_str());
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::string result;
  if (args[0] == "scramble") {
    if (platform::isScrambledTable(bytes)) {
      std::fprintf(stderr, "scramble: %s is already scrambled\n", args[1].c_str());
      return 1;
    }
    result = platform::scrambleTable(bytes, key);
  } else {
    auto plain = platform::unscrambleTable(bytes, key, args[1]);
    if (!plain) return 1;
    result = std::move(*plain);
  }

  std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
  out.write(result.data(), static_cast<std::streamsize>(result.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "scramble: cannot write %s\n", args[2].c_str());
    return 1;
  }
  return 0;
}
