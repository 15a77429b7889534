#pragma once

#include <memory>
#include <string>

#include "uikit/PopUI.h"

struct MyFriendBean;
struct ResOtherPlayerMessage;

// A friend's details: head, level, name, VIP level and the two figures, and the four friend
// actions (hire, rebate, gift, delete), each a mode of the confirm popup. A delete that the
// server carried out closes this popup with its result flag set.
//
// It keeps its own copy of the friend record it was made with.
class FriendDetailsUI : public PopUI {
 public:
  FriendDetailsUI();
  static constexpr int CLOSE_TAG = 5;
  static constexpr int HIRE_TAG = 10;
  static constexpr int REBATE_TAG = 20;
  static constexpr int GIFT_TAG = 30;
  static constexpr int DELETE_TAG = 40;
  static constexpr int HEAD_TAG = 100;
  static constexpr int LOWEST_HIRE_LEVEL = 11;

  // Null without a record.
  static FriendDetailsUI* create(const MyFriendBean* record);
  bool init(const MyFriendBean* record);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  const MyFriendBean* getFriend() const { return m_Friend.get(); }

 protected:
  ~FriendDetailsUI() override;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 960.0f); }

 private:
  void buildHeader(platform::Node* board);
  void buildActions(platform::Node* board);
  void openPrompt(int mode);

  std::unique_ptr<MyFriendBean> m_Friend;
};
