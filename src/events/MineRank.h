#pragma once

#include <array>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

struct ResYaoWangRankMessage;

// The seven demon kings of this season: each one's name, the description of its power and the
// player who holds its first kill, as the server names them.
class MineRank : public PopUI {
 public:
  static constexpr int KINGS = 7;

  static MineRank* create();
  bool init() override;
  void onEnter() override;

  platform::Label* getHolder(int index) const { return index >= 0 && index < KINGS ? m_Holders[static_cast<size_t>(index)] : nullptr; }

  MineRank() = default;

 protected:
  platform::Size getSize() override { return platform::Size(672, 875); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onRank(const ResYaoWangRankMessage* message);

  std::array<platform::Label*, KINGS> m_Holders{};
};
