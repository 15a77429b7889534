#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}

// Pours true qi from the dantian into one meridian. It keeps the meridian's type and reads the
// store's record whenever it draws, so the answers to an injection show at once.
class ExpAllotUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int INJECT_TAG = 30;

  // What the next injection takes: the qi the level still needs, as much of it as is held, and
  // the silver for that qi (10 a point, cut to the silver held in whole tens).
  struct Cost {
    int64_t qi = 0;
    int64_t silver = 0;
  };
  static Cost injectionCost(int64_t air, int64_t filled, int64_t held, int64_t silver);
  // The pictures that spell a rank, left to right, "jie.png" last.
  static std::vector<std::string> rankPictures(int rank);
  // How full a level is, in percent; 0 for a level that needs nothing.
  static float fillPercent(int64_t filled, int64_t air);

  static ExpAllotUI* create(int type);
  bool init(int type);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  int getType() const { return m_Type; }
  platform::Label* getLabel(int tag) const;
  platform::ProgressTimer* getFillBar() const { return m_Bar; }
  bool isChanged() const { return m_ClosedByAction; }

 protected:
  platform::Size getSize() override { return platform::Size(660.0f, 974.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Type = 1;
  platform::Node* m_Root = nullptr;
  platform::Sprite* m_NamePicture = nullptr;
  platform::ProgressTimer* m_Bar = nullptr;
};
