#pragma once

#include <string>

#include "platform/widgets/Control.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

namespace platform {
class ControlButton;
class Label;
class Node;
class Sprite;
}

class Message;

// The famous-sect battle: the boss declared today, the members signed up, and one action whose
// meaning follows the day (declare, sign up, watch today's report), with the sign-up list, the
// recent reports and the rules. It reads the guild state and keeps only what it draws.
class MingmenScene : public SceneBase {
 public:
  static constexpr int ACTION_TAG = 50;
  static constexpr int JOINED_TAG = 60;
  static constexpr int REPORTS_TAG = 70;
  static constexpr int RULES_TAG = 80;
  static constexpr int DECLARED_CODE = 18;
  static constexpr int SIGNED_UP_CODE = 19;
  enum Phase { NONE = 0, DECLARE = 1, SIGN_UP = 2, REPORT = 3 };

  static MingmenScene* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void refreshData();
  void calculateJoinNum();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The scene's layout builders; each adds what it makes to `parent` when one is given. A picture;
  // a centred white label in "fonts/SIMLI.TTF"; a button on a scale-9 picture, its title in
  // "fonts/SIMLI.TTF", bound to onBtnTouch.
  platform::Sprite* addDoorSp(const std::string& frame, const platform::Vec2& position, const platform::Vec2& anchor, float scale,
                              float rotation, platform::Node* parent);
  platform::Label* addLabelThis(const std::string& text, int size, const platform::Vec2& position, platform::Node* parent,
                                int tag = platform::Node::INVALID_TAG);
  platform::ControlButton* addButtonThis(const std::string& label, int labelSize, const char* frame, const platform::Size& size,
                                         const platform::Vec2& position, int tag, platform::Node* parent);

  // The boss line of a declared challenge key: the row's name and the difficulty of key / 10;
  // "" when the challenge table has no such row.
  static std::string bossLine(int declared);

  int phase() const { return m_Phase; }
  int joined() const { return m_Joined; }
  platform::Label* bossLabel() const { return m_Boss; }
  platform::Label* actionLabel() const { return m_Action; }
  platform::Label* countLabel() const { return m_Count; }

 private:
  platform::Label* m_Boss = nullptr;    // child of the top panel
  platform::Label* m_Action = nullptr;  // child of the action button
  platform::Label* m_Count = nullptr;   // child
  int m_Phase = NONE;
  int m_Joined = 0;
  PendingRequest m_Load;
  PendingRequest m_SignUp;
};
