// The list the replay test walks; kept apart so that each fuzzer links its own target only.
#include "FuzzTargets.h"

namespace fuzz {

const std::vector<Target>& allTargets() {
  static const std::vector<Target> targets = {
      {"frames", &frames::fuzzOne},
      {"messages", &messages::fuzzOne},
      {"plist", &plist::fuzzOne},
      {"settings", &settings::fuzzOne},
      {"text", &text::fuzzOne},
      {"updater", &updater::fuzzOne},
  };
  return targets;
}

}  // namespace fuzz
