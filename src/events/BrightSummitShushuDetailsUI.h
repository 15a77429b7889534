#pragma once

#include <memory>

#include "protocol/SummitMessages.h"
#include "uikit/PopUI.h"

// The detail popup of a formation art; it owns the full record it is given.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class BrightSummitShushuDetailsUI : public PopUI {
 public:
  static BrightSummitShushuDetailsUI* create(std::unique_ptr<ZhenFaInfo> info);
  bool init(std::unique_ptr<ZhenFaInfo> info);

  const ZhenFaInfo* getInfo() const { return m_Info.get(); }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<ZhenFaInfo> m_Info;
};
