#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "protocol/CommonRecords.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

struct ResMiningAddressTimeMessage;

// The popup of one mine point: start mining on a free point, rob another player's point, or stop
// one's own dig, with the occupier, a line of time or count and a line of cost. The stop kind
// counts the dig's time down every second. The action button runs the opener's callback.
class MineAlert : public PopUI {
 public:
  enum ALERTTYPE { START = 0, ROB = 1, STOP = 2 };
  static constexpr int ACTION_TAG_BASE = 10;  // + kind
  static constexpr const char* TICK_KEY = "MineAlert.tick";

  // Title word, icon and silver cost of an ore kind (1 to 5); kind 0 for any other.
  struct Ore {
    const char* picture;
    const char* word;
    int icon;
    int silver;
  };
  static const Ore* ore(int kind);
  // The title line after the point number.
  static std::string titleText(int kind);
  // A countdown as H:M:S without leading zeros.
  static std::string clockText(int64_t seconds);

  static MineAlert* create(ALERTTYPE kind, MiningAddress* point, int mineNumber);
  bool init(ALERTTYPE kind, MiningAddress* point, int mineNumber);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  std::function<void()> m_ConfirmCallback;

  ALERTTYPE getKind() const { return m_Kind; }
  int64_t getCountdown() const { return m_Countdown; }
  platform::Label* getRow2Value() const { return m_Row2Value; }

  MineAlert() = default;

 protected:
  platform::Size getSize() override { return platform::Size(656, 616); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onTime(const ResMiningAddressTimeMessage* message);
  void tick();

  ALERTTYPE m_Kind = START;
  int m_Mine = 0;
  int m_Point = 0;
  int64_t m_Countdown = 0;
  platform::Label* m_Row2Value = nullptr;
};
