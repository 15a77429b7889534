#pragma once

#include <vector>

#include "guild/GangDepotPage.h"

class GangDepot;
struct MMProp;

// The guild warehouse page of the depot: the spoils the guild holds, each taken for the price the
// server sets; building materials are shown without an exchange button. A card is the entry at
// its place in the server's list (one prop may have several entries): the page keeps the prop id
// of each place and looks the entry up there in GangManager when it is used.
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
  platform::Node* getSellItem(const MMProp* entry, int index);
  // The store's entry at the card's place, while it still holds the prop the card shows.
  const MMProp* entryAt(int index) const;

  GangDepot* m_Depot = nullptr;  // the parent popup
  std::vector<int> m_Ids;
};
