#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"

class Message;
class NewbieGuideUI;
class PageHandlers;

namespace platform {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace platform

// The lucky wheel "好运转转转" of the activity window (activity 10013): one spin (free once a day,
// else 80 ingots) or ten (725 ingots), the day's points and rank, and buttons to the points
// ranking, the rank rewards and the points exchange. The server decides the prizes; a single spin
// turns the pointer until the answer names the sector it stops on.
//
// A spin that gets no usable answer gives its button back: an empty answer, a failure, or no
// answer within the spinner's time-out stops the pointer where it is.
class SpringTurnDayunUI : public platform::Layer {
 public:
  static constexpr int ONE_SPIN_TAG = 10;
  static constexpr int EXCHANGE_TAG = 20;
  static constexpr int TEN_SPINS_TAG = 30;
  static constexpr int RANKING_TAG = 100;
  static constexpr int RANK_REWARDS_TAG = 200;
  static constexpr int POINTER_TAG = 5;
  static constexpr int CENTRE_CAPTION_TAG = 15;
  static constexpr int SPIN_ACTION_TAG = 51;
  static constexpr int ONE_SPIN_PRICE = 80;
  static constexpr int TEN_SPINS_PRICE = 725;
  static constexpr float TURN_SECONDS = 0.5f;

  SpringTurnDayunUI() = default;
  // Adds itself to `parent`; null without one.
  static SpringTurnDayunUI* create(platform::Node* parent);
  bool init(platform::Node* parent);

  // The angle a sector 1 to 9 stops at; -1 for any other sector.
  static int stopAngle(int sector);
  // Where a pointer at `rotation` degrees stops for `sector`: its whole turns, plus the sector's
  // angle (which is one more turn at least); `rotation` itself when the sector has no angle.
  static int stopRotation(float rotation, int sector);

  void refresh();
  void showItemView();
  void showNewbieTips();
  void hideNewbieTips();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  bool isIdle() const { return m_Idle; }
  platform::Node* getPointer() const { return m_Pointer; }
  platform::ControlButton* getButton(int tag) const;
  bool isGuideShown() const { return m_GuideShown; }

 protected:
  ~SpringTurnDayunUI() override;

 private:
  void onPrizes(Message* message);
  // Stops a spin that got no usable answer.
  void giveUpSpin();
  // Sends a spin that its own prizes answer; false, nothing changed, when it did not go.
  bool sendSpin(std::unique_ptr<Message> request);
  platform::ControlButton* addButton(const char* frame, const platform::Size& size, int tag, const platform::Vec2& at);

  platform::Node* m_Parent = nullptr;
  int m_PrizeId = 0;
  bool m_Idle = true;
  PendingRequest m_Spin;  // the one or ten spins asked for
  int m_Score = 0;
  int m_Rank = 0;
  bool m_GuideShown = false;
  NewbieGuideUI* m_Guide = nullptr;  // child while shown
  platform::Sprite* m_IngotIcon = nullptr;
  platform::Node* m_Pointer = nullptr;
  platform::Label* m_OneCaption = nullptr;
  platform::Label* m_CentreCaption = nullptr;
  platform::Label* m_ScoreLabel = nullptr;
  platform::Label* m_RankLabel = nullptr;
  platform::ControlButton* m_OneButton = nullptr;
  platform::ControlButton* m_TenButton = nullptr;
  platform::EventListenerTouchOneByOne* m_GuideListener = nullptr;
  std::unique_ptr<PageHandlers> m_Handlers;
};
