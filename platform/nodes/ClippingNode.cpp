/*
 * Keeps a stencil node in step with the node that holds it. The stencil is not a child, so
 * lifecycle calls are forwarded to it here: on entering the node goes first, on leaving the
 * stencil does. Point tests use the same stencil.
 */
#include "platform/nodes/ClippingNode.h"

#include "platform/engine/NodeDump.h"

namespace platform {

ClippingNode* ClippingNode::create() { return createWithInit<ClippingNode>(); }
ClippingNode* ClippingNode::create(Node* stencil) { return createWithInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() {
  if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
  if (m_stencil == stencil) return;
  if (m_stencil && m_stencil->isRunning()) {
    m_stencil->onExitTransitionDidStart();
    m_stencil->onExit();
  }
  m_stencil.reset(stencil);
  // A stencil set on a running node has missed that node's onEnter, so it is entered now. If the
  // transition still runs, onEnterTransitionDidFinish() passes on the second call later.
  if (m_stencil && isRunning()) {
    m_stencil->onEnter();
    if (isTransitionFinished()) m_stencil->onEnterTransitionDidFinish();
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  // The check keeps a stencil that already runs from being entered twice.
  if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (m_stencil && m_stencil->isRunning()) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (m_stencil) m_stencil->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (m_stencil) m_stencil->cleanup();
  Node::cleanup();
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
  // Without a stencil every point shows, even when inverted, which agrees with isClipping() being
  // false.
  if (!m_stencil) return true;
  // The stencil lives in this node's space.
  const Rect box = m_stencil->getBoundingBox();
  const bool inside = box.containsPoint(convertToNodeSpace(worldPoint));
  return m_inverted ? !inside : inside;
}

void ClippingNode::describe(NodeDescription& out) const {
  out.add("alphaThreshold", formatDumpNumber(m_alphaThreshold));
  if (m_inverted) out.add("inverted", "1");
  if (m_stencil) out.add("stencil", describeNodeLine(m_stencil.get()));
}

}  // namespace platform
