#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Dictionary;
class Label;
}

// Study of a jianghu kung-fu from its manual, or decomposition of the manual. It shows the
// kung-fu's description, its four aptitude needs against the player's values and the manual it
// takes, all computed once when it is built. The first button studies (or, once the kung-fu is
// learned, leads to practice), the second shows the details, the third decomposes the manual.
class RiversKongStudyUI : public PopUI {
 public:
  static constexpr int STUDY_TAG = 30;
  static constexpr int DETAIL_TAG = 40;
  static constexpr int RESOLVE_TAG = 50;

  // The aptitudes in the order of the row's "study_ask", with their attribute numbers.
  struct Aptitude {
    const char* name;
    short attribute;
  };
  static const std::array<Aptitude, 4> kAptitudes;

  // "注意：当前缺少..." naming each negative difference, in order; "" when none is negative.
  static std::string shortageText(const std::array<int64_t, 4>& differences);

  static RiversKongStudyUI* create(int kungfuId, bool decomposable, int64_t itemId);
  bool init(int kungfuId, bool decomposable, int64_t itemId);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void refresh() {}

  void onEnter() override;
  void onExit() override;

  int getKungfuId() const { return m_KungfuId; }
  bool isDecomposable() const { return m_Decomposable; }
  int64_t getItemId() const { return m_ItemId; }
  bool hasManual() const { return m_HasManual; }
  bool requirementsMet() const { return m_Satisfied; }
  bool isLearned() const { return m_LearnedId != 0; }
  const std::array<int64_t, 4>& getDifferences() const { return m_Differences; }
  platform::Label* getStatusLabel() const { return m_StatusLabel; }
  platform::Label* getCostLabel() const { return m_CostLabel; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void study();

  int m_KungfuId = 0;
  platform::Dictionary* m_Detail = nullptr;  // the kung-fu table's row, kept for the run
  bool m_Decomposable = false;
  int64_t m_ItemId = 0;
  std::array<int64_t, 4> m_Differences{};
  bool m_HasManual = false;
  bool m_Satisfied = false;
  int32_t m_LearnedId = 0;  // the learned record's id, looked up once
  platform::Label* m_StatusLabel = nullptr;
  platform::Label* m_CostLabel = nullptr;
};
