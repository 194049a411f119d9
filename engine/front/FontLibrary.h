#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The kinds of font the game's 25 languages need; each is a font file of its own.
enum class FontFace { Latin, Cjk, Thai, Arabic, Count };

// A piece of a line drawn with one font, in visual order.
struct TextRun {
  FontFace face = FontFace::Latin;
  std::string text;  // UTF-8
  bool rightToLeft = false;
};

// SDL_ttf fonts found at run time, one per script family (Latin with Greek
// and Cyrillic, CJK, Thai, Arabic), with a fallback to whichever font has a
// glyph. Opened per pixel size on first use. One library serves every front
// end of the process while any of them holds it.
class FontLibrary {
 public:
  static std::shared_ptr<FontLibrary> Shared();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf did not start or no font file was found (logged once).
  bool Ready() const { return ready_; }
  bool HasFace(FontFace face) const { return !files_[static_cast<int>(face)].path.empty(); }
  const std::string& FacePath(FontFace face) const { return files_[static_cast<int>(face)].path; }

  // Which family a code point belongs to; spaces, digits and punctuation are
  // neutral and take the family of the text around them.
  static FontFace FaceOf(uint32_t codePoint, bool& neutral);

  // Splits a line into runs of one font each, in the order they are drawn
  // left to right (a line that starts with Arabic runs right to left).
  std::vector<TextRun> Runs(std::string_view utf8);

  // Metrics in pixels for a font of `size` pixels.
  int LineHeight(int size);
  int Ascent(int size);
  int Descent(int size);  // positive, below the baseline
  int MeasureWidth(std::string_view utf8, int size);
  // The advance of one code point.
  int Advance(uint32_t codePoint, int size);

  // The opened font, or empty when the face has no file. `style` takes
  // SDL_ttf's style bits (bold, italic).
  TTF_Font* Font(FontFace face, int size, int style = 0);
  // The face that draws this code point: its own family's when that font has
  // the glyph, else the first one that does.
  FontFace Resolve(uint32_t codePoint, FontFace wanted);

 private:
  FontLibrary();
  struct FontFile {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
  };
  void FindFiles();
  FontFace Available(FontFace wanted) const;

  bool ready_ = false;
  bool ttfStarted_ = false;
  FontFile files_[static_cast<int>(FontFace::Count)];
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // (face, size, style)
  std::map<std::pair<uint32_t, int>, int> advances_;  // (code point, size)
};

}  // namespace engine
