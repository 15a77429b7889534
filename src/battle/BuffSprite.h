#pragma once

#include <memory>
#include <string>

#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"

// One buff icon of a battle actor. It keeps its own copy of the effect it shows, so it can be
// compared with later rounds after the battle record it came from has gone.
class BuffSprite : public platform::Sprite {
 public:
  // Null without a buff or when the frame is missing.
  static BuffSprite* createWithSpriteFrameName(const std::string& frameName, const FightBuff* buff);

  const FightBuff* getBuff() const { return m_Buff.get(); }
  // Same type, hit style and value.
  bool shows(const FightBuff& buff) const;

 private:
  std::unique_ptr<FightBuff> m_Buff;
};
