#pragma once

#include "platform/widgets/ControlButton.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The honour exchange page of the contest scene: the player's honour and reputation and the up to
// eight goods the exchange store offers, each with its price and an exchange button, and a paid
// refresh of the offer. The page keeps no goods of its own: every redraw and every press reads
// the store, so a list the server replaced never shows through.
class ExchangeLayer : public TabLayer {
 public:
  static constexpr int SLOTS = 8;
  static constexpr int REFRESH_TAG = 300;
  static constexpr int ICON_TAG_OFFSET = 50;

  static ExchangeLayer* create();
  bool init() override;

  // The exchange button's tag of slot i (0 to 7): 100 * (row + 1) + column.
  static int slotTag(int slot) { return 100 * (slot / 4 + 1) + slot % 4; }
  // The goods index of an exchange tag, or of an icon tag with `icon`; -1 for another tag.
  static int slotOfTag(int tag, bool icon);

  // With true, the two currency labels first; then the eight slots.
  void refresh(bool currencies);
  void onExchange(int index);
  void onDescription(int index);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Node* getPlayerInfo() const { return m_PlayerInfo; }
  platform::Node* getSlot(int slot) const;
  platform::ScrollView* getScroll() const { return m_Scroll; }

  ExchangeLayer() = default;

 private:
  void addPlayerInfo();
  platform::Node* createOneGoodPlace(int slot);

  float m_Height = 0;
  float m_Scale = 1;
  platform::Node* m_PlayerInfo = nullptr;    // child
  platform::ScrollView* m_Scroll = nullptr;  // child
};
