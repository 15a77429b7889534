#pragma once

#include <cstdint>

#include "platform/engine/Node.h"

namespace platform {
class Dictionary;
class Label;
class Sprite;
class SpriteFrame;
}  // namespace platform

// The icon inside one battle slot of a kung-fu page: the grid the slot stands for and the
// kung-fu worn in it (ids only), with the picture of that kung-fu at its centre.
class UsedSkillSprite : public platform::Node {
 public:
  static UsedSkillSprite* create(int64_t gridId, int64_t kungfuId);
  bool init(int64_t gridId, int64_t kungfuId);

  // An unchanged id does nothing; 0 drops the picture; another kung-fu (another base id) puts
  // its picture in; a new level of the same kung-fu keeps the picture.
  void setSkillID(int64_t id);
  int64_t getSkillID() const { return m_SkillId; }
  void setGridID(int64_t id) { m_GridId = id; }
  int64_t getGridID() const { return m_GridId; }

  // The page's text under the slot, recoloured by the touch protocol; a child of the page.
  void setStateLabel(platform::Label* label) { m_StateLabel = label; }
  platform::Label* getStateLabel() const { return m_StateLabel; }

  // Removes the node 0.4 s later while its picture grows to 1.3 and fades out in 0.3 s.
  void stopDrag();
  platform::SpriteFrame* getSpriteFrame() const;
  platform::Sprite* getIcon() const { return m_Icon; }
  platform::Dictionary* getDetail() const { return m_Detail; }
  // Tints the picture when there is one.
  void setColor(const platform::Color3B& color) override;

  UsedSkillSprite() = default;

 private:
  void showIcon(int64_t kungfuId);

  int64_t m_GridId = 0;
  int64_t m_SkillId = 0;
  platform::Label* m_StateLabel = nullptr;  // the page's; lives as long as the page
  platform::Sprite* m_Icon = nullptr;       // child
  platform::Dictionary* m_Detail = nullptr;  // the kung-fu table's row, kept for the run
};
