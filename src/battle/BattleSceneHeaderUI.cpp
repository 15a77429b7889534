#include "battle/BattleSceneHeaderUI.h"

namespace {
constexpr int kBattleEndTag = 5000;
}  // namespace

bool BattleSceneHeaderUI::init() { return platform::Layer::init(); }

void BattleSceneHeaderUI::reset() { removeChildByTag(kBattleEndTag, true); }
