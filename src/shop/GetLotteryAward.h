#pragma once

#include <cstdint>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

struct ActivitGoods;
struct YaoJiangGoods;

// The prizes of a draw, with the buttons to draw again. Kind 0: lucky-draw results (an item id
// each); kind 1: the ten results of the activity window's wheel of fortune (equipment, prop,
// ingots, silver each). One result (kind 0) or ten are laid out; other counts show nothing.
// The popup keeps its own copies of the results.
class GetLotteryAward : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int SINGLE_TAG = 20;
  static constexpr int TEN_TAG = 30;

  struct Result {
    int32_t itemId = 0;  // kind 0
    int32_t equipId = 0, propId = 0, gold = 0, silver = 0;  // kind 1
  };
  // What a card shows: a picture and a name; both empty for a frame alone.
  struct Card {
    std::string picture;
    std::string name;
  };
  static Card cardOf(int kind, const Result& result);
  // Where card i of ten goes on a popup W wide.
  static platform::Vec2 tenthPlace(int i, float width);

  // Kind 0 from the lucky draw's records, kind 1 from the wheel of fortune's; the popup copies
  // what it shows, so the caller's records stay the caller's.
  static GetLotteryAward* create(const std::vector<ActivitGoods*>& goods);
  static GetLotteryAward* create(const std::vector<YaoJiangGoods*>& goods);
  static GetLotteryAward* createDraw(const std::vector<Result>& results);
  static GetLotteryAward* createWheel(const std::vector<Result>& results);
  bool init(int kind, const std::vector<Result>& results);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int getKind() const { return m_Kind; }
  const std::vector<Result>& getResults() const { return m_Results; }

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  void drawAgain(int8_t mode, int32_t price, bool wheel);

  int m_Kind = 0;
  std::vector<Result> m_Results;
  platform::Node* m_Cards = nullptr;  // child
  PendingRequest m_Again{this};
};
