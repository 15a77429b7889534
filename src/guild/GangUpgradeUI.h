#pragma once

#include <string>
#include <vector>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;

// The guild upgrade: the current and the next level, the description of any level the player
// browses to, what the next level costs against the guild warehouse, and the master's upgrade.
class GangUpgradeUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int HELP_TAG = 20;
  static constexpr int UPGRADE_TAG = 40;
  static constexpr int CANCEL_TAG = 50;
  static constexpr int LEVEL_TAG = 100;
  static constexpr int LEVEL_PICTURE_TAG = 101;
  static constexpr int NEXT_LEVEL_TAG = 200;
  static constexpr int NEXT_PICTURE_TAG = 201;
  static constexpr int COST_TAG = 300;       // 300..303
  static constexpr int WAREHOUSE_TAG = 400;  // 400..403
  static constexpr int HEADING_TAG = 500;
  static constexpr int LINES_TAG = 600;
  static constexpr int PREVIOUS_TAG = 1000;
  static constexpr int NEXT_TAG = 2000;
  static constexpr int UPGRADED_CODE = 103;
  static constexpr int SLOTS = 4;

  struct Cost {
    int propId = 0;
    int count = 0;
  };
  // The costs of an "upItem": of its first four entries those that are a prop id and a count.
  static std::vector<Cost> costs(const std::string& upItem);

  static GangUpgradeUI* create();
  bool init() override;
  void onEnter() override;

  void refresh();
  void refreshLevelDes();
  void refreshDepot();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int browsedLevel() const { return m_browsedLevel; }
  bool materialsSuffice() const { return m_materialsSufficient; }
  platform::Node* content() const { return m_Content; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(666.0f, 701.0f); }

 private:
  void showLines(bool fade);
  void setLabel(int tag, const std::string& text, bool visible = true);

  int m_browsedLevel = 0;
  bool m_browseTop = false;
  bool m_topLevel = false;
  bool m_materialsSufficient = true;
  platform::Node* m_Content = nullptr;  // child
  platform::Node* m_Panel = nullptr;    // child of the content
  PendingRequest m_Depot{this};
  PendingRequest m_Upgrade{this};
};
