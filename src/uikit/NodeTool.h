#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/Control.h"

namespace platform {
class ControlButton;
class Label;
class LayerColor;
class Node;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
class TableView;
class TableViewCell;
}  // namespace platform

struct AnJinAtt;
struct EquipInfo;
struct KungFuAndEquip;

// One-call builders for the nodes every screen makes. Each builds one node, sets what its
// arguments give, adds it to `parent` when that is not null and returns it. A picture that is
// not in the frame cache gives null (logged) and nothing is added.
// Main thread only.
class NodeTool {
 public:
  // Font kinds of addLabel.
  static constexpr int kSystemFont = 1;
  static constexpr int kTitleFont = 2;

  // Kind 1: a system-font label in "DroidSansFallback"; any other kind: a TrueType label in
  // "fonts/SIMLI.TTF". No fixed dimensions; `color` is the text colour.
  static platform::Label* addLabel(int fontKind, const std::string& text, const platform::Color4B& color,
                                   int size, const platform::Vec2& anchor, const platform::Vec2& position,
                                   platform::Node* parent);
  static platform::Sprite* addSprite(const std::string& frameName, const platform::Vec2& anchor,
                                     const platform::Vec2& position, platform::Node* parent);
  static platform::Scale9Sprite* addScale9Sprite(const std::string& frameName, const platform::Rect& capInsets,
                                                 const platform::Size& size, const platform::Vec2& anchor,
                                                 const platform::Vec2& position, platform::Node* parent);
  // A control button over a scale-9 sprite of `frameName` with `caption` (may be null) as its title.
  static platform::ControlButton* addBtn(platform::Label* caption, const char* frameName,
                                         const platform::Size& size, const platform::Vec2& anchor,
                                         const platform::Vec2& position, platform::Node* parent);
  static platform::LayerColor* addLayerColor(const platform::Color4B& color, float width, float height,
                                             const platform::Vec2& position, platform::Node* parent);
  static platform::Node* addNode(const platform::Size& size, const platform::Vec2& anchor,
                                 const platform::Vec2& position, platform::Node* parent);
  // An empty bar of `frameName` that fills from the left, not yet placed or added; null, not
  // logged, when the picture is missing, since a screen without its bar still works.
  static platform::ProgressTimer* createFillBar(const std::string& frameName);

  // A cell for `table` to fill: one it put aside for reuse, or a new one, emptied either way.
  static platform::TableViewCell* clearedCell(platform::TableView* table);
  // The index, in a list of `count`, of the item that `row` shows when a table lists the last
  // item first; -1 when the row is outside the list.
  static ssize_t lastFirstIndex(size_t count, ssize_t row);

  // Disables the control `sender` is and enables it again `seconds` later, on `owner` (so the
  // timer goes with the screen); nothing without either.
  static void holdButton(platform::Ref* sender, platform::Node* owner, float seconds);
  // What a tap presses: the tag of the node `sender` is, after the click sound, the button held
  // `holdSeconds` on `owner` (none without an owner); NOT_PRESSED for another event or sender,
  // so a screen's dispatch on it matches nothing.
  static constexpr int NOT_PRESSED = -1;
  static int pressedTag(platform::Ref* sender, platform::Control::EventType event, platform::Node* owner, float holdSeconds);

  // A frame of four corner pieces over the rectangle from (left, bottom) to (right, top): each
  // piece is (right - left) / 2 + 2 by (top - bottom) / 2 + 2 (integer halves), anchored at its
  // top-left corner and tinted; the right and bottom pieces are mirrored (negative scale) so that
  // all four grow inwards and overlap by 2 points in the middle. Nothing is built without a
  // parent or when the picture is missing.
  static void addFourFlower(const char* frameName, const platform::Rect& capInsets, int top, int bottom,
                            int left, int right, platform::Node* parent, const platform::Color3B& tint);

  // The popups' board: `frame` stretched in its middle (`insets`), resized to `size` when one is
  // given and centred on the window; null when the picture is missing.
  static platform::Scale9Sprite* createPopupBoard(const char* frame, std::optional<platform::Size> size = std::nullopt,
                                                  const platform::Rect& insets = platform::Rect(40, 45, 1, 1));
  // The same board at its picture's size, centred on the game's screen (GlobalData's size, which
  // some screens read before the window is set).
  static platform::Scale9Sprite* createCentredPopupBoard(const char* frame = "imgPopupBoard1.png");

  // ---- Equipment panels (the records stay the caller's; tables come from the stores) ----

  // The icon, centred; null when the piece's configId has no equipment row.
  static platform::Sprite* getEquipIcon(EquipInfo* piece, const platform::Vec2& position, platform::Node* parent);
  // The quality frame "imgEquipBg%d.png", or "imgEquipBg6.png" for a suit piece.
  static platform::Sprite* getEquipBoxBg(EquipInfo* piece, const platform::Vec2& position, platform::Node* parent);
  // The detail box (417 x 380): name, score, main value, extra attributes, artifact line, gems.
  // Null when the piece has no equipment row (the empty box still goes to the parent).
  static platform::Node* getEquipNatureBox(EquipInfo* piece, const platform::Vec2& anchor,
                                           const platform::Vec2& position, platform::Node* parent);
  // The four gem slots (417 x 234).
  static platform::Node* getGemLayer(EquipInfo* piece);
  // The suit panel (576 x 180); `ownView` lights the worn parts and the bonuses reached.
  static platform::Node* getTaoLayer(EquipInfo* piece, const platform::Vec2& position, platform::Node* parent,
                                     bool ownView);
  // The dark-gold panel (576 x 210): locked lines, kung-fu bonuses, then unlocked lines.
  static platform::Node* getGlodLayer(EquipInfo* piece, const platform::Vec2& position, platform::Node* parent);

  static std::string getEquipMainValue(EquipInfo* piece);
  static std::string getEquipShenqi(EquipInfo* piece);
  static std::string getAnjinAttStr(AnJinAtt* line);
  static std::string getKongfuGroupStr(KungFuAndEquip* bonus);

  NodeTool() = delete;
};
