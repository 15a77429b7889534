#pragma once

#include "uikit/SceneBase.h"

// The arena scene (the hub passes false).
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class ContestScene : public SceneBase {
 public:
  static ContestScene* create(bool flag);
  bool init(bool flag);
  bool getFlag() const { return m_Flag; }

 private:
  bool m_Flag = false;
};
