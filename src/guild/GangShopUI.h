#pragma once

#include <string>
#include <vector>

#include "guild/GangDepotPage.h"

class GangDepot;

// The guild shop page of the depot: the rows of the shop table, each a prop for contribution.
// The page keeps the rows' keys in display order; a card's index is its place in that list.
class GangShopUI : public GangDepotPage {
 public:
  static constexpr int EXCHANGED_CODE = 13;

  static GangShopUI* create(GangDepot* depot = nullptr);
  bool init(GangDepot* depot);

  void refresh() override;
  void onTouchCharge(int index) override;
  void onTouchIcon(int index) override;

  // The detail line of a shop prop, "" when the prop shows none.
  static std::string detailText(int propId);
  const std::vector<std::string>& rowKeys() const { return m_Keys; }

 protected:
  bool pulses() const override { return true; }
  void registerHandlers(PageHandlers& handlers) override;

 private:
  platform::Node* getSellItem(const std::string& key, int index);

  GangDepot* m_Depot = nullptr;  // the parent popup
  std::vector<std::string> m_Keys;
};
