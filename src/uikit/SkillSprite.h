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
// study, and able to make a dragged copy. It keeps the ids of the records set on it, never the
// records: the getters look them up in the kung-fu store again, so a record the store has
// replaced or removed reads as null instead of a freed pointer.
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
  // The store's record of the id last set, or null when none is set or the store no longer holds it.
  KungfuInfo* getSkillInfo() const;
  SelfKungfuInfo* getSelfSkillInfo() const;
  // The ids last set, 0 when none.
  int32_t getSkillId() const { return m_SkillId; }
  int32_t getSelfSkillId() const { return m_SelfSkillId; }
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
  int32_t m_SkillId = 0;
  int32_t m_SelfSkillId = 0;
  int32_t m_BaseId = 0;
};
