/*
 * Edits a line or block of text from keyboard input and mirrors it into a label and a placeholder.
 * Clicking or selecting starts editing, OnUpdateSelected applies the frame's keys to a decoded
 * copy, and SetTextInternal filters, stores and shows the result. Text is kept as UTF-8, but the
 * caret, the limit and the masking count code points, so strings are decoded before any position
 * is used. Editing ends by submit, Escape, deselection or disabling, all through
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/TemplateFields.h"

namespace engine {

namespace {


bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Every code point above ASCII passes as a letter, so callers that want plain letters also test
// for c below 0x80.
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c > 0x7F; }

}  // namespace

void InputField::ResolvePaths() {
  Selectable::ResolvePaths();
  // References already set in code win over the template's paths.
  if (!textComponent_) textComponent_ = textPath_.Resolve<Text>(this);
  if (!placeholder_) placeholder_ = placeholderPath_.Resolve<Graphic>(this);
  UpdateLabel();
}

bool InputField::IsValidChar(char32_t c, const std::u32string& text, size_t pos) const {
  std::u32string_view before(text.data(), std::min(pos, text.size()));
  // Line breaks must be decided before the next check, which refuses all control characters.
  if (c == U'\n' || c == U'\r') return lineType_ == LineType::MultiLineNewline;
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == U'-' && before.empty());
    case ContentType::DecimalNumber:
      // The minus sign depends on what stands before the position, but the point is searched for
      // in the whole text, so a second one is refused on either side of the first.
      return IsDigit(c) || (c == U'-' && before.empty()) || (c == U'.' && text.find(U'.') == std::u32string::npos);
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::Alphanumeric:
      return IsDigit(c) || (c < 0x80 && IsLetter(c));
    case ContentType::Name:
      return IsLetter(c) || (c == U' ' && !before.empty() && before.back() != U' ');
    case ContentType::EmailAddress:
      if (IsDigit(c) || (c < 0x80 && IsLetter(c))) return true;
      if (c == U'@') return text.find(U'@') == std::u32string::npos;
      return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
  }
  return true;
}

void InputField::SetTextInternal(std::string_view t, bool notify) {
  std::u32string in = Utf8::Decode(t), kept;
  for (char32_t c : in) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    // Each character is judged against what has been kept so far. For an integer field with limit
    // 3, "12-3a4" drops the minus, keeps 123 and stops there.
    if (IsValidChar(c, kept, kept.size())) kept.push_back(c);
  }
  std::string next = Utf8::Encode(kept);
  bool changed = next != text_;
  text_ = std::move(next);
  // The caret and label are brought up to date before the event, so listeners see a consistent
  // field.
  caret_ = std::min(caret_, static_cast<int>(kept.size()));
  UpdateLabel();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.Get()) {
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
      // Counts code points, not bytes, so a two-byte letter shows as one mask character.
      t->SetText(std::string(Utf8::Decode(text_).size(), asteriskChar));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int p) {
  caret_ = std::clamp(p, 0, static_cast<int>(Utf8::Decode(text_).size()));
}

void InputField::ActivateInputField() {
  // A click and a selection can both arrive here; the focus test keeps the second from overwriting
  // the text that Escape restores.
  if (focused_ || readOnly_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
  caret_ = static_cast<int>(Utf8::Decode(text_).size());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is dropped before the event, so a listener that disables or deactivates the field does
  // not raise it twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(PointerEventData* e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Listeners hear of the restored text as a change if it differs, then onEndEdit receives it.
    // The frame's other keys are dropped.
    SetText(original_);
    DeactivateInputField();
    return;
  }
  // All edits of the frame go into this copy and are stored once, so SetText reports at most one
  // change for them.
  std::u32string cur = Utf8::Decode(text_);
  size_t caret = std::min(static_cast<size_t>(std::max(caret_, 0)), cur.size());
  bool changed = false;
  auto erase = [&](size_t at) {
    if (at >= cur.size()) return;
    cur.erase(at, 1);
    changed = true;
  };
  // The caret steps back first and the character now at it goes: in "abc" with caret 2, b is
  // removed and the caret becomes 1.
  if (Input::GetKeyDown(KeyCode::Backspace) && caret > 0) erase(--caret);
  if (Input::GetKeyDown(KeyCode::Delete)) erase(caret);
  if (Input::GetKeyDown(KeyCode::LeftArrow) && caret > 0) --caret;
  if (Input::GetKeyDown(KeyCode::RightArrow) && caret < cur.size()) ++caret;
  if (Input::GetKeyDown(KeyCode::Home)) caret = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret = cur.size();
  bool submit = Input::GetKeyDown(KeyCode::Return);
  std::u32string typed = Utf8::Decode(Input::InputString());
  // Return becomes a typed character only in this line type, so it passes the same limit and
  // filter as the rest.
  if (submit && lineType_ == LineType::MultiLineNewline) typed.push_back(U'\n');
  for (char32_t c : typed) {
    if (c == U'\b') {
      if (caret > 0) erase(--caret);
      continue;
    }
    if (characterLimit_ > 0 && static_cast<int>(cur.size()) >= characterLimit_) break;
    if (IsValidChar(c, cur, caret)) {
      cur.insert(cur.begin() + static_cast<long>(caret), c);
      ++caret;
      changed = true;
    }
  }
  if (changed) SetText(Utf8::Encode(cur));
  // SetText filters the whole text again and its listeners may change it, so the caret is limited
  // by what was really stored.
  caret_ = static_cast<int>(std::min(caret, Utf8::Decode(text_).size()));
  if (submit && lineType_ != LineType::MultiLineNewline) {
    // Runs after the text is stored, so onEndEdit carries the final text. Focus is already off
    // when the selection is cleared, so a following deselect raises no second event.
    DeactivateInputField();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

void InputField::FromTemplate(const TemplateFields& j) {
  Selectable::FromTemplate(j);
  j.Read("characterLimit", characterLimit_);
  j.ReadEnum("contentType", contentType_);
  j.ReadEnum("lineType", lineType_);
  j.Read("readOnly", readOnly_);
  j.Read("textComponent", textPath_.path);
  j.Read("placeholder", placeholderPath_.path);
  std::string text;
  // Read last, so that the limit, content type and line type above already apply to it. No change
  // event is raised while loading.
  if (j.Read("text", text)) SetTextWithoutNotify(text);
}

}  // namespace engine
