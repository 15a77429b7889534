#pragma once

#include <vector>

#include "guild/GangDepotPage.h"

class GangDepot;

// The guild warehouse page of the depot: the spoils the guild holds, each taken for the price the
// server sets; building materials are shown without an exchange button. The page keeps the prop
// ids in the server's order and looks each entry up in GangManager when it is used.
class GangMingmenUI : public GangDepotPage {
 public:
  static constexpr int EXCHANGED_CODE = 20;
  static constexpr int MATERIAL_EFFECT = 29;

  static GangMingmenUI* create(GangDepot* depot = nullptr);
  bool init(GangDepot* depot);

  void refresh() override;
  void onTouchCharge(int index) override;
  void onTouchIcon(int index) override;

  const std::vector<int>& propIds() const { return m_Ids; }

 protected:
  void registerHandlers(PageHandlers& handlers) override;

 private:
  platform::Node* getSellItem(int propId, int index);

  GangDepot* m_Depot = nullptr;  // the parent popup
  std::vector<int> m_Ids;
};
