#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The bright-summit scene: the numbered levels on a zig-zag path climbing over a repeated
// background, the next level marked by two swords, locked levels grey and free ones marked,
// the flame tokens held, and side buttons to the rules, the formation screen, the ranking and
// the challenge log. A level opens its level popup, or the chest popup for a chest level.
class BrightSummitScene : public SceneBase, public platform::TableViewDataSource {
 public:
  static constexpr int LEVELS_PER_ROW = 12;
  static constexpr float ROW_STEP = 97.5f;
  static constexpr float PICTURE_HEIGHT = 1170.0f;
  static constexpr int HELP_TAG = 50;
  static constexpr int FORMATION_TAG = 60;
  static constexpr int RANK_TAG = 70;
  static constexpr int LOG_TAG = 80;
  static constexpr int LEVEL_TAG_BASE = 100;
  static const char* const kSheet;
  static const char* const kTexture;

  // The shown part of the path for `passed` levels won of `levelCount`. Rows are numbered from 1
  // (row n holds levels 12(n-1)+1 to 12n); the table shows rows firstRow to lastRow.
  struct Window {
    int current = 1;
    int first = 1;
    int last = 0;
    int firstRow = 1;
    int lastRow = 0;
    int rows = 0;
    int firstRowCount = 0;
    int lastRowCount = 0;
  };
  static Window computeWindow(int passed, int levelCount);
  // The levels of table row r (0 at the bottom): [from, to].
  static void rowLevels(const Window& window, int r, int& from, int& to);
  // The height of table row r for the picture scale s.
  static float rowHeight(const Window& window, int r, float s);
  // The x of a level's place within its row (0 to 11).
  static float stepX(int place);

  static BrightSummitScene* create();
  bool init() override;

  void refreshData();
  void refreshFlameNum();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return m_Window.rows; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  const Window& getWindow() const { return m_Window; }
  int getLevelCount() const { return m_LevelCount; }
  float getPictureScale() const { return m_Scale; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Label* getFlameLabel() const { return m_FlameLabel; }
  // The level's button while its row is on screen, or null.
  platform::ControlButton* getLevelButton(int level) const;

  // Builders shared by the summit's side controls.
  platform::Label* addLabelThis(int kind, const std::string& text, float size, const platform::Vec2& anchor,
                                const platform::Vec2& position, int tag, platform::Node* parent);
  platform::ControlButton* addButtonThis(platform::Label* label, const char* frame, const platform::Size& size,
                                         const platform::Vec2& position, int tag, platform::Node* parent);
  platform::Node* addScale9(const char* frame, const platform::Rect& insets, const platform::Size& size, int tag,
                            const platform::Vec2& position, platform::Node* parent);

 protected:
  ~BrightSummitScene() override;

 private:
  void addSideButton(const char* icon, const char* caption, float height, int tag, float side);
  void openLevel(int32_t levelId);

  Window m_Window;
  std::unordered_set<int32_t> m_FreeLevels;  // the free levels as of the last redraw
  int m_LevelCount = 0;
  float m_Scale = 1.0f;
  // The levels ask; the spinner goes up once the cross-fade is over.
  PendingRequest m_Info{nullptr, false};
  platform::TableView* m_Table = nullptr;
  platform::Label* m_FlameLabel = nullptr;
};
