#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "inventory/GridTap.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"

namespace platform {
class Node;
class ScrollView;
class Touch;
}  // namespace platform

class Message;

// The backpack's goods page: every token, then every prop stack by configuration id, in a
// five-column grid. A tap opens the token's details or what the prop's row prescribes.
//
// The grid keeps the ids it drew, tokens first, and a tap acts on the id of its cell; the page
// redraws whenever a prop is added, changed or deleted, or the whole backpack arrives.
class BackpackGoodsUI : public TabLayer, public platform::ScrollViewDelegate {
 public:
  static constexpr int CELL_TAG_BASE = 100000;  // + index
  static constexpr int ICON_TAG = 10;
  static constexpr int COUNT_TAG = 20;
  static constexpr int NAME_TAG = 30;
  static constexpr int COLUMNS = 5;
  static constexpr float COLUMN_WIDTH = 127.0f;
  static constexpr float ROW_HEIGHT = 160.0f;
  // Success codes of the item actions.
  static constexpr int REMADE_CODE = 90;
  static constexpr int LEARNT_CODE = 97;
  static constexpr int USED_CODE = 98;
  static constexpr int DECOMPOSED_CODE = 99;

  static BackpackGoodsUI* create();
  bool init() override;

  void refresh() override;
  void onEnter() override;
  void onExit() override;

  // What a tap at `world` does: the touch rules of the grid.
  void tapAt(const platform::Vec2& world);

  // The cell frame of a prop row's id: "imgGoodBg3.png", "imgGoodBg4.png" or "imgGoodBg5.png".
  static const char* cellFrame(int configId, bool token);

  platform::ScrollView* getScrollView() const { return m_Scroll; }
  // The grid builds the rows in sight (and one either side) as it scrolls.
  void scrollViewDidScroll(platform::ScrollView* view) override;
  platform::Node* getContainer() const { return m_Container; }
  platform::Node* getCell(int index) const;
  const std::vector<int64_t>& getTokenIds() const { return m_TokenIds; }
  const std::vector<int64_t>& getPropIds() const { return m_PropIds; }
  float getHeightFactor() const { return m_K; }

  BackpackGoodsUI() = default;

 private:
  void onSucceed(int32_t code);
  void openToken(int64_t tokenId);

  bool m_FirstRefresh = true;
  float m_K = 1.0f;
  float m_ViewHeight = 0.0f;
  std::vector<int64_t> m_TokenIds;  // as drawn, in the token store's order
  std::vector<int64_t> m_PropIds;   // as drawn, by configuration id
  // What each cell shows, in grid order; only the cells of the rows in sight are built.
  struct Entry {
    int configId = 0;
    bool isToken = false;
    int32_t count = 0;
  };
  void fillCells();
  platform::Node* makeCell(size_t index);
  std::vector<Entry> m_Entries;
  float m_GridHeight = 0.0f;
  std::vector<platform::Node*> m_Cells;       // the built cells, children of the container
  platform::ScrollView* m_Scroll = nullptr;   // child of the background
  platform::Node* m_Container = nullptr;      // the scroll view's
  GridTap m_GridTap;
  PageHandlers m_Handlers{"BackpackGoodsUI"};
};
