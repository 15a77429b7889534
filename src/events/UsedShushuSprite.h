#pragma once

#include <cstdint>

#include "platform/base/Color.h"
#include "platform/engine/Node.h"

namespace platform {
class Dictionary;
class Sprite;
class SpriteFrame;
}  // namespace platform

// What one formation slot shows: the slot's grid id and the icon of the art placed there,
// turning slowly. No size of its own; its origin is the icon's centre.
class UsedShushuSprite : public platform::Node {
 public:
  static constexpr float TURN_SECONDS = 8.0f;

  static UsedShushuSprite* create(long long gridId, int artId);
  bool init(long long gridId, int artId);

  // 0 empties the slot; another id shows that art's icon, turning. Nothing for the id shown.
  void setShushuSid(int artId);
  int getShushuSid() const { return m_ArtId; }

  long long getGridId() const { return m_GridId; }
  void setGridId(long long gridId) { m_GridId = gridId; }

  // The slot's nameplate, linked by the formation screen (not owned).
  void setNameBar(platform::Node* bar) { m_NameBar = bar; }
  platform::Node* getNameBar() const { return m_NameBar; }

  // Tints the icon only; the node's own colour stays.
  void setColor(const platform::Color3B& color) override;
  platform::SpriteFrame* getSpriteFrame() const;
  platform::Dictionary* getDetail() const;
  platform::Sprite* getIcon() const { return m_Icon; }
  void stopDrag();

  UsedShushuSprite() = default;

 private:
  long long m_GridId = 0;
  int32_t m_ArtId = 0;
  platform::Node* m_NameBar = nullptr;
  platform::Sprite* m_Icon = nullptr;  // child
};
