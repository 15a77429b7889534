#pragma once

#include <cstdint>

#include "uikit/PopUI.h"

struct ResShaoDangResultMessage;

// A result popup in two modes. Sweep: what a sweep of the boss panel brought (experience,
// silver, ore, gems, true qi, equipment, a chest). Prize: one prop won elsewhere, with its name
// and description. Any other mode, or a prize without a prop, shows the empty frames. It sends
// nothing and handles no message; it reads the sweep message only while it is built.
class SweepUI : public PopUI {
 public:
  enum Mode { SWEEP = 0, PRIZE = 1 };
  static constexpr int ORE = 21107;
  static constexpr int GOLD_CHEST = 21122;
  static constexpr int SILVER_CHEST = 21123;
  // Ids below this are equipment, the others props.
  static constexpr int FIRST_PROP = 20001;
  enum LabelTag { EXP_TAG = 60, SILVER_TAG = 70, EQUIP_TAG = 90 };

  static SweepUI* create(ResShaoDangResultMessage* message, int mode, int propId);
  bool init(ResShaoDangResultMessage* message, int mode, int propId);

  int getMode() const { return m_Mode; }
  platform::Node* getInnerFrame() const { return m_Inner; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 530.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void buildPrize();
  void buildSweep(const ResShaoDangResultMessage* message);

  int m_Mode = SWEEP;
  int m_PropId = 0;
  int32_t m_Exp = 0;
  int32_t m_Silver = 0;
  int32_t m_TrueQi = 0;
  platform::Node* m_Inner = nullptr;  // child of the outer frame
};
