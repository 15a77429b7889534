#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class ControlButton;
class EditBox;
}  // namespace platform

class Message;
struct MemberBean;
struct MyFriendBean;
struct ReqBattleListMessage;

// The one confirmation popup that many features open for a question that costs currency, changes
// a friend or guild relation, or needs a short text. The mode (1 to 21) fixes the title, the text,
// the buttons, the check made before sending, the request and the answer that closes it.
//
// It keeps the target's id and level, never the records it was given, so an opener may drop them
// at once; it owns the partner request of mode 9 until it sends it (at most once). A purchase is
// reported to the analytics kit with the price shown, once the server's answer confirms it.
class FriendPromptUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int CANCEL_TAG = 10;
  static constexpr int CONFIRM_TAG = 20;
  static constexpr int MIDDLE_TAG = 30;
  static constexpr float REENABLE_SECONDS = 3.0f;

  // Null for a mode outside 1 to 21 or when set-up fails. The arguments a mode does not take are
  // null or 0. The caller shows the popup and may set its close callback.
  static FriendPromptUI* create(int mode, const MyFriendBean* friendRecord, const MemberBean* member,
                                std::unique_ptr<ReqBattleListMessage> partners, int64_t value, int int1,
                                int int2, int int3, int int4);

  // Prices as the modes show them.
  static int64_t friendCapPrice(int64_t expansionsBought);
  static int64_t hirePrice(int64_t targetLevel, int64_t playerLevel);
  static int32_t challengePrice(int64_t purchasesMade);
  // Silver of mode 19 (shown in units of 10,000, "万") and of mode 20.
  static int64_t demonKingPrice(int64_t earlierChallenges);
  static int64_t worldBossPrice(int64_t remaining);
  // Mode 18's refusal of a new name, or "" when it may be sent.
  static std::string renameRefusal(const std::string& name);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  int32_t getMode() const { return m_Mode; }
  int64_t getTargetId() const { return m_TargetId; }
  int64_t getShownPrice() const { return m_ShownPrice; }
  platform::EditBox* getEditBox() const { return m_EditBox; }
  platform::ControlButton* getButton(int tag) const;
  bool holdsPartnerRequest() const { return m_Partners != nullptr; }

 protected:
  FriendPromptUI();
  ~FriendPromptUI() override;

  bool init() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 520.0f); }

 private:
  struct Mode;
  static const Mode& modeOf(int mode);

  bool buildContent();
  void addButtons();
  void addText(const std::string& text, float y);
  void addBoxText(const std::string& text, const platform::Size& box, bool centred);
  void addPriceLine(const std::string& lead, const char* picture, const std::string& tail, float y);
  void addInputField();
  void hideSideButtons(const char* middleCaption);
  void confirm();
  void disableConfirm();
  // Sends a purchase of modes 11 to 17 and closes; its analytics report goes with its own answer.
  // False, the popup left as it was, when the link refused it.
  bool sendPurchase(std::unique_ptr<Message> request, const Mode& mode);
  void onSucceed(Message* message);

  int32_t m_Mode = 0;
  int64_t m_TargetId = 0;
  int64_t m_TargetLevel = 0;
  std::unique_ptr<ReqBattleListMessage> m_Partners;
  PendingRequest m_SavePartners{this};
  PendingRequest m_Fight{this};  // modes 19 and 20: the battle's answer ends the wait
  int64_t m_Value = 0;
  int32_t m_Int1 = 0;
  int32_t m_Int2 = 0;
  int32_t m_Int3 = 0;
  int32_t m_Int4 = 0;
  // The price the text shows (0 where none is shown); checks and reports use it.
  int64_t m_ShownPrice = 0;
  platform::Node* m_Content = nullptr;  // child
  platform::EditBox* m_EditBox = nullptr;  // child of the content area, modes 2 and 18
};
