/*
 * Searches a node tree by tag or name, returning pointers to the tree's own nodes and null or an
 * empty list when nothing matches.
 */
#include "support/NodeFinder.h"

namespace testing_support {

using platform::Node;

// An empty tag list returns root itself; a missing tag at one level makes the whole result null.
Node* findByTagPath(Node* root, std::initializer_list<int> tags) {
  Node* node = root;
  for (int tag : tags) {
    if (node == nullptr) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

Node* findByName(Node* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  if (root->getName() == name) return root;
  for (Node* child : root->getChildren()) {
    if (Node* hit = findByName(child, name)) return hit;
  }
  return nullptr;
}

// Collects each node before its children, so the first entry is the node findByName would return.
std::vector<Node*> findAllByName(Node* root, const std::string& name) {
  std::vector<Node*> found;
  if (root == nullptr) return found;
  if (root->getName() == name) found.push_back(root);
  for (Node* child : root->getChildren()) {
    std::vector<Node*> more = findAllByName(child, name);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

Node* findByTag(Node* root, int tag) {
  if (root == nullptr) return nullptr;
  if (root->getTag() == tag) return root;
  for (Node* child : root->getChildren()) {
    if (Node* hit = findByTag(child, tag)) return hit;
  }
  return nullptr;
}

}  // namespace testing_support
