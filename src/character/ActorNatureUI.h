#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "uikit/PopUI.h"

struct PropUseNum;

namespace platform {
class Dictionary;
class Label;
}  // namespace platform

// The attribute sheet the equipment scene opens: every attribute of the player on three pages
// (header, base attributes with what each contributes, combat and artifact values; aptitudes,
// medicines, rare and dark-gold values; attribute pills and their effect), switched by arrow
// buttons. It reads once, when built, and sends nothing.
class ActorNatureUI : public PopUI {
 public:
  static constexpr int VALUE_TAG_BASE = 10000;  // + AttributeId
  static constexpr int NEXT1_TAG = 10;
  static constexpr int PREV3_TAG = 20;
  static constexpr int HELP_TAG = 40;
  static constexpr int PREV2_TAG = 50;
  static constexpr int NEXT2_TAG = 60;
  static constexpr int CLOSE2_TAG = 70;

  // The pills of page 3, in row order.
  static constexpr int32_t kPills[4] = {21138, 21139, 21140, 21141};

  // The first argument and the two numbers are not used; the equipment scene passes them.
  static ActorNatureUI* create(const std::string& unused, int unused1, int unused2);
  bool init() override;
  // Fills every attribute value label.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The medicine texts by label tag (10, 30, 40, 70, 80) for the VIP limit `limit` and the
  // player's uses-left records.
  static std::map<int, std::string> medicineTexts(int limit, const std::vector<const PropUseNum*>& uses);
  // Uses taken of a pill: its cap less the first record's uses left, 0 without a record.
  static int pillUsed(int32_t pill, int cap, const std::vector<const PropUseNum*>& uses);
  // A base attribute's k-th share (k from 1), truncated toward zero; 0 with no such share.
  static int64_t derivedValue(int64_t base, const std::vector<int>& shares, int k);
  // Whether an attribute is written with a trailing "%" on page 1.
  static bool pageOnePercent(int id);

  platform::Node* getPage(int page) const { return page >= 1 && page <= 3 ? m_Pages[page - 1] : nullptr; }
  // The label with `tag` on `page`, or null.
  platform::Label* labelOn(int page, int tag) const;

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void buildPageOne(platform::Node* page);
  void buildPageTwo(platform::Node* page);
  void buildPageThree(platform::Node* page);
  void fillMedicines();
  void fillPills();
  void showPage(int page);

  platform::Node* m_Pages[3] = {nullptr, nullptr, nullptr};  // children of the inner frame
  platform::ControlButton* m_Next1 = nullptr;
  platform::ControlButton* m_Prev2 = nullptr;
  platform::ControlButton* m_Next2 = nullptr;
  platform::ControlButton* m_Prev3 = nullptr;
};
