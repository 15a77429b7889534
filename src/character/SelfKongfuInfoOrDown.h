#pragma once

#include <memory>

#include "protocol/KungfuMessages.h"
#include "uikit/PopUI.h"

// The detail popup of the player's own kung-fu, or its forgetting form. It keeps its own copy of
// the record it is given.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class SelfKongfuInfoOrDown : public PopUI {
 public:
  enum OPENTYPE { DETAIL = 0, FORGET = 1 };

  static SelfKongfuInfoOrDown* create(const SelfKungfuInfo* info, OPENTYPE type);
  bool init(const SelfKungfuInfo* info, OPENTYPE type);

  OPENTYPE getOpenType() const { return m_Type; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<SelfKungfuInfo> m_Info;
  OPENTYPE m_Type = DETAIL;
};
