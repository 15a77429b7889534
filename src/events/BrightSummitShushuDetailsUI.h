#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/data/Dictionary.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/SummitMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The details of one formation art: name and description, quality, level with the proficiency
// towards the next, main attributes, the ten comprehension stages, the divine-aid bonuses, and
// the button that forgets the art. Opened for a learned art (it then asks the server for the
// full record) or with a full record it owns.
class BrightSummitShushuDetailsUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int HELP_TAG = 20;
  static constexpr int FORGET_TAG = 30;
  static constexpr int SHUT_TAG = 40;
  static constexpr int STAGES = 10;
  static constexpr int AIDS = 3;
  static const platform::Color4B kActive;
  static const platform::Color4B kInactive;

  BrightSummitShushuDetailsUI() = default;
  // For a learned art of the summit store: only its sid and table id are kept.
  static BrightSummitShushuDetailsUI* create(const ZhenFaSimple* art);
  // For a full record, which the popup owns.
  static BrightSummitShushuDetailsUI* create(std::unique_ptr<ZhenFaInfo> info);
  bool init(const ZhenFaSimple* art, std::unique_ptr<ZhenFaInfo> info);

  // The main-attribute text: each "|" piece of `effectDes` filled with the name of its entry's
  // property and the entry's value, joined with nothing between them.
  static std::string mainAttributeText(const std::string& effectDes, const std::vector<std::unique_ptr<ZhenFaPropertyInfo>>& entries,
                                       const platform::Dictionary* propertyNames);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

  const ZhenFaInfo* getInfo() const { return m_Info.get(); }
  int64_t getArtSid() const { return m_HasArt ? m_ArtSid : 0; }
  platform::Label* getQualityLabel() const { return m_Quality; }
  platform::Label* getLevelLabel() const { return m_Level; }
  platform::Label* getMainLabel() const { return m_Main; }
  platform::Label* getStageLabel(int r) const { return r >= 0 && r < STAGES ? m_StageNames[r] : nullptr; }
  platform::Label* getStageValue(int r) const { return r >= 0 && r < STAGES ? m_StageValues[r] : nullptr; }
  platform::Label* getAidLabel(int j) const { return j >= 0 && j < AIDS ? m_Aids[j] : nullptr; }

 protected:
  platform::Size getSize() override { return platform::Size(663, 978); }
  platform::Node* getBackground() override;

 private:
  void askForget();

  bool m_HasArt = false;
  int64_t m_ArtSid = 0;
  int32_t m_ArtId = 0;
  std::unique_ptr<ZhenFaInfo> m_Info;
  platform::RefPtr<platform::Dictionary> m_ExpTable;
  platform::RefPtr<platform::Dictionary> m_PropertyTable;
  platform::RefPtr<platform::Dictionary> m_PropertyNames;
  std::string m_ForgetText;
  platform::Label* m_Quality = nullptr;
  platform::Label* m_Level = nullptr;
  platform::Label* m_Main = nullptr;
  std::array<platform::Label*, STAGES> m_StageNames{};
  std::array<platform::Label*, STAGES> m_StageValues{};
  std::array<platform::Label*, AIDS> m_Aids{};
  PendingRequest m_Wait{this};
};
