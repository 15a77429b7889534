#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class ScrollView;
}
class Message;

// The comprehension popup of the player's own kung-fu: three skill books from the backpack go
// into three slots and, with silver, raise the kung-fu by one level (up to 10).
//
// Books are named by their backpack object ids. A book in a slot is lent from its stack only in
// this popup's own ledger: the backpack store is never written, so leaving gives nothing back
// and no other screen ever sees a lent count.
class SelfKongfuUp : public PopUI {
 public:
  static constexpr int COMPREHEND_TAG = 10;
  static constexpr int EXPLAIN_TAG = 20;
  static constexpr int LUCKY_DRAW_TAG = 30;
  static constexpr int EXCHANGE_TAG = 40;
  static constexpr int ICON_TAG = 10;
  static constexpr int CAPTION_TAG = 20;
  static constexpr int COUNT_TAG = 10;
  static constexpr int SLOTS = 3;
  static constexpr int MAX_LEVEL = 10;
  static constexpr int BOOK_EFFECT = 4;
  static constexpr int LUCKY_DRAW_ACTIVITY = 10009;

  // The lent books of each stack, by object id. `held` is always the store's count now. Books
  // used by a comprehension stay off the count until the store's count of their stack changes
  // (the server's item update), whichever of the two answers comes first.
  class Ledger {
   public:
    // The count the popup shows of a stack.
    int32_t shown(int64_t id, int32_t held);
    // One more book of the stack in a slot.
    void lend(int64_t id, int32_t held);
    // One book of the stack back from a slot.
    void giveBack(int64_t id);
    // The books of the stack in slots were used.
    void spend(int64_t id, int32_t held);
    int32_t lent(int64_t id) const;
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

   private:
    struct Entry {
      int32_t inSlots = 0;
      int32_t lentFrom = 0;  // the held count when the first of inSlots was lent
      int32_t spent = 0;
      int32_t spentFrom = 0;  // the held count when they were used
    };
    void settle(int64_t id, int32_t held);
    std::map<int64_t, Entry> m_Entries;
  };

  static SelfKongfuUp* create();
  bool init() override;

  // Whether a props configuration is a skill book.
  static bool isBook(int32_t configId);
  // The tip that refuses a book for the slots at level `level`; empty when it may go in.
  static std::string bookRefusal(int32_t bookConfigId, int level);
  // The tip that refuses a comprehension with every slot filled; empty when it may be sent.
  static std::string comprehendRefusal(int level);

  void refreshData();
  // A book of the grid, by its place in the book list.
  void onbookClick(int index);
  // A slot, 0 left, 1 middle, 2 right.
  void onbooksClick(int slot);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  int getLevel() const { return m_Level; }
  // The object id of the book in a slot, 0 when it is empty.
  int64_t getSlotBook(int slot) const { return slot >= 0 && slot < SLOTS ? m_SlotBooks[static_cast<size_t>(slot)] : 0; }
  const std::vector<int64_t>& getBooks() const { return m_Books; }
  // The count shown of a book stack.
  int32_t shownCount(int64_t objectId);
  platform::ScrollView* getGrid() const { return m_Grid; }
  platform::ControlButton* getSlot(int slot) const { return slot >= 0 && slot < SLOTS ? m_Slots[static_cast<size_t>(slot)] : nullptr; }
  platform::Label* getCostLabel() const { return m_CostLabel; }

 protected:
  platform::Size getSize() override { return platform::Size(668.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  // Drops the popup's sprite sheet texture.
  ~SelfKongfuUp() override;

 private:
  void buildUpper(platform::Node* frame);
  void buildBar(platform::Node* frame);
  void buildBookBox(platform::Node* frame);
  void fillSlot(int slot, int64_t objectId, int32_t configId);
  void emptySlot(int slot);
  void comprehend();
  void onComprehended(Message* message);

  std::array<platform::ControlButton*, SLOTS> m_Slots{};  // in the upper panel
  std::array<int64_t, SLOTS> m_SlotBooks{};
  std::vector<int64_t> m_Books;      // the book list, in the store's order
  Ledger m_Ledger;
  platform::ScrollView* m_Grid = nullptr;  // in the book box
  platform::Label* m_CostLabel = nullptr;  // in the action bar
  int m_Level = 1;
  // The kung-fu id the last comprehension was sent for; its answer is the record one level up.
  int32_t m_SentId = 0;
  PendingRequest m_Comprehend{this};
};
