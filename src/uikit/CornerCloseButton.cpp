/*
 * Builds a close button with createControlButton and adds it to the popup, which is also the
 * handler's target.
 */
#include "uikit/CornerCloseButton.h"

#include <utility>

#include "uikit/CustomButton.h"
#include "uikit/PopUI.h"

using namespace platform;

ControlButton* addCornerCloseButton(PopUI* popup, const Size& board, int tag, Control::Handler handler, const Size& size) {
  ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, popup, std::move(handler), size, true, tag, 1.0f, 1.0f);
  if (close == nullptr) return nullptr;
  // A 600 by 400 board puts it at (581, 383).
  close->setPosition(Vec2(board.width - 19.0f, board.height - 17.0f));
  popup->addChild(close, true);
  return close;
}
