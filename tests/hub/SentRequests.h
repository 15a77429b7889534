#pragma once

#include <memory>
#include <vector>

#include "support/DialogHarness.h"

namespace hub_test {

// Every request of class M that reached the peer so far, in order, decoded.
template <typename M>
std::vector<std::unique_ptr<M>> sentOf(testing_support::CapturedLink& link) {
  link.flush();
  std::vector<std::unique_ptr<M>> out;
  const auto frames = link.peer().frames();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != M::_ID) continue;
    if (auto message = link.request<M>(i)) out.push_back(std::move(message));
  }
  return out;
}

}  // namespace hub_test
