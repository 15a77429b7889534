#pragma once

#include <cstdint>

#include "platform/engine/Node.h"

namespace platform {
class Dictionary;
class Sprite;
class SpriteFrame;
}  // namespace platform

struct KungfuInfo;
struct SelfKungfuInfo;

// The icon of one kung-fu: grey until a learned kung-fu is set on it, dimmed while it still needs
// study, and able to make a dragged copy. The info records are the kung-fu store's; the pages
// that set them replace them when the store changes.
class SkillSprite : public platform::Node {
 public:
  static constexpr uint8_t STUDY_OPACITY = 180;

  static SkillSprite* create(int baseId);
  bool init(int baseId);

  void setNeedStudy(bool needStudy);
  bool getNeedStudy() const { return m_NeedStudy; }
  void setSkillInfo(KungfuInfo* info);
  void setSkillInfo(SelfKungfuInfo* info);
  void removeSelfSkillInfo();

  int getBaseID() const { return m_BaseId; }
  KungfuInfo* getSkillInfo() const { return m_SkillInfo; }
  SelfKungfuInfo* getSelfSkillInfo() const { return m_SelfSkillInfo; }
  platform::Dictionary* getDetail() const { return m_Detail; }
  platform::SpriteFrame* getSpriteFrame() const;
  platform::Sprite* getIcon() const { return m_Icon; }

  static SkillSprite* createDrag(SkillSprite* source);
  // The picture grows to 1.3 while fading out over 0.3 s; the copy goes 0.4 s later.
  void stopDrag();

  bool m_NeedStudy = true;
  bool m_IsUsed = false;
  bool m_IsDrag = false;

  SkillSprite() = default;

 private:
  // Replaces the picture by the coloured icon of the row of `kungfuId`.
  void showColouredIcon(int kungfuId);
  void dropIcon();

  platform::Sprite* m_Icon = nullptr;  // child
  platform::Dictionary* m_Detail = nullptr;  // the kung-fu table's row
  KungfuInfo* m_SkillInfo = nullptr;  // not owned
  SelfKungfuInfo* m_SelfSkillInfo = nullptr;  // not owned
  int32_t m_BaseId = 0;
};
