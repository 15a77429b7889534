#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Dictionary.h"
#include "platform/widgets/Control.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class ControlButton;
class Label;
class LabelAtlas;
class Node;
class ProgressTimer;
}  // namespace platform

class Message;

// The money-tree tab of the market. Each tap on the tree is rolled here, from the player's VIP
// row of the money-tree table: plain silver, a crit (more silver) or gold ingots, up to the two
// daily maxima. The taps are counted in the market store's tallies and reported every 5 s (and at
// the end of a paid period, whose better parameters an offering buys); the server's answer
// confirms today's totals. Its timers run whenever the market scene is on screen, whichever tab
// is shown.
class MoneyTreeLayer : public TabLayer {
 public:
  static constexpr int TREE_TAG = 500;
  static constexpr int FRUIT_TAG = 100;
  static constexpr int INCENSE_TAG = 200;
  static constexpr int SACRIFICE_TAG = 300;
  static constexpr int EXCHANGE_TAG = 400;
  static constexpr int HELP_TAG = 600;
  static constexpr int BAR_TAG = 700;
  static constexpr int GAIN_LABELS = 50;
  static constexpr int LOCK_Z_ORDER = 150;
  static constexpr float PAID_START_SECONDS = 3.3f;

  // The five figures of a tap, free or paid.
  struct TapParams {
    int32_t silverPerTap = 0;
    int32_t critThreshold = 0;  // percent
    int32_t critSilver = 0;
    int32_t ingotThreshold = 0;  // percent
    int32_t ingotsPerTap = 0;
    bool operator==(const TapParams& o) const {
      return silverPerTap == o.silverPerTap && critThreshold == o.critThreshold && critSilver == o.critSilver &&
             ingotThreshold == o.ingotThreshold && ingotsPerTap == o.ingotsPerTap;
    }
  };
  enum GainKind { GAIN_PLAIN = 1, GAIN_CRIT = 2, GAIN_INGOTS = 3 };
  struct Gain {
    int kind = GAIN_PLAIN;
    int32_t amount = 0;
  };

  // The free figures of a VIP row; the paid ones of an offering type (1 to 3) and boost grade (0
  // to 4), 0 where the row has no such entry.
  static TapParams freeParams(platform::Dictionary* row);
  static TapParams paidParams(platform::Dictionary* row, int type, int grade);
  // One tap's gain for a roll b (0 to 99).
  static Gain roll(int b, const TapParams& params, int32_t silverToday, int32_t silverMax, int32_t ingotsToday,
                   int32_t ingotMax);
  // Where the rolls come from; empty: lrand48.
  static std::function<long()> randomSource;

  static MoneyTreeLayer* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void sendCheckMsg(int kind);
  static void resetClickNum();
  void OnSchedule(float dt);
  void tickDown(float dt);
  void startPayClick();
  void updateSilverNum(int32_t silver);
  void refresh() override;
  void showOrHideGongBtn(bool show);
  void drawGain(int kind, const std::string& text);
  void refreshTributeValue();
  void refreshClickTickDown();

  void onEnter() override;
  void onExit() override;

  int32_t getTodaySilver() const { return m_TodaySilver; }
  int32_t getTodayIngots() const { return m_TodayIngots; }
  int32_t getSilverMax() const { return m_SilverMax; }
  bool isPaid() const { return m_Paid; }
  int32_t getPaidCountdown() const { return m_PaidCountdown; }
  const TapParams& getParams(bool paid) const { return m_Params[paid ? 1 : 0]; }
  platform::ControlButton* getButton(int tag) const;
  platform::Label* getCoolCaption(int type) const;
  platform::Label* getCoolTime(int type) const;
  platform::Label* getCountdownLabel() const { return m_CountdownLabel; }
  platform::Label* getSilverText() const { return m_SilverText; }
  platform::Label* getTributeLabel() const { return m_TributeValue; }
  const std::vector<platform::LabelAtlas*>& getGainLabels() const { return m_GainLabels; }
  bool hasVipHint() const { return m_VipHint != nullptr; }

 private:
  void tapTree();
  void pressOffering(int type);
  void loadPaidParams();
  void refreshProgValue();
  void refreshCoolTime();
  void showCool(int type, int32_t seconds);
  void flyIngots();
  void onCheckAnswer(Message* message);
  void onInfo();
  void setOfferingsEnabled(bool enabled);
  platform::ControlButton* addOffering(int tag, const char* picture, const char* name, float x, float y);

  float m_Scale = 1.0f;
  platform::RefPtr<platform::Dictionary> m_VipRow;
  int32_t m_SilverMax = 0;
  int32_t m_IngotMax = 0;
  int32_t m_TodaySilver = 0;
  int32_t m_TodayIngots = 0;
  int32_t m_FreeIncense = 0;
  std::array<int32_t, 3> m_Cool{};
  int32_t m_PaidCountdown = 0;
  bool m_Paid = false;
  // Period reports sent and not answered yet: each answer shows one result, and an answer heard
  // twice shows none the second time.
  int32_t m_ResultsDue = 0;
  std::array<TapParams, 2> m_Params{};
  int32_t m_MinInterval = 0;
  int64_t m_LastTap = 0;  // monotonic milliseconds
  int32_t m_IdleSeconds = 0;
  bool m_Shaking = false;

  platform::Node* m_Tree = nullptr;  // the animation, or null without its files
  platform::ProgressTimer* m_Bar = nullptr;
  platform::Label* m_SilverText = nullptr;
  platform::Node* m_VipHint = nullptr;
  std::array<platform::Label*, 3> m_CoolCaption{};
  std::array<platform::Label*, 3> m_CoolTime{};
  platform::Label* m_TributeValue = nullptr;
  platform::Label* m_TributeCaption = nullptr;
  platform::Label* m_CountdownLabel = nullptr;
  std::vector<platform::LabelAtlas*> m_GainLabels;
  PageHandlers m_Handlers;
  // The offerings act on the cool-downs the tree's info brings: off until it came.
  PendingRequest m_Info{nullptr, false};
};
