/*
 * Drops all of a node's direct particle children, then has SpecialUse add the piece's own.
 */
#include "inventory/EquipGlow.h"

#include <vector>

#include "platform/engine/Node.h"
#include "platform/nodes/ParticleSystem.h"
#include "uikit/SpecialUse.h"

using namespace platform;

void renewEquipGlow(Node* node, EquipInfo* piece) {
  if (node == nullptr) return;
  // Collected first, since removing children would upset the loop over them.
  std::vector<Node*> glows;
  for (Node* child : node->getChildren()) {
    if (dynamic_cast<ParticleSystem*>(child) != nullptr) glows.push_back(child);
  }
  for (Node* glow : glows) glow->removeFromParent();
  SpecialUse::getInstance()->addEquipSpecial(node, piece);
}
