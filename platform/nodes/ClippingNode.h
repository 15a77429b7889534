#pragma once

#include "platform/engine/Node.h"
#include "platform/nodes/Clipper.h"

namespace platform {

// Shows its children only where the stencil node covers (or, inverted, where it does not). The
// stencil is held but is not a child: it enters and leaves the screen with the clipping node, so
// actions run on it. Pixels of the stencil below the alpha threshold do not count (1 = all count).
// Hit tests clip by the stencil's bounding box. Dump: alphaThreshold, inverted, and the stencil's
// own dump line.
class ClippingNode : public Node, public Clipper {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  bool init() override;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return m_stencil.get(); }
  void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
  float getAlphaThreshold() const { return m_alphaThreshold; }
  void setInverted(bool inverted) { m_inverted = inverted; }
  bool isInverted() const { return m_inverted; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;

  bool isClipping() const override { return m_stencil.get() != nullptr; }
  bool containsWorldPoint(const Vec2& worldPoint) const override;

  void describe(NodeDescription& out) const override;

  ClippingNode() = default;

 protected:
  ~ClippingNode() override;

 private:
  RefPtr<Node> m_stencil;
  float m_alphaThreshold = 1.0f;
  bool m_inverted = false;
};

}  // namespace platform
