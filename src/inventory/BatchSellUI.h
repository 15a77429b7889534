#pragma once

#include <array>
#include <cstdint>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// Sells the backpack's equipment by quality: a row with count and sell button for each of white,
// green, blue and purple, and a one-click sale of all four. Only unlocked backpack pieces count;
// orange and locked pieces never do. The server sells and pays; on its success the popup zeroes
// the counts it sold. While a sale waits for its answer every sell button is disabled.
class BatchSellUI : public PopUI {
 public:
  static constexpr int ROWS = 4;
  static constexpr int ROW_LABEL_TAG_BASE = 101;  // + row
  static constexpr int ALL_TAG = 50;              // rows sell with 10 x (row + 1)
  static constexpr int CLOSE_TAG = 60;
  static constexpr int SOLD_CODE = 2;
  // A sale whose answer never comes gives the buttons back after the spinner's time-out.
  static constexpr float PENDING_SECONDS = 15.0f;

  static BatchSellUI* create();
  bool init() override;

  // Unlocked backpack pieces by quality 1 to 4 (index 0 to 3).
  static std::array<int32_t, ROWS> countByQuality();
  // The quality a sell tag sells (0 for all), or -1 for another tag.
  static int qualityForTag(int tag);

  void refresh(bool recount, int row);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  const std::array<int32_t, ROWS>& getCounts() const { return m_Counts; }
  platform::ControlButton* getRowButton(int row) const { return row >= 0 && row < ROWS ? m_RowButtons[static_cast<size_t>(row)] : nullptr; }
  platform::ControlButton* getAllButton() const { return m_AllButton; }
  bool isPending() const { return m_Sale.isPending(); }

 protected:
  platform::Size getSize() override { return platform::Size(680.0f, 870.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void redrawRow(int row);
  void redrawAll();
  void onSold(int tag);

  std::array<int32_t, ROWS> m_Counts{};
  std::array<platform::Label*, ROWS> m_RowLabels{};
  std::array<platform::ControlButton*, ROWS> m_RowButtons{};
  platform::ControlButton* m_AllButton = nullptr;
  // A sale waits for its own success code; a refusal or the time-out gives the buttons back.
  PendingRequest m_Sale{this, false};
};
