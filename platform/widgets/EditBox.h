#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/Control.h"

namespace platform {

class EditBox;

// What a screen hears from an edit box.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxEditingDidEnd(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  // The player pressed the keyboard's return key.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

// A one-field text input over a Scale9Sprite background. On a phone, tapping it opens the system
// keyboard; headless, tests and the host type through beginEditing / insertText / endEditing
// (WidgetHarness::typeInto taps the box open and types). Typing honours the input mode (numeric takes
// digits only, decimal digits and one point, phone digits and "+-*#") and the maximum length,
// counted in UTF-16 units (the unit names and chat are limited in; an emoji takes two, a CJK
// character one). A character that does not fit whole is refused with all that follows it in that
// input, and deleting takes one whole character, so the text never holds half a character or half
// a surrogate pair. setText takes the text as given, but invalid UTF-8 is stored with U+FFFD for
// each byte that starts no character, so getText always hands on valid UTF-8. The label shows the
// text, or the placeholder while the text is empty (password mode shows one '*' per character).
// Dump: text, placeholder, maxLength, inputMode, returnType, enabled.
class EditBox : public Control {
 public:
  enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
  enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

  static EditBox* create(const Size& size, Scale9Sprite* normalBackground,
                         Scale9Sprite* pressedBackground = nullptr, Scale9Sprite* disabledBackground = nullptr);
  // The background from a sprite frame; null when the frame is missing (unless placeholders).
  static EditBox* create(const Size& size, const std::string& normalFrame);
  bool init(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite* pressedBackground,
            Scale9Sprite* disabledBackground);

  void setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeholder; }

  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setFontColor(const Color4B& color);
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }
  const Color4B& getFontColor() const { return m_fontColor; }
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontName(const std::string& name);
  void setPlaceholderFontSize(float size);
  void setPlaceholderFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color4B& color);
  const std::string& getPlaceholderFontName() const { return m_placeholderFontName; }
  float getPlaceholderFontSize() const { return m_placeholderFontSize; }
  const Color4B& getPlaceholderFontColor() const { return m_placeholderColor; }

  void setInputMode(InputMode mode) { m_inputMode = mode; }
  InputMode getInputMode() const { return m_inputMode; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return m_inputFlag; }
  // UTF-16 units; 0 or less means no limit. Checked when typing, not by setText.
  void setMaxLength(int length) { m_maxLength = length; }
  int getMaxLength() const { return m_maxLength; }
  void setReturnType(KeyboardReturnType type) { m_returnType = type; }
  KeyboardReturnType getReturnType() const { return m_returnType; }

  void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return m_delegate; }

  // ---- typing (the keyboard's side)
  // Opens the keyboard: false while disabled, invisible or off screen.
  bool beginEditing();
  bool isEditing() const { return m_editing; }
  // Appends what the mode and the length allow; returns how many characters (code points) were taken.
  size_t insertText(const std::string& text);
  void deleteBackward();
  // Closes the keyboard; with `pressedReturn` the delegate hears editBoxReturn first.
  void endEditing(bool pressedReturn = true);

  Label* getLabel() const { return m_label; }

  void setContentSize(const Size& size) override;
  void describe(NodeDescription& out) const override;

  EditBox() = default;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void needsLayout() override;

 private:
  bool accepts(char32_t c) const;
  void refreshLabel();

  std::string m_text;
  std::string m_placeholder;
  std::string m_fontName;
  float m_fontSize = 20.0f;
  Color4B m_fontColor = Color4B::WHITE;
  std::string m_placeholderFontName;
  float m_placeholderFontSize = 20.0f;
  Color4B m_placeholderColor{128, 128, 128, 255};
  InputMode m_inputMode = InputMode::ANY;
  InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
  int m_maxLength = 0;
  KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
  EditBoxDelegate* m_delegate = nullptr;
  bool m_editing = false;
  Label* m_label = nullptr;  // child
  RefPtr<Scale9Sprite> m_backgrounds[3];
  Scale9Sprite* m_shownBackground = nullptr;  // child
};

}  // namespace platform
