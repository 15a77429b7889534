#pragma once

#include <string>

namespace platform {

class Node;

// The subtree under `node` as stable text, one line per node, children indented by two spaces in
// the order they are kept (z-order, then arrival):
//   Type name="..." tag=T z=Z pos=(x,y) anchor=(x,y) size=(w,h) scale=(sx,sy) rot=R visible=1
//   opacity=O color=(r,g,b) [extra="..." from Node::describe]
// Numbers show at most three decimals without trailing zeros.
std::string dumpNodeTree(const Node* node);
// One node's line, without indentation or newline.
std::string describeNodeLine(const Node* node);
// The number formatting the dump uses.
std::string formatDumpNumber(float value);

}  // namespace platform
