#pragma once

#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}
class Message;
struct OtherPlayerInfo;

// The popup through which the player writes a short text for the server, in one of five modes:
// 1 the guild notice, 2 the team's board message, 3 a message to the player of a profile, 4 a
// mail to every guild member, 5 a reply to a mail's sender. It checks the length (in UTF-16
// units), sends the request and closes when the server confirms that operation.
//
// It keeps the addressee's id, never the profile record, and looks the guild and team records up
// again whenever it acts.
class TextInputUI : public PopUI {
 public:
  enum Mode : int32_t {
    MODE_GANG_NOTICE = 1,
    MODE_TEAM_MESSAGE = 2,
    MODE_PLAYER_MESSAGE = 3,
    MODE_GANG_MAIL = 4,
    MODE_MAIL_REPLY = 5,
  };
  static constexpr int CONFIRM_TAG = 20;
  static constexpr int CLOSE_TAG = 30;

  // Modes 1 to 4; in mode 3 `target` is the profile's OtherPlayerInfo (its id is kept). Null for
  // any other mode or when set-up fails. The caller shows the popup.
  static TextInputUI* create(int mode, void* target);
  // Mode 5 with the sender's player id.
  static TextInputUI* create(int mode, long long targetId);

  // The limit of a mode in UTF-16 units (0 for an unknown mode).
  static int textLimit(int mode);
  // UTF-16 units of a UTF-8 text; a byte that starts no valid sequence counts as one unit.
  static size_t utf16Length(const std::string& text);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  // A closing popup waits for no answer any more.
  void closeLayer() override;

  platform::EditBox* getEditBox() const { return m_EditBox; }
  int32_t getMode() const { return m_Mode; }
  int64_t getTargetId() const { return m_TargetId; }
  // True while a request went out and its answer has not come.
  bool isWaitingForAnswer() const { return m_Waiting; }

 protected:
  TextInputUI() = default;
  ~TextInputUI() override = default;

  bool init() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override;

 private:
  static TextInputUI* build(int mode, bool hasTarget, int64_t targetId);
  bool buildContent();
  void addCostLine(platform::Node* panel, const char* cost);
  void confirm();
  // Shows a refusal as a one-button dialog; the popup stays open.
  static void refuse(const char* text);
  int32_t successTag() const;
  void onSucceed(Message* message);
  void onFailed(Message* message);

  platform::EditBox* m_EditBox = nullptr;  // child of the inner panel
  int32_t m_Mode = 0;
  bool m_HasTarget = false;  // mode 3: a profile record was given
  int64_t m_TargetId = 0;
  bool m_Waiting = false;
  std::string m_SentText;  // what the last accepted request carried
};
