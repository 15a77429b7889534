#pragma once

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

class PopUI;

// The close button an equipment popup puts in its board's top-right corner, for a popup that
// closes through its own handler (m_CloseButtonCloses false): "imgBtnClose1.png" of `size`,
// zooming on touch, firing `handler` with `tag`. `board` is the popup's getSize(). Null when the
// picture is missing.
platform::ControlButton* addCornerCloseButton(PopUI* popup, const platform::Size& board, int tag,
                                              platform::Control::Handler handler,
                                              const platform::Size& size = platform::Size(0, 0));
