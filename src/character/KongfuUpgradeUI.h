#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/KungfuMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
}

// One kung-fu with its description and combination effects; in upgrade mode it raises the
// kung-fu by one level. In upgrade mode it keeps the kung-fu's id and reads the store's record
// whenever it draws or acts (a level-up replaces that record); in detail mode it owns a copy of
// the record it is given.
class KongfuUpgradeUI : public PopUI {
 public:
  static constexpr int MODE_DETAIL = 1;
  static constexpr int MODE_UPGRADE = 2;
  static constexpr int UPGRADE_TAG = 30;
  static constexpr int BACK_TAG = 40;
  static const platform::Color4B ACTIVE_EFFECT;    // (213, 54, 54)
  static const platform::Color4B INACTIVE_EFFECT;  // (113, 113, 113)

  // What pressing "升 级" does, checked in this order.
  enum class Step { LowProficiency, LowSilver, FullLevel, UseManual, NoManual, Upgrade };
  static Step upgradeStep(int32_t kungfuId, int32_t proficiency, int32_t needProficiency, int64_t silver,
                          int32_t needSilver, bool holdsManual);

  static KongfuUpgradeUI* create(KungfuInfo* info, int mode);
  bool init(KungfuInfo* info, int mode);

  // Level, proficiency and effect colours from the record.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  int getMode() const { return m_Mode; }
  int32_t getKungfuId() const { return m_KungfuId; }
  // The store's record in upgrade mode, the popup's own in detail mode; null when gone.
  KungfuInfo* getRecord() const;
  platform::Label* getLevelLabel() const { return m_LevelLabel; }
  platform::Label* getProficiencyLabel() const { return m_ProficiencyLabel; }
  // The combination lines, in the order of the row.
  const std::vector<platform::Label*>& getEffectLabels() const { return m_EffectLabels; }
  platform::Node* getCostNode() const { return m_CostNode; }
  bool isChanged() const { return m_ClosedByAction; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 950.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void closeChanged();

  int m_Mode = MODE_UPGRADE;
  bool m_Closing = false;
  int32_t m_KungfuId = 0;
  std::unique_ptr<KungfuInfo> m_Own;  // detail mode
  platform::Node* m_Inner = nullptr;
  platform::Label* m_LevelLabel = nullptr;
  platform::Label* m_ProficiencyLabel = nullptr;
  platform::Node* m_CostNode = nullptr;
  std::vector<std::string> m_EffectIds;
  std::vector<platform::Label*> m_EffectLabels;
};
