#pragma once

#include <string>
#include <vector>

#include "uikit/PopUI.h"

// The one popup of the fixed rule and explanation texts that many screens show behind their
// "help" button. The page number chooses the popup's size, title picture and texts: pages 2 to 6
// are bullet lists, page 7 the attribute glossary, pages 9 to 21 one block of text in a box. Any
// other page (1 and 8 have no texts either) gives an empty popup of size zero. Only page 18 reads a
// live value, the guild fame below which a guild stays hidden, when the popup is built.
class HelpUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 40;
  static constexpr int FIRST_PAGE = 1;
  static constexpr int LAST_PAGE = 21;

  enum class Layout { None, Bullets, Glossary, TextBlock };

  // Null when building fails; the opener shows it.
  static HelpUI* create(int page);
  bool init(int page);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  // The page shows nothing that changes while it is open.
  void refresh() {}

  static Layout layoutOf(int page);
  static platform::Size sizeOf(int page);
  // The page's lines in order; empty for a page without texts.
  static std::vector<std::string> pageLines(int page);
  // The lines as the text-block pages join them into one text.
  static std::string joinedText(int page);

  int getPage() const { return m_Page; }
  platform::Node* getOuterBox() const { return m_OuterBox; }
  platform::Node* getInnerBox() const { return m_InnerBox; }
  // The one label of a text-block page, else null.
  platform::Label* getTextLabel() const { return m_TextLabel; }

  HelpUI() = default;

 protected:
  platform::Size getSize() override { return sizeOf(m_Page); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void buildBullets(const std::vector<std::string>& lines);
  void buildGlossary(const std::vector<std::string>& lines);
  void buildTextBlock();

  int m_Page = 0;
  platform::Node* m_OuterBox = nullptr;  // child
  platform::Node* m_InnerBox = nullptr;  // child of the outer box
  platform::Label* m_TextLabel = nullptr;  // child of the inner box
};
