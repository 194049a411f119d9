/*
 * Finds one font file for each face on disk, opens it at the sizes and styles asked for, and
 * splits text into runs that one font each can draw. Runs classifies a character with FaceOf and
 * lets Resolve move it to a face whose font has the glyph; the width measurements build on that
 * choice. Font is the single place where fonts are opened, and it keeps them until the library is
 * destroyed, so callers must not close them or use them after that. Faces without a file fall back
 * to another through Available.
 */
#include "engine/front/FontLibrary.h"

#include "engine/core/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `file` is compared with the bare file name, exactly; `index` picks the face inside a collection
// and is 0 for a file with a single font.
struct Candidate {
  const char* file;
  int index;
};

// In the order of preference; Debian's fonts-dejavu-core, fonts-noto-core and
// fonts-noto-cjk. The CJK collection's third face is Simplified Chinese, the
// game's first language; it draws Japanese and Korean as well.
const std::vector<Candidate>& CandidatesFor(FontFace face) {
  static const std::vector<Candidate> latin = {{"DejaVuSans.ttf", 0}, {"NotoSans-Regular.ttf", 0}};
  static const std::vector<Candidate> cjk = {{"NotoSansCJK-Regular.ttc", 2}, {"NotoSansCJKsc-Regular.otf", 0},
                                             {"NotoSerifCJK-Regular.ttc", 2}};
  static const std::vector<Candidate> thai = {{"NotoSansThai-Regular.ttf", 0}, {"NotoLoopedThai-Regular.ttf", 0},
                                              {"NotoSerifThai-Regular.ttf", 0}};
  static const std::vector<Candidate> arabic = {{"NotoSansArabic-Regular.ttf", 0},
                                                {"NotoNaskhArabic-Regular.ttf", 0},
                                                {"NotoKufiArabic-Regular.ttf", 0}};
  switch (face) {
    case FontFace::Cjk: return cjk;
    case FontFace::Thai: return thai;
    case FontFace::Arabic: return arabic;
    default: return latin;
  }
}

constexpr int kMinSize = 1;
constexpr int kMaxSize = 400;

int ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

// The slot is weak, so it does not keep the library alive: when the last holder lets go the fonts
// are closed, and the next Shared builds a new library.
std::weak_ptr<FontLibrary>& SharedSlot() {
  static std::weak_ptr<FontLibrary> slot;
  return slot;
}

}  // namespace


std::shared_ptr<FontLibrary> FontLibrary::Shared() {
  static std::mutex mutex;
  // The lock covers both the check and the building, so two threads asking at once cannot each
  // make a library.
  std::lock_guard<std::mutex> lock(mutex);
  if (auto lib = SharedSlot().lock()) return lib;
  std::shared_ptr<FontLibrary> lib(new FontLibrary());
  SharedSlot() = lib;
  return lib;
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("front: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  FindFiles();
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed before TTF_Quit. Empty entries are opens that failed.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

void FontLibrary::FindFiles() {
  // One walk over the font folders; the folder named by CARPARK_FONT_DIR comes first.
  std::map<std::string, std::string> found;
  std::vector<std::filesystem::path> roots;
  if (const char* dir = std::getenv("CARPARK_FONT_DIR"); dir && *dir) roots.emplace_back(dir);
  roots.emplace_back("/usr/share/fonts");
  roots.emplace_back("/usr/local/share/fonts");
  for (const auto& root : roots) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) continue;
    // With the error code passed in, an unreadable folder does not throw: a failure ends the walk
    // of this root and keeps what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // emplace keeps the first path seen for a name, so an earlier root wins for files of the
      // same name. Between different names the candidates' order decides: DejaVuSans.ttf from a
      // later root still beats NotoSans-Regular.ttf from the first.
      found.emplace(it->path().filename().string(), it->path().string());
    }
  }
  for (int f = 0; f < static_cast<int>(FontFace::Count); ++f) {
    for (const Candidate& c : CandidatesFor(static_cast<FontFace>(f))) {
      auto it = found.find(c.file);
      if (it == found.end()) continue;
      files_[f] = {it->second, c.index};
      break;
    }
  }
  // One font of any face is enough to draw with, since Available can put it in place of the
  // others.
  for (const auto& file : files_)
    if (!file.path.empty()) ready_ = true;
  if (!ready_) {
    Log::Error("front: no font found (install fonts-dejavu-core, fonts-noto-core and fonts-noto-cjk); texts are not drawn");
    return;
  }
  static const char* names[] = {"Latin", "CJK", "Thai", "Arabic"};
  for (int f = 0; f < static_cast<int>(FontFace::Count); ++f)
    if (files_[f].path.empty()) Log::Warning(std::string("front: no ") + names[f] + " font; another font stands in");
}

FontFace FontLibrary::Available(FontFace wanted) const {
  if (HasFace(wanted)) return wanted;
  // The CJK font has Latin, Greek and Cyrillic too, so it is the broadest stand-in.
  for (FontFace f : {FontFace::Cjk, FontFace::Latin, FontFace::Arabic, FontFace::Thai})
    if (HasFace(f)) return f;
  // Reached when no face has a file; Font returns null then, before it looks at the face.
  return wanted;
}

TTF_Font* FontLibrary::Font(FontFace face, int size, int style) {
  if (!ready_) return nullptr;
  face = Available(face);
  size = ClampSize(size);
  auto key = std::make_tuple(static_cast<int>(face), size, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const FontFile& file = files_[static_cast<int>(face)];
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  if (!font) {
    Log::Error("front: cannot open font " + file.path + ": " + TTF_GetError());
  } else {
    if (style != 0) TTF_SetFontStyle(font, style);
    if (face == FontFace::Arabic) {
      // Direction and script belong to the font that was opened, not the one wanted: a CJK font
      // standing in for Arabic gets neither.
      TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
      TTF_SetFontScriptName(font, "Arab");
    } else if (face == FontFace::Thai) {
      TTF_SetFontScriptName(font, "Thai");
    }
  }
  fonts_[key] = font;  // a failed open stays empty, so it is tried and logged once
  return font;
}

// `neutral` marks characters that do not choose a font by themselves: ASCII other than letters
// (digits too), general punctuation and the no-break space. Whatever matches no range, such as
// Cyrillic, counts as a Latin letter, and Resolve then checks that the font has it.
FontFace FontLibrary::FaceOf(uint32_t c, bool& neutral) {
  neutral = false;
  if (c < 0x80) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    neutral = !letter;
    return FontFace::Latin;
  }
  if ((c >= 0x2000 && c <= 0x206F) || c == 0xA0) {
    neutral = true;
    return FontFace::Latin;
  }
  if (c >= 0x0E00 && c <= 0x0E7F) return FontFace::Thai;
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return FontFace::Arabic;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
      (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF))
    return FontFace::Cjk;
  return FontFace::Latin;
}

FontFace FontLibrary::Resolve(uint32_t c, FontFace wanted) {
  FontFace face = Available(wanted);
  // Which glyphs a font has does not depend on its size, so one fixed size serves for all these
  // checks.
  TTF_Font* font = Font(face, 16);
  if (!font || TTF_GlyphIsProvided32(font, c)) return face;
  for (FontFace f : {FontFace::Latin, FontFace::Cjk, FontFace::Thai, FontFace::Arabic}) {
    if (f == face || !HasFace(f)) continue;
    TTF_Font* other = Font(f, 16);
    if (other && TTF_GlyphIsProvided32(other, c)) return f;
  }
  // No font has the glyph, so the first choice stays.
  return face;
}

namespace {

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

// Digits with the signs between them: a number, which reads left to right in any text.
bool IsNumber(const std::string& run) {
  bool digit = false;
  for (unsigned char c : run) {
    if (c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    digit = digit || IsDigit(c);
  }
  return digit;
}

}  // namespace

// Returns the runs in the order they are drawn from left to right, each with its own text still in
// reading order. With X for an Arabic letter, "X 12 X" is first cut into "X ", "12" and " X", then
// reversed to " X", "12", "X ".
std::vector<TextRun> FontLibrary::Runs(std::string_view utf8) {
  std::vector<TextRun> runs;
  std::u32string cps = Utf8::Decode(utf8);
  bool rtlLine = false, strongSeen = false;
  for (uint32_t c : cps) {
    bool neutral;
    FontFace face = FaceOf(c, neutral);
    if (IsDigit(c) && !runs.empty() && runs.back().face == FontFace::Arabic) {
      // A number inside right-to-left text keeps its digits left to right.
      runs.push_back({FontFace::Latin, {}, false});
      Utf8::Append(runs.back().text, c);
      continue;
    }
    if (neutral) {
      // A neutral stays in the run before it, so "Hi, 5" is one run, and a digit after Chinese is
      // drawn with the Chinese run's font.
      if (!runs.empty()) {
        Utf8::Append(runs.back().text, c);
        continue;
      }
      face = FontFace::Latin;
    } else {
      face = Resolve(c, face);
      if (!strongSeen) {
        strongSeen = true;
        // The first character that is not neutral sets the direction of the whole line; leading
        // digits and signs have no say.
        rtlLine = face == FontFace::Arabic;
      }
    }
    if (runs.empty() || runs.back().face != face) {
      std::string moved;
      if (face == FontFace::Arabic && !runs.empty() && IsNumber(runs.back().text)) {
        // The blanks and signs after a number belong to the right-to-left text that follows it.
        std::string& number = runs.back().text;
        // IsNumber has made sure there is a digit, so the search cannot fail.
        const size_t end = number.find_last_of("0123456789") + 1;
        moved = number.substr(end);
        number.erase(end);
      }
      runs.push_back({face, std::move(moved), face == FontFace::Arabic});
    }
    Utf8::Append(runs.back().text, c);
  }
  // Neutrals at the start of a line take the first strong run's font, but a number
  // before right-to-left text stays a run of its own.
  if (runs.size() > 1 && runs.front().face == FontFace::Latin &&
      !(runs[1].face == FontFace::Arabic && IsNumber(runs.front().text)) && runs.front().text.find_first_not_of(
          " 0123456789!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~") == std::string::npos) {
    // An opening bracket before Chinese joins the Chinese run, whereas "12" before Arabic stays
    // apart and ends up to the right's far side only through the reversal below.
    runs[1].text = runs.front().text + runs[1].text;
    runs.erase(runs.begin());
  }
  if (rtlLine) std::reverse(runs.begin(), runs.end());
  return runs;
}

// The three line measures come from the Latin face whatever the text, so lines of one size match
// in every script. Without a font they are shares of the size: 20 gives a height of 20, an ascent
// of 16 and a descent of 4.
int FontLibrary::LineHeight(int size) {
  TTF_Font* f = Font(FontFace::Latin, size);
  return f ? TTF_FontLineSkip(f) : ClampSize(size);
}

int FontLibrary::Ascent(int size) {
  TTF_Font* f = Font(FontFace::Latin, size);
  return f ? TTF_FontAscent(f) : ClampSize(size) * 4 / 5;
}

int FontLibrary::Descent(int size) {
  TTF_Font* f = Font(FontFace::Latin, size);
  // SDL_ttf gives the descent as a negative offset from the baseline; here it is a positive
  // distance.
  return f ? -TTF_FontDescent(f) : ClampSize(size) / 5;
}

int FontLibrary::MeasureWidth(std::string_view utf8, int size) {
  int total = 0;
  // Each run is measured in its own font, and one that cannot be measured adds nothing.
  for (const TextRun& run : Runs(utf8)) {
    TTF_Font* f = Font(run.face, size);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

// The advance of the character by itself, without kerning or joining to its neighbours. Results
// are kept by character and clamped size, including the 0 of a glyph that could not be measured.
int FontLibrary::Advance(uint32_t c, int size) {
  size = ClampSize(size);
  auto key = std::make_pair(c, size);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  bool neutral;
  FontFace face = Resolve(c, FaceOf(c, neutral));
  int adv = 0;
  if (TTF_Font* f = Font(face, size)) {
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  }
  advances_[key] = adv;
  return adv;
}

}  // namespace engine
