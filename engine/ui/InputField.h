#pragma once
#include <string>
#include <string_view>

#include "engine/core/TemplateFields.h"

#include "engine/core/Event.h"
#include "engine/core/ObjectPath.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A text box: focused by a click, fed by the frame's typed text and the
// editing keys, shown through its text component (masked for passwords),
// with a placeholder while empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view t) { SetTextInternal(t, true); }
  void SetTextWithoutNotify(std::string_view t) { SetTextInternal(t, false); }
  int CharacterLimit() const { return characterLimit_; }  // 0: no limit; counts code points
  void SetCharacterLimit(int n) { characterLimit_ = n; SetTextInternal(text_, false); }
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; UpdateLabel(); }
  LineType GetLineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t) { textComponent_ = t; UpdateLabel(); }
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = g; UpdateLabel(); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r) { readOnly_ = r; }
  char asteriskChar = '*';

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // Whether the character may be typed at `pos` (code points) of the text.
  bool IsValidChar(char32_t c, const std::u32string& text, size_t pos) const;
  // Where typing goes, in code points from the start; at the end when editing begins.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int p);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(PointerEventData* e) override;
  void OnDeselect(PointerEventData* e) override;
  void OnUpdateSelected() override;
  void ResolvePaths() override;
  void OnDisable() override;
  void FromTemplate(const TemplateFields& j);

 private:
  void SetTextInternal(std::string_view t, bool notify);
  void UpdateLabel();

  std::string text_;
  std::string original_;  // the text when editing began; Escape restores it
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  bool focused_ = false;
  int caret_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  ObjectPath textPath_, placeholderPath_;
};

}  // namespace engine
