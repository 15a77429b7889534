#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/NodeDump.h"

namespace testing_support {

// The subtree as stable text; see platform::dumpNodeTree for the line format. Node types add
// what they show (text, frame, state) by overriding Node::describe.
inline std::string dumpTree(const platform::Node* node) { return platform::dumpNodeTree(node); }

// The running scene's dump (empty when none runs).
std::string dumpRunningScene();

}  // namespace testing_support
