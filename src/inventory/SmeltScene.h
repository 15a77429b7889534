#pragma once

#include <cstdint>

#include "uikit/SceneBase.h"

// The smelting scene: tab 0 smelting, 1 suit forging, 2 manual practice. The forging page takes a
// suit scroll's item id, the practice page a manual's.
//
// FIXME: a placeholder until its own screen is built: the bare scene, keeping the tab and the ids
// it is given.
class SmeltScene : public SceneBase {
 public:
  static SmeltScene* create();
  bool init() override;

  void SetTabIndex(int index) { m_TabIndex = index; }
  void SetSuitID(int64_t itemId) { m_SuitId = itemId; }
  void SetPropID(int64_t itemId) { m_PropId = itemId; }

  int getTabIndex() const { return m_TabIndex; }
  int64_t getSuitID() const { return m_SuitId; }
  int64_t getPropID() const { return m_PropId; }

 private:
  int m_TabIndex = 0;
  int64_t m_SuitId = 0;
  int64_t m_PropId = 0;
};
