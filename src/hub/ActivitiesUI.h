#pragma once

#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

struct Activity;

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The activity popup: kind 1 the activity list ("activityTitle.png"), any other kind the list of
// activities of that kind ("rebateTitle.png"). A strip of one button per activity runs across the
// top; under it the selected activity's page: check-in, lucky draw, the two wheels, the quiz's
// page (a button that opens AnswerUI while questions are left), or the general page of title, time, content, counter and up to ten reward tiers.
//
// The popup keeps activity ids and copies of the selected activity's tiers; the store's records
// are looked up again whenever the list or an activity's data arrives.
class ActivitiesUI : public PopUI, public platform::TableViewDataSource, public platform::ScrollViewDelegate {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int RECHARGE_TAG = 50;
  static constexpr int QUIZ_TAG = 60;
  static constexpr int COLLECT_TAG_BASE = 1000;
  static constexpr int PAGE_TAG = 100;
  static constexpr int COUNTER_TAG = 100;
  static constexpr int COVER_TAG = 100;
  static constexpr int GLOW_TAG = 200;
  static constexpr int MAX_TIERS = 10;
  static constexpr int OP_COLLECT = 91;
  static constexpr float CELL_WIDTH = 649.0f;
  static constexpr float CELL_HEIGHT = 148.0f;

  ActivitiesUI() = default;
  static ActivitiesUI* create(char kind, int activityId);
  bool init(char kind, int activityId);

  // How far, in percent, the strip scrolls to show button `selected` of `count`.
  static int stripPercent(int selected, int count);
  // The content text with each "\r\n" written out in it made a line break (empty lines dropped)
  // and each "\t" a tab.
  static std::string convertContent(const std::string& content);
  // Whether the activity is offered to this player in this build.
  static bool isOffered(int id);

  void refresh();
  void setCurActivityData(int index);
  void showActivityLayer(int id);
  platform::Node* createActivityUI(int id);
  void createTimeContentUI(const Activity* activity, platform::Node* page);
  void createItemsUI(int tierCount, platform::Node* page);
  void refreshActivityData();
  void addBtnEffect();
  void deleteBtnEffect();
  void onButtonCallBack(platform::Ref* sender, platform::Control::EventType event);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(CELL_WIDTH, CELL_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_TierTitles.size()); }
  // The strip builds the buttons it shows (and one either side) as it scrolls.
  void scrollViewDidScroll(platform::ScrollView* view) override;

  char getKind() const { return m_Kind; }
  // The activity the popup was opened on.
  int getActivityId() const { return m_ActivityId; }
  // The selected activity (0 before one is).
  int getCurrentId() const { return m_CurId; }
  std::string getTitleFrame() const { return m_Kind == 1 ? "activityTitle.png" : "rebateTitle.png"; }
  const std::vector<int>& getListedIds() const { return m_Ids; }
  int getSelectedIndex() const { return m_Selected; }
  platform::ScrollView* getStrip() const { return m_Strip; }
  platform::TableView* getRewardTable() const { return m_RewardTable; }
  platform::Node* getPage() const { return getChildByTag(PAGE_TAG); }

 protected:
  ~ActivitiesUI() override;
  platform::Size getSize() override;
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  void addQuizButton(platform::Node* page);
  void removePage();
  // Builds the strip's buttons in sight and drops those out of it.
  void fillStrip();
  platform::ControlButton* makeStripButton(int index);

  char m_Kind = 1;
  int m_ActivityId = 0;
  int m_CurId = 0;
  int m_Selected = -1;
  std::vector<int> m_Ids;
  // One place per listed activity: the button in the strip, or null while it is out of sight.
  std::vector<platform::ControlButton*> m_StripButtons;
  std::vector<int> m_BuiltStrip;  // the places of m_StripButtons that hold a button
  std::vector<std::string> m_TierTitles;
  std::vector<std::string> m_TierTexts;
  std::vector<int> m_TierIcons;
  std::vector<int8_t> m_TierStates;
  int m_Counter = 0;
  platform::ScrollView* m_Strip = nullptr;
  platform::Node* m_PageContent = nullptr;       // in the page
  platform::TableView* m_RewardTable = nullptr;  // in the page
  PendingRequest m_ListRequest{this};
  PendingRequest m_DataRequest{this};
  PendingRequest m_CollectRequest{this};
};
