#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class ProgressTimer;
}

// Refines one aptitude of a token. It keeps the token's id and looks the record up in the token
// store whenever it draws or acts; a token that has gone closes it.
class TokenInfoRefineryUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 20;
  static constexpr int REFINE_TAG = 200;  // + aptitude kind 38 to 41
  static constexpr int32_t GOLD_TOKEN = 21103;
  static constexpr int32_t GOLD_COST = 40;
  static constexpr int32_t SILVER_COST = 40000;

  // The luck bar's fill in percent; 0 when the token table gives no luck to fill.
  static float luckPercent(int luck, int max);

  static TokenInfoRefineryUI* create(int64_t tokenId);
  bool init(int64_t tokenId);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  const TokenInfo* getToken() const;
  platform::Label* getAptitudeLabel(int kind) const { return kind >= 38 && kind <= 41 ? m_Aptitudes[kind - 38] : nullptr; }
  platform::Label* getLuckLabel() const { return m_Luck; }
  platform::Label* getLeftLabel() const { return m_Left; }
  platform::ProgressTimer* getLuckBar() const { return m_Bar; }
  bool isChanged() const { return m_ClosedByAction; }

 protected:
  platform::Size getSize() override { return platform::Size(687.0f, 714.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int64_t m_TokenId = 0;
  bool m_Closing = false;
  std::array<platform::Label*, 4> m_Aptitudes{};
  platform::Label* m_Luck = nullptr;
  platform::Label* m_Left = nullptr;
  platform::ProgressTimer* m_Bar = nullptr;
};
