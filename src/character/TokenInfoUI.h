#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class EventListenerTouchOneByOne;
class Label;
class Node;
class ScrollView;
}

// The token details popup (mode 1) and its dragon-soul injection (mode 2). It keeps the token's
// id and looks the record up in the token store whenever it draws or acts, so a token that has
// gone closes it; opened for another player's token it keeps its own copy of the record, so
// nothing points into the screen that opened it, and offers no operation.
class TokenInfoUI : public PopUI {
 public:
  static constexpr int MODE_DETAILS = 1;
  static constexpr int MODE_INJECT = 2;
  static constexpr int CLOSE_TAG = 20;
  static constexpr int HELP_TAG = 30;
  static constexpr int RESOLVE_TAG = 40;
  static constexpr int REFINE_TAG = 50;
  static constexpr int WEAR_TAG = 60;
  static constexpr int OPEN_INJECT_TAG = 70;
  static constexpr int INJECT_TAG = 80;
  static constexpr int SHOP_TAG = 90;
  static constexpr int SELECTED_TAG = 500;
  static constexpr int SLOTS = 7;
  static constexpr int32_t INJECT_SILVER = 30000;
  static constexpr float TAP_TRAVEL = 10.0f;

  // The slot key (the position in the token's soul list) of a slot button's tag.
  static int slotKeyOfTag(int tag);
  static int slotTag(int key);
  // The injection's chance text for a token holding `souls` dragon souls.
  static std::string chanceText(size_t souls);

  // The player's own token by id (the worn one when the id is the worn token's), from the backpack
  // or the worn slot, in mode 1 (details) or 2; null when the player holds no such token.
  static TokenInfoUI* create(int64_t tokenId, bool inBackpack, int mode);
  static TokenInfoUI* createForOther(const TokenInfo* token);
  bool init(const TokenInfo* token);
  bool init(int64_t tokenId, bool inBackpack, int mode);

  void refresh();
  void refreshDragonProps();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  platform::ControlButton* addBox(const platform::Vec2& position, const std::string& picture, int tag, const std::string& text,
                                  float scale, platform::Node* parent);

  void onEnter() override;
  void onExit() override;

  // The token shown: the player's own, looked up by its id each time, or the copy of another's.
  const TokenInfo* getToken() const;
  int64_t getTokenId() const { return m_TokenId; }
  bool isInBackpack() const { return m_InBackpack; }
  int getMode() const { return m_Mode; }
  bool isForeign() const { return m_Token != nullptr; }
  bool isChanged() const { return m_ClosedByAction; }

  // Accessors for tests.
  platform::ControlButton* getSlot(int key) const { return m_Slots[key]; }
  platform::Label* getChanceLabel() const { return m_Chance; }
  platform::Label* getAptitudeLabel(int kind) const;
  platform::Node* getGrid() const { return m_Grid; }
  platform::ScrollView* getScroll() const { return m_Scroll; }
  int32_t getSelectedProp() const { return m_SelectedProp; }
  platform::ControlButton* getSelectedBox() const { return m_SelectedBox; }

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override;

 private:
  bool build();
  void selectAt(const platform::Vec2& location);
  void clearSelection();
  void onSucceed(int32_t code);
  void reenableLater(platform::ControlButton* button);

  std::unique_ptr<TokenInfo> m_Token;  // another player's token only
  std::shared_ptr<char> m_Alive = std::make_shared<char>();
  int64_t m_TokenId = 0;
  bool m_InBackpack = false;
  bool m_Closing = false;
  int m_Mode = MODE_DETAILS;
  platform::Node* m_Root = nullptr;
  std::array<platform::ControlButton*, SLOTS> m_Slots{};
  std::array<platform::Label*, 4> m_Aptitudes{};  // kinds 38 to 41
  platform::ControlButton* m_WearButton = nullptr;
  platform::Label* m_Chance = nullptr;
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_Grid = nullptr;
  std::vector<int32_t> m_GridProps;  // configuration ids of the cells, in order
  int32_t m_SelectedProp = 0;
  platform::ControlButton* m_SelectedBox = nullptr;
  platform::Vec2 m_TouchMove;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;
};
