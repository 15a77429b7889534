#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

namespace platform {
class ControlButton;
class Label;
class Node;
class ScrollView;
}  // namespace platform

// The home of the player's guild: the header (name, number, fame, banners, member count, level,
// master), the player's own member card, the guild log and notice on two tabs, and the eight
// buttons that lead to everything else. It is opened only while the own guild record exists; it
// reads the guild from GangManager at every refresh and keeps nothing of it, and it gives way to
// the hub when the player leaves the guild.
class GangScene : public SceneBase {
 public:
  static constexpr int SIGN_TAG = 50;
  static constexpr int DEPOT_TAG = 51;
  static constexpr int MEMBERS_TAG = 52;
  static constexpr int HELP_TAG = 53;
  static constexpr int COPIES_TAG = 54;
  static constexpr int LIST_TAG = 55;
  static constexpr int RECRUIT_TAG = 56;
  static constexpr int AFFAIRS_TAG = 57;
  static constexpr int NOTICE_EDIT_TAG = 100;
  static constexpr int LOG_TAB_TAG = 1000;
  static constexpr int NOTICE_TAB_TAG = 1001;
  static constexpr int CARD_TAG = 1000;
  static constexpr int BADGE_TAG = 5;
  static constexpr int DOUBLE_TAG = 6;
  static constexpr int RECRUIT_SPACING_SECONDS = 10;
  static constexpr const char* kTexture = "Images/Images35.pvr.ccz";

  static GangScene* create();
  bool init() override;

  void refresh();
  void refreshData();
  void refreshLogs();
  void refreshTabs();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  // The guild record may come between the scene's making and its entry.
  void redrawFromStores() override;
  void onExit() override;

  // A log line as shown: the tokens between "|" joined, each at an odd place read as a prop id
  // and replaced by that prop's name when the prop table knows it.
  static std::string logText(const std::string& text);

  int getTab() const { return m_Tab; }
  platform::ControlButton* getButton(int tag) const;
  platform::Node* getCard() const { return m_Card; }
  platform::Node* getLogContainer() const { return m_LogContainer; }
  platform::Label* getNameLabel() const { return m_NameLabel; }
  platform::Label* getNumberLabel() const { return m_NumberLabel; }
  platform::Label* getFameLabel() const { return m_FameLabel; }
  platform::Label* getBannersLabel() const { return m_BannersLabel; }
  platform::Label* getMembersLabel() const { return m_MembersLabel; }
  platform::Label* getLevelLabel() const { return m_LevelLabel; }
  platform::Label* getMasterLabel() const { return m_MasterLabel; }
  platform::Label* getNoticeLabel() const { return m_NoticeLabel; }
  platform::Label* getNoticeHint() const { return m_NoticeHint; }

 protected:

 private:
  void buildHeader(float top);
  void buildInfo(float width, float s);
  void buildCard(float s);
  void buildLogPanel(float width, float s);
  void buildButtons(float width, float s);
  void refreshCard();
  void refreshBadges();
  void recruit();
  void onSucceed(Message* message);

  PendingRequest m_Recruit;
  float m_S = 1.0f;
  int m_Tab = 0;
  std::vector<platform::ControlButton*> m_Buttons;  // children, every button of the scene
  platform::Node* m_Card = nullptr;
  platform::Node* m_LogContainer = nullptr;
  platform::ScrollView* m_LogView = nullptr;
  platform::Label* m_NameLabel = nullptr;
  platform::Label* m_NumberLabel = nullptr;
  platform::Label* m_FameLabel = nullptr;
  platform::Label* m_BannersLabel = nullptr;
  platform::Label* m_MembersLabel = nullptr;
  platform::Label* m_LevelLabel = nullptr;
  platform::Label* m_MasterLabel = nullptr;
  platform::Label* m_NoticeLabel = nullptr;
  platform::Label* m_NoticeHint = nullptr;
};
