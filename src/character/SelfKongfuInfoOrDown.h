#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/KungfuMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class ScrollView;
}
class Message;

// The detail popup of the player's own kung-fu (its proficiency against the next level's need),
// or its forgetting form (forgets the last level for 500,000 silver). It shows its own copy of
// the record it is given, and after any update of the player's own kung-fu a copy of the store's
// last record; when the store holds none any more it closes.
class SelfKongfuInfoOrDown : public PopUI {
 public:
  enum OPENTYPE { DETAIL = 0, FORGET = 1 };

  static constexpr int FORGET_TAG = 10;
  static constexpr int EXPLAIN_TAG = 20;
  static constexpr int64_t FORGET_COST = 500000;

  static SelfKongfuInfoOrDown* create(const SelfKungfuInfo* info, OPENTYPE type);
  bool init(const SelfKungfuInfo* info, OPENTYPE type);

  // The effect text of a combination: its template's pieces around "%s" with the value between
  // the first two; a template with fewer than two pieces shows its first piece alone.
  static std::string combinationText(const std::string& pattern, const std::string& value);
  // The same for a combination id of the combination table ("" without a row).
  static std::string combinationTextOf(int combinationId, const std::string& value);
  // "[普通] " .. "[奇术] " for kinds 0-4; "" for any other.
  static std::string kindTag(int32_t kind);
  // The description under "当前效果:".
  static std::string descriptionOf(const SelfKungfuInfo& info);
  // The comprehended levels of the per-level list, level 1 first.
  static std::vector<std::string> levelEntries(const std::string& list);
  // The line of level n (from 1): "第n重：", and what the list gives that level when it covers it.
  static std::string levelLine(int n, const std::vector<std::string>& entries);

  void refreshdata();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  OPENTYPE getOpenType() const { return m_Type; }
  const SelfKungfuInfo* getInfo() const { return m_Info.get(); }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }

 protected:
  platform::Size getSize() override { return platform::Size(668.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void addBottomLine();
  void forget();
  void onUpdated();

  std::unique_ptr<SelfKungfuInfo> m_Info;
  OPENTYPE m_Type = DETAIL;
  platform::Node* m_Frame = nullptr;              // the inner frame
  platform::ScrollView* m_ScrollView = nullptr;  // in the inner frame
  PendingRequest m_Forget{this};
};
