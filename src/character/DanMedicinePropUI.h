#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The aptitude-pill popup of the backpack: a pill's effect on the four aptitudes (悟性 38,
// 根骨 39, 福缘 41, 胆识 40, listed in that order). By the pill's configuration the player moves
// points from one aptitude to another (20001, 20002), allots two free points (20003), sees the
// server's random draw (20004), or sees the point a fixed pill already gave (20011-20014).
//
// The popup keeps the pill's object id, never the backpack's record: the record may go while the
// popup is open. Its result-code handlers are its own, taken off when it leaves.
class DanMedicinePropUI : public PopUI {
 public:
  enum class Kind { None, MoveFive, MoveThree, FreePoints, Random, Fixed };

  static constexpr int ADD_TAG_BASE = 100;
  static constexpr int REDUCE_TAG_BASE = 200;
  static constexpr int USE_TAG = 50;
  static constexpr int CANCEL_TAG = 60;
  static constexpr int VALUE_TAG_BASE = 1000;
  static constexpr int AFTER_VALUE_TAG_BASE = 2000;
  static constexpr int AFTER_NAME_TAG_BASE = 2100;
  static constexpr int GAIN_TAG_BASE = 2200;
  static constexpr int SUCCESS_CODE = 7009;
  static constexpr int ZERO_CODE = 1009;
  static constexpr int NO_USES_CODE = 7004;
  static constexpr int FREE_POINTS = 2;

  // The listing order and the sending order of the aptitudes.
  static constexpr int kShown[4] = {38, 39, 41, 40};
  static constexpr int kSent[4] = {38, 41, 39, 40};

  static DanMedicinePropUI* create(long long objectId, int configId);
  bool init(long long objectId, int configId);

  void refresh();
  void onAdd(int id);
  void onReduce(int id);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  static Kind kindOf(int configId);
  // The aptitude a fixed pill raises; 0 for any other configuration.
  static int fixedAptitude(int configId);
  // Uses left: the VIP table's "medicine" for `vipLevel`, replaced by the player's own record of
  // the pill when there is one.
  static int usesLeft(int configId);

  Kind getKind() const { return m_Kind; }
  long long getObjectId() const { return m_ObjectId; }
  int getChange(int id) const;
  int64_t getShown(int id) const;
  int getUsesLeft() const { return m_UsesLeft; }
  int getPointsLeft() const { return m_PointsLeft; }
  int getFreePoints() const { return m_FreePoints; }
  bool isBothChosen() const { return m_BothChosen; }
  bool isSent() const { return m_Sent; }
  int getGainChoice() const { return m_GainChoice; }
  int getLossChoice() const { return m_LossChoice; }

 protected:
  platform::Size getSize() override { return platform::Size(610.0f, 620.0f); }

 private:
  void buildBeforeAfter();
  void buildChangeTable();
  void buildAllotment();
  void buildUsesLine();
  void buildButtons();
  void onUse();
  void onRandomDraw(Message* message);
  void closeWithChange();
  std::string gainText(int id) const;
  static std::string codeText(int code);

  long long m_ObjectId = 0;
  int m_ConfigId = 0;
  Kind m_Kind = Kind::None;
  int32_t m_FreePoints = FREE_POINTS;
  std::map<int, int64_t> m_Shown;
  std::map<int, int32_t> m_Changes;
  std::map<int, platform::Label*> m_ChangeLabels;  // children
  int32_t m_PointsLeft = FREE_POINTS;
  bool m_BothChosen = false;
  int32_t m_UsesLeft = 0;
  platform::Label* m_UsesLabel = nullptr;   // child
  platform::Label* m_PointsLabel = nullptr;  // child
  platform::Node* m_Content = nullptr;  // child: the board's area
  platform::Node* m_Panel = nullptr;  // in m_Content
  int m_GainChoice = -1;
  int m_LossChoice = -1;
  bool m_Sent = false;  // a use request of a move or free-points pill went out
  bool m_YiJinWaiting = false;
  bool m_Closing = false;
};
