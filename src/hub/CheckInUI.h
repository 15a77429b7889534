#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"

class PageHandlers;

// The daily check-in page of the activity window (activity 10003): a card of 30 days with a
// stamp on every day done, the check-in button and the rule "签到中断，须从头再来". The server
// keeps the count in attributes 60 (today done) and 62 (the day the next check-in counts as,
// taken as 1 to 30); the page stamps the new day when the server confirms it (operation 24).
class CheckInUI : public platform::Layer {
 public:
  static constexpr int BUTTON_TAG = 10;
  static constexpr int STAMP_TAG = 30;
  static constexpr int TODAY_STAMP_TAG = 31;
  static constexpr int OP_CHECK_IN = 24;

  CheckInUI() = default;
  // Adds itself to `parent`; null without one.
  static CheckInUI* create(platform::Node* parent);
  bool init(platform::Node* parent);

  // Where the stamps of the days done stand, first day first.
  static std::vector<platform::Vec2> stampPositions(int64_t doneToday, int64_t nextDay);
  // Where the stamp of the day just checked in stands; none for a day below 1.
  static std::optional<platform::Vec2> todayStampPosition(int64_t nextDay);

  // Draws the stamps of the days already done.
  void refresh();
  platform::Size getSize() const;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  bool isStamped() const { return m_Stamped; }
  platform::ControlButton* getButton() const { return m_Button; }

 protected:
  ~CheckInUI() override;

 private:
  void onSucceed(int op);

  platform::Node* m_Parent = nullptr;  // the parent
  bool m_Stamped = false;
  platform::ControlButton* m_Button = nullptr;
  std::unique_ptr<PageHandlers> m_Handlers;
  PendingRequest m_SignIn{nullptr, false};  // no spinner: the button stays off meanwhile
};
