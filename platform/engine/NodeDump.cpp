/*
 * Turns a scene graph into text by walking it depth first, each parent ahead of its children. A
 * line combines the node's getters with the fields its describe adds, and floats and strings pass
 * through shared formatters so equal values print alike. A null root gives an empty string.
 */
#include "platform/engine/NodeDump.h"

#include <cstdio>

#include "platform/engine/Node.h"

namespace platform {

std::string formatDumpNumber(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
  std::string text = buffer;
  const size_t dot = text.find('.');
  // Infinity and NaN print without a dot and skip the trimming.
  if (dot != std::string::npos) {
    // 1.500 is cut after the 5, giving "1.5"; for 2.000 the search stops at the dot, which goes
    // too, leaving "2".
    size_t end = text.find_last_not_of('0');
    if (end == dot) --end;
    text.erase(end + 1);
  }
  // A small negative such as -0.0004 prints as "-0.000" and trims to "-0"; dropping the sign makes
  // it match zero.
  if (text == "-0") text = "0";
  return text;
}

namespace {

std::string pair(float a, float b) { return "(" + formatDumpNumber(a) + "," + formatDumpNumber(b) + ")"; }

std::string quoted(const std::string& value) {
  std::string out = "\"";
  // Escaping newlines keeps a node on one line; escaping quotes and backslashes keeps the closing
  // quote unambiguous.
  for (char c : value) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void dumpInto(const Node* node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += describeNodeLine(node);
  out += '\n';
  for (const Node* child : node->getChildren()) dumpInto(child, depth + 1, out);
}

}  // namespace

std::string describeNodeLine(const Node* node) {
  std::string line = node->getTypeName();
  line += " name=" + quoted(node->getName());
  line += " tag=" + std::to_string(node->getTag());
  line += " z=" + std::to_string(node->getLocalZOrder());
  line += " pos=" + pair(node->getPosition().x, node->getPosition().y);
  line += " anchor=" + pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
  line += " size=" + pair(node->getContentSize().width, node->getContentSize().height);
  line += " scale=" + pair(node->getScaleX(), node->getScaleY());
  line += " rot=" + formatDumpNumber(node->getRotation());
  line += std::string(" visible=") + (node->isVisible() ? "1" : "0");
  line += " opacity=" + std::to_string(node->getOpacity());
  const Color3B& c = node->getColor();
  line += " color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  if (node->isFlippedX()) line += " flipX=1";
  NodeDescription extra;
  node->describe(extra);
  // Values are escaped here, but keys go out exactly as describe gave them.
  for (const auto& field : extra.fields()) line += " " + field.first + "=" + quoted(field.second);
  return line;
}

std::string dumpNodeTree(const Node* node) {
  std::string out;
  if (node != nullptr) dumpInto(node, 0, out);
  return out;
}

}  // namespace platform
