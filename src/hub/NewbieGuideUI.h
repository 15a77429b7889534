#pragma once

#include "platform/engine/Layer.h"

// The newbie guide of one step, pointing at a target node. It is named "NewbieGuidUI" and stacks
// on its parent like a popup (z-order = tag = highest popup tag there, at least 100, plus 100).
//
// FIXME: a placeholder until the guides are built: it holds only its pointer node, without the
// guide's pictures, texts and press handling.
class NewbieGuideUI : public platform::Layer {
 public:
  static constexpr const char* NAME = "NewbieGuidUI";

  // Null (and nothing added) without a parent.
  static NewbieGuideUI* create(platform::Node* parent, int step, platform::Node* target);
  bool init(platform::Node* parent, int step, platform::Node* target);

  int getStep() const { return m_Step; }
  platform::Node* getTarget() const { return m_Target; }

 private:
  int m_Step = 0;
  platform::Node* m_Target = nullptr;  // not held; only compared by tests and the guide
};
