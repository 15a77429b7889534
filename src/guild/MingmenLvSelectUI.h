#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "uikit/PopUI.h"

class Message;
class MingmenSelectUI;

// The five difficulties of one famous-sect boss, with drops, banner cost and drop rate; "宣 战"
// sends the declaration and closes both popups.
class MingmenLvSelectUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int DECLARE_TAG = 100;  // + difficulty 1..5
  static constexpr int LEVELS = 5;
  static constexpr int DECLARED_CODE = 18;

  static MingmenLvSelectUI* create(MingmenSelectUI* parent, int boss);
  bool init(MingmenSelectUI* parent, int boss);
  void refresh() {}
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // Appends the row keys of a boss's five difficulties, easiest first.
  void addDic(int boss);
  platform::Node* getBossBox(int n);
  // The challenge key that the declare button with `tag` names for `boss`.
  static int challengeKey(int tag, int boss);

  const std::vector<std::string>& rowKeys() const { return m_Keys; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  platform::Size getSize() override { return platform::Size(674.0f, 1000.0f); }

 private:
  platform::RefPtr<MingmenSelectUI> m_Parent;
  int m_Boss = 0;
  std::vector<std::string> m_Keys;  // rows of the challenge table, "" when missing
  platform::Node* m_Content = nullptr;  // child
};
