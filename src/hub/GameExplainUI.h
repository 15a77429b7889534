#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "uikit/PopUI.h"

namespace platform {
class ScrollView;
}

// The explanation of the game as a whole: automatic fighting and offline gains, the sects,
// equipment, kung-fu and teams, and the publication lines, as coloured text blocks in a scrolling
// page that opens at its top. All of it is fixed but the game's title.
class GameExplainUI : public PopUI {
 public:
  static constexpr float WIDTH = 670.0f;
  static constexpr float HEIGHT = 960.0f;
  static constexpr float BLOCK_WIDTH = 550.0f;

  // One coloured run of a block.
  struct Piece {
    std::string text;
    platform::Color3B color;
    float size;
  };
  // A block and the room left above it.
  struct Block {
    std::vector<Piece> pieces;
    float gap;
  };

  static GameExplainUI* create();
  bool init() override;
  // Stacks the blocks in the scroll view, bottom up, and shows the top.
  void refresh();

  // The blocks in the order they are stacked, from the bottom of the page up.
  static std::vector<Block> blocks();

  platform::ScrollView* getScrollView() const { return m_ScrollView; }

  GameExplainUI() = default;

 protected:
  platform::Size getSize() override { return platform::Size(WIDTH, HEIGHT); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  platform::Node* m_Content = nullptr;  // child
  platform::ScrollView* m_ScrollView = nullptr;  // in the content
};
