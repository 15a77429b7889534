// wuxia-schema: prints "<id> <ClassName>: <type> <field>; ..." for every message and record class
// of the protocol, one a line, sorted by class name in byte order. Exits 1 when a class name
// appears twice.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Catalogue.h"
#include "protocol/Schema.h"

namespace {

// One enumerator per listed class: a class listed twice does not compile.
enum class CatalogueClass {
#define WUXIA_SCHEMA_ENUMERATOR(Name) Name,
  WUXIA_ALL_MESSAGES(WUXIA_SCHEMA_ENUMERATOR) WUXIA_ALL_RECORDS(WUXIA_SCHEMA_ENUMERATOR)
#undef WUXIA_SCHEMA_ENUMERATOR
};

}  // namespace

int main() {
  // (the name the class prints, its line)
  std::vector<std::pair<std::string, std::string>> lines;
#define WUXIA_SCHEMA_LINE(Name) lines.emplace_back(Name::kName, schema::line<Name>());
  WUXIA_ALL_MESSAGES(WUXIA_SCHEMA_LINE)
  WUXIA_ALL_RECORDS(WUXIA_SCHEMA_LINE)
#undef WUXIA_SCHEMA_LINE

  std::sort(lines.begin(), lines.end());
  // Also catches two classes that print the same name.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].first == lines[i - 1].first) {
      std::fprintf(stderr, "wuxia-schema: class %s appears twice in the catalogue\n", lines[i].first.c_str());
      return 1;
    }
  }
  for (const auto& entry : lines) std::printf("%s\n", entry.second.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
