#pragma once

// What a tab strip asks its owner before it switches: true lets the strip mark tab `index`,
// false keeps the current tab marked. The owner creates, shows and removes the pages itself.
class TabSelectedDelegate {
 public:
  virtual ~TabSelectedDelegate() = default;
  virtual bool onTabSelected(int index) = 0;
};
