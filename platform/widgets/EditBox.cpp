/*
 * Keeps a line of UTF-8 text, shows it or a placeholder through a single label, and edits it in
 * sessions. beginEditing opens a session, insertText and deleteBackward change the text while it
 * is open, and endEditing closes it; each reports to the delegate if there is one. A tap released
 * inside the box also opens a session. The plain setters refresh the label and leave the delegate
 * alone.
 */
#include "platform/widgets/EditBox.h"

#include "platform/labels/TextMetrics.h"

namespace platform {

namespace {

const char* inputModeName(EditBox::InputMode mode) {
  switch (mode) {
    case EditBox::InputMode::ANY: return "any";
    case EditBox::InputMode::EMAIL_ADDRESS: return "email";
    case EditBox::InputMode::NUMERIC: return "numeric";
    case EditBox::InputMode::PHONE_NUMBER: return "phone";
    case EditBox::InputMode::URL: return "url";
    case EditBox::InputMode::DECIMAL: return "decimal";
    case EditBox::InputMode::SINGLE_LINE: return "singleLine";
  }
  return "any";
}

// UTF-16 units of one character: two for one outside the basic plane.
size_t utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Counts the units that the length limit is measured in: the letter a followed by U+1F600 gives 1
// + 2 = 3.
size_t utf16Length(const std::u32string& chars) {
  size_t units = 0;
  for (char32_t c : chars) units += utf16Units(c);
  return units;
}

// The text re-encoded, each byte that starts no valid character replaced by U+FFFD.
std::string validUtf8(const std::string& text) {
  std::string out;
  // Only a first guess at the size: one invalid byte becomes the three bytes of U+FFFD, so the
  // result can outgrow the input.
  out.reserve(text.size());
  for (char32_t c : decodeUtf8(text)) out += encodeUtf8(c);
  return out;
}

const char* returnTypeName(EditBox::KeyboardReturnType type) {
  switch (type) {
    case EditBox::KeyboardReturnType::DEFAULT: return "default";
    case EditBox::KeyboardReturnType::DONE: return "done";
    case EditBox::KeyboardReturnType::SEND: return "send";
    case EditBox::KeyboardReturnType::SEARCH: return "search";
    case EditBox::KeyboardReturnType::GO: return "go";
  }
  return "default";
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                         Scale9Sprite* disabled) {
  auto* box = new (std::nothrow) EditBox();
  if (box != nullptr && box->init(size, normal, pressed, disabled)) {
    box->autorelease();
    return box;
  }
  if (box != nullptr) box->release();
  return nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& normalFrame) {
  Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName(normalFrame);
  // A null sprite has to stop here, because init would accept it and put a blank background in its
  // place.
  if (background == nullptr) return nullptr;
  return create(size, background);
}

bool EditBox::init(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
  if (!Control::init()) return false;
  if (normal == nullptr) normal = Scale9Sprite::create();
  // Slot 0 is normal, 1 pressed and 2 disabled. The last two may be null, and needsLayout then
  // falls back to slot 0, which is why that one is filled above.
  m_backgrounds[0] = normal;
  m_backgrounds[1] = pressed;
  m_backgrounds[2] = disabled;
  m_label = Label::create();
  m_label->setAnchorPoint(Vec2(0.0f, 0.5f));
  addChild(m_label, 1);
  setContentSize(size);
  return true;
}

void EditBox::setContentSize(const Size& size) {
  Control::setContentSize(size);
  needsLayout();
}

void EditBox::needsLayout() {
  // Control::init sets a zero size before the label exists, and that call arrives here through the
  // setContentSize override.
  if (m_label == nullptr) return;
  const Size size = getContentSize();
  int index = 0;
  if (!isEnabled() && m_backgrounds[2]) index = 2;
  else if (isHighlighted() && m_backgrounds[1]) index = 1;
  Scale9Sprite* wanted = m_backgrounds[index].get();
  if (wanted != m_shownBackground) {
    if (m_shownBackground != nullptr) removeChild(m_shownBackground, true);
    m_shownBackground = wanted;
    if (wanted != nullptr) addChild(wanted, 0);
  }
  // Every background is fitted, shown or not. In a box of 200 by 40 they sit at (100, 20), and the
  // label starts at the left edge at (0, 20).
  for (auto& background : m_backgrounds) {
    if (!background) continue;
    background->setPreferredSize(size);
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
  }
  m_label->setPosition(0.0f, size.height * 0.5f);
  refreshLabel();
}

// Text and placeholder share the label, so font, size and colour are set again each time along
// with the string. Whether m_text is empty decides which set is used.
void EditBox::refreshLabel() {
  if (m_label == nullptr) return;
  if (m_text.empty()) {
    m_label->setSystemFontName(m_placeholderFontName);
    m_label->setSystemFontSize(m_placeholderFontSize);
    m_label->setTextColor(m_placeholderColor);
    m_label->setString(m_placeholder);
  } else {
    m_label->setSystemFontName(m_fontName);
    m_label->setSystemFontSize(m_fontSize);
    m_label->setTextColor(m_fontColor);
    // The mask has one star per character and not per byte, so a two-byte letter shows a single
    // star.
    m_label->setString(m_inputFlag == InputFlag::PASSWORD ? std::string(utf8Length(m_text), '*') : m_text);
  }
}

// Replaces the text outright: the input mode and the maximum length apply to insertText only, and
// the delegate is not told.
void EditBox::setText(const std::string& text) {
  m_text = validUtf8(text);
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  m_placeholder = text;
  refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
  m_fontName = name;
  m_fontSize = size;
  refreshLabel();
}
void EditBox::setFontName(const std::string& name) { setFont(name, m_fontSize); }
void EditBox::setFontSize(float size) { setFont(m_fontName, size); }
void EditBox::setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
void EditBox::setFontColor(const Color4B& color) {
  m_fontColor = color;
  refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
  m_placeholderFontName = name;
  m_placeholderFontSize = size;
  refreshLabel();
}
void EditBox::setPlaceholderFontName(const std::string& name) { setPlaceholderFont(name, m_placeholderFontSize); }
void EditBox::setPlaceholderFontSize(float size) { setPlaceholderFont(m_placeholderFontName, size); }
void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
void EditBox::setPlaceholderFontColor(const Color4B& color) {
  m_placeholderColor = color;
  refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
  m_inputFlag = flag;
  refreshLabel();
}

bool EditBox::accepts(char32_t c) const {
  const bool digit = c >= '0' && c <= '9';
  switch (m_inputMode) {
    case InputMode::NUMERIC: return digit;
    // Looks at the text as it grows during an insert, so a pasted 1.2.3 becomes 1.23: the second
    // point is refused and the digit after it is still taken.
    case InputMode::DECIMAL: return digit || (c == '.' && m_text.find('.') == std::string::npos);
    case InputMode::PHONE_NUMBER: return digit || c == '+' || c == '-' || c == '*' || c == '#';
    case InputMode::SINGLE_LINE: return c != '\n' && c != '\r';
    default: return true;
  }
}

bool EditBox::beginEditing() {
  if (!isEnabled() || !isRunning() || !isVisibleInTree()) return false;
  // Beginning again during a session succeeds without a second call to the delegate.
  if (m_editing) return true;
  m_editing = true;
  if (m_delegate != nullptr) m_delegate->editBoxEditingDidBegin(this);
  return true;
}

// Returns the number of characters taken, though the limit counts UTF-16 units. Characters the
// mode refuses are skipped, but one that does not fit stops the loop: with a limit of 4 and abc in
// the box, inserting U+1F600 and then d takes nothing, since 3 + 2 exceeds 4 and d is never
// reached. A limit of zero or less means no limit.
size_t EditBox::insertText(const std::string& text) {
  if (!m_editing || !isEnabled()) return 0;
  size_t units = utf16Length(decodeUtf8(m_text));
  size_t taken = 0;
  for (char32_t c : decodeUtf8(text)) {
    if (!accepts(c)) continue;
    // A character that does not fit whole ends the input, as a pasted text is cut there.
    if (m_maxLength > 0 && units + utf16Units(c) > static_cast<size_t>(m_maxLength)) break;
    m_text += encodeUtf8(c);
    units += utf16Units(c);
    ++taken;
  }
  if (taken > 0) {
    refreshLabel();
    if (m_delegate != nullptr) m_delegate->editBoxTextChanged(this, m_text);
  }
  return taken;
}

void EditBox::deleteBackward() {
  if (!m_editing || m_text.empty()) return;
  // Cuts a whole character, so no partial UTF-8 sequence is left. The empty test above keeps the
  // length from going below zero.
  m_text = utf8Prefix(m_text, utf8Length(m_text) - 1);
  refreshLabel();
  if (m_delegate != nullptr) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::endEditing(bool pressedReturn) {
  if (!m_editing) return;
  // The delegate may let go of the box in either call, so it is held until both are done. The flag
  // is cleared first, which makes a nested endEditing return at once.
  RefPtr<EditBox> self(this);
  m_editing = false;
  if (m_delegate != nullptr) {
    m_delegate->editBoxEditingDidEnd(this);
    if (pressedReturn) m_delegate->editBoxReturn(this);
  }
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
  if (!canClaimTouchAt(touch->getLocation())) return false;
  setHighlighted(true);
  return true;
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
  setHighlighted(false);
  // Editing starts on the release, not the press, so a finger that slides off the box does not
  // open a session.
  if (isTouchInside(touch)) beginEditing();
}

// Writes its own entries without calling Control::describe, so the state name is not among them.
void EditBox::describe(NodeDescription& out) const {
  out.add("text", m_text);
  if (!m_placeholder.empty()) out.add("placeholder", m_placeholder);
  if (m_maxLength > 0) out.add("maxLength", std::to_string(m_maxLength));
  out.add("inputMode", inputModeName(m_inputMode));
  if (m_returnType != KeyboardReturnType::DEFAULT) out.add("returnType", returnTypeName(m_returnType));
  out.add("enabled", isEnabled() ? "1" : "0");
}

}  // namespace platform
