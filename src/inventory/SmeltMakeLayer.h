#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "inventory/GridTap.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"

namespace platform {
class Dictionary;
class Label;
class Node;
class ScrollView;
}  // namespace platform

// The suit forging page: the player picks a held suit scroll, then the piece the scroll
// upgrades, and pays raw stones, one gem of the scroll's kind and silver to turn the piece into
// a suit piece.
//
// The grid and both choices keep ids (the scroll's item id, the piece's id); the page looks
// them up again when it draws or acts.
class SmeltMakeLayer : public TabLayer {
 public:
  static constexpr int PICK_TAG = 100;
  static constexpr int FORGE_TAG = 200;
  static constexpr int NAME_TAG = 20;
  static constexpr int SHORT_TAG = 30;
  static constexpr int PLACEHOLDER_TAG = 50;
  static constexpr int PICTURE_TAG = 60;
  static constexpr int HELP_TITLE_TAG = 800;
  static constexpr int HELP_TEXT_TAG = 900;
  static constexpr int CELL_TAG_BASE = 1000;  // + index
  static constexpr int BONUS_TAG_STEP = 100;  // bonus k (1 to 5) has tag (k + 1) x 100
  static constexpr int SCROLL_EFFECT = 10;
  static constexpr int RAW_STONE = 21107;
  static constexpr int SUCCESS_KIND = 4;

  // The count of a prop over every stack held, 0 when none is held.
  static int64_t heldCount(int configId);
  // The tip refusing a forge, or "" when it may be sent; the checks run in this order.
  static std::string forgeRefusal(const platform::Dictionary* scrollRow, bool pieceChosen, int64_t silver);

  static SmeltMakeLayer* create();
  bool init() override;

  // Chooses the held scroll with that item id (none when it is not held), clears the piece.
  void SetSuitID(int64_t itemId);
  void refresh() override;
  void refreshEquip();
  void refreshProps();
  void reset();
  platform::Label* addLabelThis(const std::string& text, const platform::Vec2& position, const platform::Color4B& colour, int size,
                                int kind, platform::Node* parent);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  // What a tap at `world` does: the touch rules of the grid.
  void tapAt(const platform::Vec2& world);

  void onEnter() override;
  void onExit() override;

  int64_t getScrollId() const { return m_ScrollId; }
  int64_t getPieceId() const { return m_PieceId; }
  const std::vector<int64_t>& getScrollIds() const { return m_ScrollIds; }
  platform::ScrollView* getScrollView() const { return m_Scroll; }
  platform::Node* getContainer() const { return m_Container; }
  platform::Node* getCell(int index) const;
  platform::Node* getSuitPanel() const { return m_SuitPanel; }
  platform::Node* getStoneBox() const { return m_StoneBox; }
  platform::Node* getGemBox() const { return m_GemBox; }
  platform::Node* getPieceBox() const { return m_PieceBox; }
  platform::Label* getCostLabel() const { return m_Cost; }

  SmeltMakeLayer() = default;

 private:
  platform::Dictionary* scrollRow() const;
  void pick();
  void forge();

  std::vector<int64_t> m_ScrollIds;  // as drawn
  int64_t m_ScrollId = 0;            // item id; 0 none
  int64_t m_PieceId = 0;             // equipment id; 0 none
  float m_S = 1.0f;
  std::vector<platform::Node*> m_Cells;
  platform::Node* m_PieceBox = nullptr;
  platform::Node* m_StoneBox = nullptr;
  platform::Node* m_GemBox = nullptr;
  platform::Node* m_ScrollBox = nullptr;
  platform::ControlButton* m_Pick = nullptr;
  platform::Label* m_Cost = nullptr;
  platform::Node* m_SuitPanel = nullptr;
  platform::Label* m_ScrollName = nullptr;
  platform::Node* m_HelpTitle = nullptr;
  platform::Node* m_HelpText = nullptr;
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_Container = nullptr;
  GridTap m_GridTap;
  PageHandlers m_Handlers{"SmeltMakeLayer"};
};
