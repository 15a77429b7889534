#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace testing_support {

// Follows child tags from `root`: {5, 2} is root's child tagged 5, then its child tagged 2.
platform::Node* findByTagPath(platform::Node* root, std::initializer_list<int> tags);
// The first node named `name` under `root` (root included), depth first in child order.
platform::Node* findByName(platform::Node* root, const std::string& name);
std::vector<platform::Node*> findAllByName(platform::Node* root, const std::string& name);
// The first node with `tag` anywhere under `root` (root included).
platform::Node* findByTag(platform::Node* root, int tag);

// The first node of type T under `root` (root included).
template <typename T>
T* findByType(platform::Node* root) {
  if (root == nullptr) return nullptr;
  if (auto* hit = dynamic_cast<T*>(root)) return hit;
  for (platform::Node* child : root->getChildren()) {
    if (T* hit = findByType<T>(child)) return hit;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> findAllByType(platform::Node* root) {
  std::vector<T*> found;
  if (root == nullptr) return found;
  if (auto* hit = dynamic_cast<T*>(root)) found.push_back(hit);
  for (platform::Node* child : root->getChildren()) {
    std::vector<T*> more = findAllByType<T>(child);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

}  // namespace testing_support
