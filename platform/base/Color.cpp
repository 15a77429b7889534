/*
 * Defines the shared colour constants. Their constexpr constructors take literal arguments, so the
 * values exist before other files' dynamic initialisers run.
 */
#include "platform/base/Color.h"

namespace platform {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace platform
