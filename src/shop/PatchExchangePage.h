#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/TabLayer.h"

namespace platform {
class Node;
class ScrollView;
}  // namespace platform

// The shared design of the fragment exchange's section pages: sections, each with a heading, the
// fragments held against those one exchange needs, and four boxes to a row, each with the prop's
// name, its picture (a tap shows the description) and an exchange button. A page says what its
// sections are and which fragments an id needs.
class PatchExchangePage : public TabLayer {
 public:
  static constexpr float PAGE_WIDTH = 660.0f;
  static constexpr float PAGE_HEIGHT = 820.0f;
  static constexpr int ICON_TAG = 30;
  static constexpr int EXCHANGE_TAG = 20;

  struct Section {
    std::string heading;
    float y = 0;
    int32_t fragmentProp = 0;
    int32_t needed = 0;
    std::string countName;
    std::string closeName;
    std::vector<int32_t> props;
    std::vector<float> rows;
  };

  // The held count of a prop configuration (0 when none is held).
  static int64_t heldCount(int32_t configId);

  void refresh() override;
  void showPropMessage(int32_t prop);
  // Checks the fragments held now and sends the exchange, or tips "材料不足,无法兑换".
  void exchangeProp(int32_t prop);
  // The fragment prop and count an exchange of `prop` needs; false for an id the page refuses.
  virtual bool needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const = 0;

  const std::vector<Section>& getSections() const { return m_Sections; }
  platform::Node* getInner() const { return m_Inner; }
  // The box of a prop, or null.
  platform::Node* getBox(int32_t prop) const;

 protected:
  // One prop's box: its name, its picture and its exchange button.
  platform::Node* getItemBox(int32_t prop);
  // Builds the page of `innerHeight` with the sections.
  bool build(float innerHeight, std::vector<Section> sections);
  // The prop ids from `first` to `last`, both included: a section's run of books.
  static std::vector<int32_t> propRange(int32_t first, int32_t last);

 private:
  std::vector<Section> m_Sections;
  platform::ScrollView* m_ScrollView = nullptr;
  platform::Node* m_Inner = nullptr;
};
