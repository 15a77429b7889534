#pragma once

#include <string>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;

// Guild affairs: the guild's level and eight actions. Five only open another popup (banners,
// materials, join terms, the mail to all members, the upgrade); usurping the master's seat,
// renaming and leaving are decided here. It reads the guild from GangManager and keeps nothing.
class GangManagerUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int BANNERS_TAG = 100;
  static constexpr int MATERIALS_TAG = 200;
  static constexpr int JOIN_TERM_TAG = 300;
  static constexpr int MAIL_TAG = 400;
  static constexpr int USURP_TAG = 500;
  static constexpr int RENAME_TAG = 600;
  static constexpr int LEAVE_TAG = 700;
  static constexpr int UPGRADE_TAG = 800;
  static constexpr int USURP_CONTRIBUTION = 3500;
  static constexpr int RENAMED_CODE = 100;
  static constexpr int UPGRADED_CODE = 103;

  static GangManagerUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The refusal of a confirmed usurp by a player of `job` with `contribution`, or "".
  static std::string usurpRefusal(int job, int32_t contribution, bool battleBusy);
  // The text of the leave confirmation for a guild of `members` members.
  static std::string leaveText(size_t members);

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(666.0f, 701.0f); }

 private:
  void usurp();
  void rename();
  void leave();
  void onSucceed(Message* message);

  platform::Node* m_Content = nullptr;  // child
  PendingRequest m_Usurp{this};
};
