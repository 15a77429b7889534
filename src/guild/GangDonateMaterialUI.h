#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;

// A member gives building materials from his backpack to the guild for contribution: mode 0
// from the guild affairs, mode 1 from the backpack (which loads the sheet the popup draws on).
class GangDonateMaterialUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int PLUS_TAG = 20;   // 20..23
  static constexpr int MINUS_TAG = 30;  // 30..33
  static constexpr int DONATE_TAG = 40;
  static constexpr int CANCEL_TAG = 50;
  static constexpr int DONATED_CODE = 102;
  static constexpr int MATERIALS = 4;
  static constexpr std::array<int, MATERIALS> kMaterials = {21152, 21153, 21154, 21155};

  static GangDonateMaterialUI* create(int mode);
  bool init(int mode);
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int getMode() const { return m_Mode; }
  int chosen(int material) const { return m_Chosen.at(static_cast<size_t>(material)); }
  platform::Node* content() const { return m_Content; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(670.0f, 752.0f); }

 private:
  int m_Mode = 0;
  std::array<std::string, MATERIALS> m_Names;
  std::array<int32_t, MATERIALS> m_Gain{};  // contribution per unit
  std::array<int32_t, MATERIALS> m_Held{};
  std::array<int32_t, MATERIALS> m_Chosen{};
  std::array<platform::Label*, MATERIALS> m_HeldLabels{};   // children
  std::array<platform::Label*, MATERIALS> m_ChosenLabels{}; // children
  platform::Label* m_Total = nullptr;                       // child
  platform::Node* m_Content = nullptr;                      // child
  PendingRequest m_Donate{this};
};
