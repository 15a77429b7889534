#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "events/model/WulinStateInfo.h"
#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"

class Message;
class PageHandlers;

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// The convention page while sign-up is open, before the first season and for players who are out
// of this season: the sign-up button or the signed badge, a notice of what comes next, and last
// season's ranking and bracket.
class MartialLayerSignUp : public platform::Layer {
 public:
  MartialLayerSignUp();
  static constexpr int SIGN_UP_TAG = 1;
  static constexpr int RANK_TAG = 2;
  static constexpr int BRACKET_TAG = 3;
  static constexpr int SIGN_UP_ACCEPTED = 89;

  static MartialLayerSignUp* create(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup);
  bool init(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup);

  void refreshData();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Asked of the scene: (page, bracket group, review).
  std::function<void(LAYER_TYPE, FINAL_TYPE, bool)> m_Callback;

  const WulinStateInfo& getState() const { return m_State; }
  platform::ControlButton* getSignUpButton() const { return m_SignUp; }
  platform::Sprite* getBadge() const { return m_Badge; }
  platform::Label* getNotice() const { return m_Notice; }

 protected:
  ~MartialLayerSignUp() override;

 private:
  void onLastState(Message* message);

  WulinStateInfo m_State;
  PendingRequest m_Apply;
  // Last season's state, asked for its ranking.
  PendingRequest m_LastState;
  std::unique_ptr<PageHandlers> m_Handlers;
  platform::ControlButton* m_SignUp = nullptr;
  platform::Sprite* m_Badge = nullptr;
  platform::Label* m_Notice = nullptr;
  platform::Label* m_Review = nullptr;
  platform::ControlButton* m_RankButton = nullptr;
  platform::ControlButton* m_BracketButton = nullptr;
};
