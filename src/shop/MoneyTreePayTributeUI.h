#pragma once

#include <cstdint>
#include <string>

#include "platform/data/Dictionary.h"
#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

// An offering to the money tree (1 fruit, 2 incense, 3 sacrifice) with one of five divine-boost
// grades. It costs tribute value by type (none for incense while free incense offerings are left)
// and ingots by grade. When the server takes the offering the popup closes with its result flag
// set, and the money-tree page starts the paid period.
class MoneyTreePayTributeUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int EXCHANGE_TAG = 20;
  static constexpr int OFFER_TAG = 40;
  static constexpr int GRADE_TAG_BASE = 1000;
  static constexpr int GRADES = 5;

  // The first check the offering fails, as its tip, or "" when it may be sent.
  struct Check {
    int32_t coolDown = 0;
    int32_t paidSeconds = 0;
    int32_t tribute = 0;
    int32_t tributeCost = 0;
    int32_t gold = 0;
    int32_t ingotCost = 0;
    bool dailyMaximumReached = false;
  };
  static std::string refusal(const Check& check);
  // The effect text of a grade.
  static std::string effectText(int32_t crit, int32_t critMoney);

  static MoneyTreePayTributeUI* create(int type, bool dailyMaximumReached);
  bool init(int type, bool dailyMaximumReached);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  // TableViewDataSource
  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(569, 70); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return GRADES; }

  int getGrade() const { return m_Grade; }
  int32_t getTributeCost() const { return m_TributeCost; }
  int32_t getIngotCost() const { return m_IngotCost; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~MoneyTreePayTributeUI() override;
  platform::Size getSize() override { return platform::Size(663.0f, 900.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  int32_t gradeValue(const char* column, int grade) const;
  bool freeIncense() const;
  void offer();

  int m_Type = 1;
  bool m_DailyMaximumReached = false;
  int32_t m_TributeCost = 0;
  int32_t m_IngotCost = 0;
  int m_Grade = 0;
  platform::RefPtr<platform::Dictionary> m_Row;
  platform::Label* m_CostLine = nullptr;
  platform::TableView* m_Table = nullptr;
  PendingRequest m_Donate{this};
};
