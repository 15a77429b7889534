#include "shop/GetLotteryAward.h"

GetLotteryAward* GetLotteryAward::create(const std::vector<YaoJiangGoods*>& prizes) {
  return platform::createWithInit<GetLotteryAward>(prizes);
}

bool GetLotteryAward::init(const std::vector<YaoJiangGoods*>& prizes) {
  for (const YaoJiangGoods* prize : prizes) {
    if (prize != nullptr) m_Prizes.push_back(prize->clone());
  }
  return PopUI::init();
}
