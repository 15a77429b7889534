#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/PopUI.h"

namespace platform {
class Node;
class ScrollView;
}  // namespace platform

// Turns held props into tribute value: every held prop whose table row gives an "offer" value,
// three to a row by configuration id; a tap asks how many to hand in. The grid keeps the props'
// object ids; the dialog hands in the prop it was opened for, looked up again when it answers.
class MoneyTreeExchangeTributeUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int BOTTOM_CLOSE_TAG = 20;
  static constexpr int CELL_TAG_BASE = 1000;
  static constexpr int PROP_TAG_BASE = 2000;

  struct Prop {
    int64_t objectId = 0;
    int32_t configId = 0;
  };
  // The held props with an "offer" value, by configuration id.
  static std::vector<Prop> offeredProps();
  // The grid's content height for n props.
  static float contentHeight(size_t n);

  static MoneyTreeExchangeTributeUI* create();
  bool init() override;

  void refreshData();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  const std::vector<Prop>& getProps() const { return m_Props; }
  platform::Node* getGrid() const { return m_Grid; }

 protected:
  platform::Size getSize() override { return platform::Size(648.0f, 800.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  platform::Node* getItem(int index);
  void openDialog(const Prop& prop);
  static void handIn(int64_t objectId, int button, int number);

  std::vector<Prop> m_Props;
  platform::ScrollView* m_ScrollView = nullptr;
  platform::Node* m_Grid = nullptr;
};
