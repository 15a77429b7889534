/*
 * Stateless helpers that build common interface nodes, plus a few for table rows and button
 * presses. The add functions create a node, give up with null when that fails, then size and place
 * it, and attach it when a parent is given. The press helpers turn a control event into a tag and
 * disable the button for a while against repeated taps. The popup board functions return a
 * positioned board that the caller still has to attach.
 */
#include "uikit/NodeTool.h"

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/SoundHelper.h"

namespace {

const char* const kSystemFontName = "DroidSansFallback";
const char* const kTitleFontFile = "fonts/SIMLI.TTF";

// With a null parent the node is placed but not attached, which lets a caller add it in its own
// way, as ImageTextMessageUI does for its panel and button.
void place(platform::Node* node, const platform::Vec2& anchor, const platform::Vec2& position,
           platform::Node* parent) {
  node->setAnchorPoint(anchor);
  node->setPosition(position);
  if (parent != nullptr) parent->addChild(node);
}

}  // namespace

platform::Label* NodeTool::addLabel(int fontKind, const std::string& text, const platform::Color4B& color,
                                    int size, const platform::Vec2& anchor, const platform::Vec2& position,
                                    platform::Node* parent) {
  // Any kind other than kSystemFont takes the title font file.
  platform::Label* label =
      fontKind == kSystemFont
          ? platform::Label::createWithSystemFont(text, kSystemFontName, static_cast<float>(size))
          : platform::Label::createWithTTF(text, kTitleFontFile, static_cast<float>(size));
  if (label == nullptr) return nullptr;
  label->setTextColor(color);
  place(label, anchor, position, parent);
  return label;
}

platform::Sprite* NodeTool::addSprite(const std::string& frameName, const platform::Vec2& anchor,
                                      const platform::Vec2& position, platform::Node* parent) {
  platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frameName);
  if (sprite == nullptr) {
    platform::log("NodeTool::addSprite: no frame \"%s\"", frameName.c_str());
    return nullptr;
  }
  place(sprite, anchor, position, parent);
  return sprite;
}

platform::Scale9Sprite* NodeTool::addScale9Sprite(const std::string& frameName, const platform::Rect& capInsets,
                                                  const platform::Size& size, const platform::Vec2& anchor,
                                                  const platform::Vec2& position, platform::Node* parent) {
  platform::Scale9Sprite* sprite = platform::Scale9Sprite::createWithSpriteFrameName(frameName, capInsets);
  if (sprite == nullptr) {
    platform::log("NodeTool::addScale9Sprite: no frame \"%s\"", frameName.c_str());
    return nullptr;
  }
  sprite->setPreferredSize(size);
  place(sprite, anchor, position, parent);
  return sprite;
}

platform::ControlButton* NodeTool::addBtn(platform::Label* caption, const char* frameName,
                                          const platform::Size& size, const platform::Vec2& anchor,
                                          const platform::Vec2& position, platform::Node* parent) {
  // A std::string must not be built from a null pointer, so a null name becomes an empty one and
  // goes through the same lookup.
  const std::string name = frameName != nullptr ? frameName : "";
  platform::Scale9Sprite* background = platform::Scale9Sprite::createWithSpriteFrameName(name);
  if (background == nullptr) {
    platform::log("NodeTool::addBtn: no frame \"%s\"", name.c_str());
    return nullptr;
  }
  platform::ControlButton* button = caption != nullptr ? platform::ControlButton::create(caption, background)
                                                       : platform::ControlButton::create(background);
  if (button == nullptr) return nullptr;
  button->setPreferredSize(size);
  place(button, anchor, position, parent);
  return button;
}

platform::LayerColor* NodeTool::addLayerColor(const platform::Color4B& color, float width, float height,
                                              const platform::Vec2& position, platform::Node* parent) {
  platform::LayerColor* layer = platform::LayerColor::create(color, width, height);
  if (layer == nullptr) return nullptr;
  // The anchor is left as the layer has it, which is why place is not used here.
  layer->setPosition(position);
  if (parent != nullptr) parent->addChild(layer);
  return layer;
}

platform::Node* NodeTool::addNode(const platform::Size& size, const platform::Vec2& anchor,
                                  const platform::Vec2& position, platform::Node* parent) {
  platform::Node* node = platform::Node::create();
  if (node == nullptr) return nullptr;
  node->setContentSize(size);
  place(node, anchor, position, parent);
  return node;
}

// The bar grows to the right from its left edge: the midpoint sits at x 0 and the change rate lets
// just the width vary. At 50 percent the left half shows. It starts empty and has no parent yet.
platform::ProgressTimer* NodeTool::createFillBar(const std::string& frameName) {
  platform::Sprite* line = platform::Sprite::createWithSpriteFrameName(frameName);
  if (line == nullptr) return nullptr;
  platform::ProgressTimer* bar = platform::ProgressTimer::create(line);
  if (bar == nullptr) return nullptr;
  bar->setType(platform::ProgressTimer::Type::BAR);
  bar->setMidpoint(platform::Vec2(0, 0.5f));
  bar->setBarChangeRate(platform::Vec2(1, 0));
  bar->setPercentage(0.0f);
  return bar;
}

platform::TableViewCell* NodeTool::clearedCell(platform::TableView* table) {
  platform::TableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) cell = platform::TableViewCell::create();
  // A reused cell still carries the children of the row it showed before, so they are removed and
  // the caller fills the cell from scratch. A new cell passes through unchanged.
  cell->removeAllChildren();
  return cell;
}

// Maps a table row to a list index with the last entry on top: for 5 entries row 0 gives 4 and row
// 4 gives 0. Rows 5 and -1 fall outside and give -1, as does any row of an empty list.
ssize_t NodeTool::lastFirstIndex(size_t count, ssize_t row) {
  const ssize_t index = static_cast<ssize_t>(count) - 1 - row;
  return index >= 0 && index < static_cast<ssize_t>(count) ? index : -1;
}

// The delay runs as an action on `owner`, so the button is enabled again just when the owner's
// actions run that long. The callback holds a reference, so the button is still valid then even if
// it has left the screen.
void NodeTool::holdButton(platform::Ref* sender, platform::Node* owner, float seconds) {
  auto* button = dynamic_cast<platform::Control*>(sender);
  if (button == nullptr || owner == nullptr) return;
  button->setEnabled(false);
  platform::RefPtr<platform::Control> held(button);
  owner->runAction(platform::Sequence::create(platform::DelayTime::create(seconds),
                                              platform::CallFunc::create([held] { held->setEnabled(true); })));
}

// Gives the tag of a button released inside its area, NOT_PRESSED for other events or senders that
// are not nodes. Without an owner the sound and the tag remain, but the button is not disabled.
int NodeTool::pressedTag(platform::Ref* sender, platform::Control::EventType event, platform::Node* owner, float holdSeconds) {
  if (event != platform::Control::EventType::TOUCH_UP_INSIDE) return NOT_PRESSED;
  auto* button = dynamic_cast<platform::Node*>(sender);
  if (button == nullptr) return NOT_PRESSED;
  SoundHelper::playBtnEffect();
  holdButton(sender, owner, holdSeconds);
  return button->getTag();
}

// Builds a frame from one corner picture used four times, mirrored for the right and bottom
// corners.
void NodeTool::addFourFlower(const char* frameName, const platform::Rect& capInsets, int top, int bottom,
                             int left, int right, platform::Node* parent, const platform::Color3B& tint) {
  if (parent == nullptr || frameName == nullptr) return;
  // Half the area plus 2, so the pieces overlap in the middle and leave no seam, even when halving
  // an odd length drops one unit. An area 100 by 60 gives pieces of 52 by 32.
  const platform::Size piece(static_cast<float>((right - left) / 2 + 2), static_cast<float>((top - bottom) / 2 + 2));
  struct Corner {
    int x, y;
    float scaleX, scaleY;
  };
  // The pieces are anchored at their top left, and a negative scale flips them about that point:
  // the right ones extend to the left and the bottom ones upwards, into the area.
  const Corner corners[] = {
      {left, top, 1.0f, 1.0f},
      {right, top, -1.0f, 1.0f},
      {left, bottom, 1.0f, -1.0f},
      {right, bottom, -1.0f, -1.0f},
  };
  for (const Corner& corner : corners) {
    platform::Scale9Sprite* sprite =
        addScale9Sprite(frameName, capInsets, piece, platform::Vec2(0.0f, 1.0f),
                        platform::Vec2(static_cast<float>(corner.x), static_cast<float>(corner.y)), parent);
    // The same frame would fail for the other corners too, so stopping here logs it once.
    if (sprite == nullptr) return;
    sprite->setScaleX(corner.scaleX);
    sprite->setScaleY(corner.scaleY);
    sprite->setColor(tint);
  }
}

platform::Scale9Sprite* NodeTool::createPopupBoard(const char* frame, std::optional<platform::Size> size,
                                                   const platform::Rect& insets) {
  platform::Scale9Sprite* board = platform::Scale9Sprite::createWithSpriteFrameName(frame, insets);
  if (board == nullptr) return nullptr;
  // Without a size the board keeps the one it was created with.
  if (size) board->setContentSize(*size);
  const platform::Size window = platform::Director::getInstance()->getWinSize();
  board->setPosition(platform::Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

// Unlike createPopupBoard, this takes its centre from GlobalData's screen size instead of the
// director's window, and its insets are fixed with a middle of 1 by 1.
platform::Scale9Sprite* NodeTool::createCentredPopupBoard(const char* frame) {
  platform::Scale9Sprite* board = platform::Scale9Sprite::createWithSpriteFrameName(frame, platform::Rect(40, 45, 1, 1));
  if (board == nullptr) return nullptr;
  board->setPosition(platform::Vec2(static_cast<float>(GlobalData::ScreenWidth / 2),
                                    static_cast<float>(GlobalData::ScreenHeight / 2)));
  return board;
}
