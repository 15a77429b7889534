#pragma once

#include <memory>
#include <vector>

#include "protocol/ActivityMessages.h"
#include "uikit/PopUI.h"

// The results popup of a ten-spin draw: it keeps its own copies of the prizes.
//
// FIXME: a placeholder until its own screen is built: the bare board and the copies only.
class GetLotteryAward : public PopUI {
 public:
  static GetLotteryAward* create(const std::vector<YaoJiangGoods*>& prizes);
  bool init(const std::vector<YaoJiangGoods*>& prizes);
  size_t getPrizeCount() const { return m_Prizes.size(); }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::vector<std::unique_ptr<YaoJiangGoods>> m_Prizes;
};
