/*
 * Checks that the names which code, templates and tables use for content have something shipped
 * behind them. ReadShippedNames indexes the content folder, while NamesInRepository gathers
 * references from the C++ sources, the prefab and scene trees and the config tables, each with the
 * place that names it. LintNames then compares the two and returns one message per fault, so an
 * empty result means that it found none. Source code is matched with regular expressions rather
 * than parsed, so a new way of writing a call needs a pattern of its own. Number-completed key
 * families tie the steps together: the source scan records the prefix, the tables supply the
 * numbered keys, and the lint matches the two.
 */
#include "tests/support/ContentLint.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <span>
#include <sstream>

#include <nlohmann/json.hpp>

namespace testsupport {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The language table's columns, and the framework table's, as their rows write them.
const char* const kLangColumns[] = {"zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It", "Ma",
                                    "Vi",    "In",    "Th", "PL", "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"};
// Fields are looked up by exact spelling, so these differ from the list above in case as well as
// in the languages they hold: "ZH_CN" here is "zh_cn" there.
const char* const kFrameLangColumns[] = {"ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr", "Po", "Ge",
                                         "It",    "Ma",    "In", "Th", "Vi", "PL", "Tr", "Sv", "Ro", "Ni"};

// Dotted literals of the code that are no language keys.
const std::set<std::string> kNotKeys = {
    "Game.Main",       // a window namespace
    "namespace.class", // a comment's example of a full window name
    "rewards.datas",   // a JSON path in a log line
    "GM.AppChangeTestMode",  // a message name
    "GlobalEvent.CommonGameModule.Task.RefreshTaskList",  // a message name
};
// Where the keys of a family that the code completes with a number are named.
const std::string kFamilyWhere = "the key family ";
// Extensions of file names that dotted literals may carry.
const char* const kFileExtensions[] = {".json", ".jsonl", ".txt", ".bytes", ".engine3d", ".asset", ".prefab", ".png",
                                       ".mat",  ".wav",   ".scene", ".ttf"};

// A file that cannot be opened reads as empty text; ReadWindowExceptions then yields no
// exceptions.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives nothing both for a file that does not open and for one that does not parse. The false
// argument makes the parser return a discarded value instead of throwing, so callers need one test
// only.
std::optional<json> ReadJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A table's rows: {"Datas": [...]}, a bare array, or one settings object.
std::vector<json> Rows(const json& j) {
  // {"Datas": [a, b]} and [a, b] both give two rows, and {"x": 1} gives itself as the one row. A
  // bare number or string gives none.
  const json& rows = j.is_object() && j.contains("Datas") ? j["Datas"] : j;
  if (rows.is_array()) return std::vector<json>(rows.begin(), rows.end());
  if (rows.is_object()) return {rows};
  return {};
}

// A missing field, a field of another type and an empty string all come back as empty text, so
// callers treat the three alike.
std::string Text(const json& row, const char* field) {
  auto it = row.find(field);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only for the place shown in messages. The first of these fields that the row has wins, and a
// numeric id is written as its digits.
std::string RowId(const json& row) {
  for (const char* f : {"id", "ID", "skin_id", "activityId", "level"}) {
    auto it = row.find(f);
    if (it == row.end()) continue;
    return it->is_string() ? it->get<std::string>() : it->dump();
  }
  return "?";
}

// The code with its comments blanked out (line breaks kept, so positions keep their lines).
std::string WithoutComments(const std::string& s) {
  // Starts as a full copy in which only comment characters are overwritten, one for one. Length
  // and offsets stay those of the input, which LineAt needs to give true line numbers. Literals
  // are stepped over unchanged, because a "//" inside a string starts no comment.
  std::string out = s;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') out[i++] = ' ';
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? s.size() : end + 2;
      for (; i < stop; ++i)
        if (s[i] != '\n') out[i] = ' ';
    } else if (s.compare(i, 2, "R\"") == 0) {
      // A raw literal: up to its own closing delimiter.
      const size_t open = s.find('(', i);
      if (open == std::string::npos) break;
      // For a literal opened by R"re( the delimiter is the text between the quote and the bracket,
      // so the closing mark becomes )re" and quotes inside the literal do not end it.
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t end = s.find(close, open);
      i = end == std::string::npos ? s.size() : end + close.size();
    } else if (s[i] == '"' || s[i] == '\'') {
      // An escape moves two characters on, so \" does not close the string. A line break ends the
      // skip as well, which keeps an unpaired apostrophe, as in 1'000, from swallowing the code
      // that follows.
      const char q = s[i++];
      while (i < s.size() && s[i] != q && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

size_t LineAt(const std::string& text, size_t pos) {
  return size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(pos), '\n')) + 1;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length test must come first: with a shorter s the unsigned subtraction would wrap round.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsFileName(const std::string& s) {
  // Dotted literals such as "icons.json" have the shape of a language key, so NamesInSource uses
  // this to tell them apart. The comparison is case-sensitive.
  return std::any_of(std::begin(kFileExtensions), std::end(kFileExtensions), [&](const char* e) { return EndsWith(s, e); });
}

// A resource path as the game asks for it ships when a file of that path, with
// or without its extension, lies in the content or among its built-in files.
bool ResourceShips(const ShippedNames& shipped, const std::string& path) {
  // Cuts the extension only when the last dot comes after the last slash: "UI/Shop.png" becomes
  // "UI/Shop", while "v1.2/Shop" stays whole because its dot belongs to a folder.
  auto stem = [](const std::string& p) {
    const size_t slash = p.rfind('/'), dot = p.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? p.substr(0, dot) : p;
  };
  const std::string want = stem(path);
  for (const std::string& root : {std::string(), std::string("builtin/")}) {
    if (shipped.files.count(root + path)) return true;
    // The set is sorted, so paths sharing a prefix lie side by side and the walk can stop at the
    // first that differs. Comparing stems then rejects longer names: a search for "UI/Shop" passes
    // over "UI/ShopBig.prefab" and accepts "UI/Shop.prefab".
    auto it = shipped.files.lower_bound(root + want);
    for (; it != shipped.files.end() && it->compare(0, root.size() + want.size(), root + want) == 0; ++it)
      if (stem(*it) == root + want) return true;
  }
  return false;
}

// Gathers the references found in one source text. It holds the place, the code and the constants
// by reference, so all three must outlive it; NamesInSource keeps them alive for the whole scan.
struct Scan {
  const std::string& where;
  const std::string& code;  // comments blanked
  const std::map<std::string, int64_t>& constants;
  std::vector<NamedRef> out;

  // pos is an offset into the blanked code, whose line breaks match those of the file, so the
  // recorded place reads like "game/Shop.cpp:42".
  void Add(NameKind kind, const std::string& name, size_t pos) {
    out.push_back({kind, name, where + ":" + std::to_string(LineAt(code, pos))});
  }

  template <class F>
  void Each(const std::regex& re, F f) {
    // Matches come from left to right and do not overlap: the search goes on after the end of the
    // previous match. Code that fits two patterns is therefore caught by two separate calls of
    // Each.
    for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator(); ++it) f(*it);
  }

  // An id written as a number or as one of the file's constants; none for anything else.
  std::optional<int64_t> Id(const std::string& token) const {
    // "12" gives 12, and kClick gives its value if constants has it. A variable or parameter gives
    // nothing, because its value is not known from the text. A number too large for 64 bits makes
    // stoll throw.
    if (!token.empty() && std::all_of(token.begin(), token.end(), ::isdigit)) return std::stoll(token);
    auto it = constants.find(token);
    return it == constants.end() ? std::nullopt : std::optional<int64_t>(it->second);
  }
};

}  // namespace

// These words open the messages of LintNames. A new kind needs a line here, or it is shown as "?",
// and a case in LintNames, or it is never checked.
const char* NameKindText(NameKind kind) {
  switch (kind) {
    case NameKind::LangKey: return "language key";
    case NameKind::FrameLangKey: return "framework text";
    case NameKind::TextKey: return "text key";
    case NameKind::ImageKey: return "language image";
    case NameKind::Sprite: return "sprite";
    case NameKind::Atlas: return "atlas";
    case NameKind::Material: return "material";
    case NameKind::Template: return "template";
    case NameKind::File: return "file";
    case NameKind::Sound: return "sound";
    case NameKind::Effect: return "effect";
    case NameKind::Window: return "window";
  }
  return "?";
}

// The index that LintNames compares against. A missing content folder makes the directory iterator
// throw, whereas a missing table only leaves its part of the index empty, so that the names which
// need it are then reported.
ShippedNames ReadShippedNames(const fs::path& contentDir) {
  ShippedNames s;
  for (const auto& e : fs::recursive_directory_iterator(contentDir)) {
    if (!e.is_regular_file()) continue;
    // Relative paths with forward slashes on every platform, as the game's resource names write
    // them.
    const std::string rel = fs::relative(e.path(), contentDir).generic_string();
    s.files.insert(rel);
    // content/UIAtlas/<atlas>.spriteatlas/<sprite>.png
    const fs::path parent = e.path().parent_path();
    // UIAtlas/Shop.spriteatlas/coin.png gives the atlas "Shop" and the sprite "Shop/coin". Only
    // pictures lying directly in the atlas folder count, and a folder without any is not recorded
    // as an atlas.
    if (parent.extension() == ".spriteatlas" && e.path().extension() == ".png") {
      s.atlases.insert(parent.stem().string());
      s.sprites.insert(parent.stem().string() + "/" + e.path().stem().string());
    }
  }
  auto rows = [&](const fs::path& file, std::span<const char* const> columns, std::map<std::string, std::vector<std::string>>& into) {
    if (auto j = ReadJson(contentDir / file))
      for (const json& row : Rows(*j)) {
        // Collects the language columns that have no text, a missing column included. A complete
        // row keeps an empty list, and LintNames reports the others.
        std::vector<std::string> empty;
        for (const char* c : columns)
          if (Text(row, c).empty()) empty.push_back(c);
        // With a repeated id the first row stays, so the empty columns reported are those of the
        // first.
        into.try_emplace(Text(row, "id"), std::move(empty));
      }
  };
  rows("lang/LanguageConfig.json", kLangColumns, s.langRows);
  rows("builtin/Config/GFLanguageConfig.json", kFrameLangColumns, s.frameLangRows);
  if (auto j = ReadJson(contentDir / "lang/MLanguageImageConfig.json"))
    for (const json& row : Rows(*j)) s.imageKeys.insert(Text(row, "id"));
  // A row without an id is entered as -1. An id written as a string makes value() throw, so ids in
  // this table and the effect table must be numbers.
  if (auto j = ReadJson(contentDir / "config/AudioConfig.json"))
    for (const json& row : Rows(*j)) s.sounds.insert(row.value("id", int64_t{-1}));
  if (auto j = ReadJson(contentDir / "config/EffectConfig.json"))
    for (const json& row : Rows(*j)) s.effects.insert(row.value("id", int64_t{-1}));
  return s;
}

// Takes names starting with k that are set to a plain decimal number: "kClick = 12;" gives kClick
// as 12, while "kMask = 1 << 2;" is passed over. The first definition of a name in the text wins.
std::map<std::string, int64_t> ConstantsInSource(const std::string& text) {
  std::map<std::string, int64_t> out;
  static const std::regex re(R"re(\b(k\w+)\s*=\s*(-?\d+)\s*;)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.try_emplace((*it)[1].str(), std::stoll((*it)[2].str()));
  return out;
}

std::vector<NamedRef> NamesInSource(const std::string& where, const std::string& text,
                                    const std::map<std::string, int64_t>& constants) {
  // Every pattern below runs on the blanked code, so a name mentioned only in a comment is no
  // reference.
  const std::string code = WithoutComments(text);
  Scan scan{where, code, constants, {}};
  // Makes the callback for patterns in which one group is the whole name. Kind and group are
  // captured by value because they end with this call; scan is captured by reference so that all
  // callbacks add to one list.
  auto add = [&](NameKind kind, int group) {
    return [&scan, kind, group](const std::smatch& m) { scan.Add(kind, m[group].str(), size_t(m.position(group))); };
  };

  // Windows opened by name. A new way of opening one by name adds its form here.
  static const std::regex openCall(R"re(\b(?:OpenByName|OpenUI|ShowUI|OpenTabWindow|AwaitShowUI)\s*\(\s*"(\w+)")re");
  // In Open("Game.Main", "ShopUI") only the second literal is the window; the first, which may be
  // empty, is its namespace.
  static const std::regex openInSpace(R"re(\bOpen\s*\(\s*"[\w.]*"\s*,\s*"(\w+)")re");
  static const std::regex popUpName(R"re(\bUIName_\w+\s*=\s*"(\w+)")re");
  static const std::regex kindName(R"re(case\s+UI_Name::\w+\s*:\s*return\s*"(\w+)")re");
  scan.Each(openCall, add(NameKind::Window, 1));
  scan.Each(openInSpace, add(NameKind::Window, 1));
  scan.Each(popUpName, add(NameKind::Window, 1));
  scan.Each(kindName, add(NameKind::Window, 1));

  // Language keys: the calls that look one up, and every dotted literal (the
  // game's keys are "Screen.Text"); a dotted literal followed by "+" starts a
  // family of keys that the lint's families complete.
  static const std::regex langCall(R"re(\b(?:Lang|LangText|ShowTip|ShowLevelTip|GetFormat)\s*\(\s*"([^"]+)")re");
  // Get is a common method name, so only calls through lang or LangModule() are taken. Keys handed
  // over as variables are not seen here.
  static const std::regex langGet(R"re((?:\blang|LangModule\(\))\s*->\s*Get\s*\(\s*"([^"]+)")re");
  static const std::regex frameGet(R"re(GameFrameLang::Get\s*\(\s*"([^"]+)")re");
  // Group 1 is the key and group 2 the "+" after it, if there is one. "Shop.Buy" fits; "Shop" has
  // no dot and does not.
  static const std::regex dotted(R"re("([A-Za-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)+)"(\s*\+)?)re");
  scan.Each(langCall, add(NameKind::LangKey, 1));
  scan.Each(langGet, add(NameKind::LangKey, 1));
  // Start offsets of the framework keys. The dotted pattern would meet the same literals again and
  // file them as ordinary text keys, so this scan has to run before that one.
  std::set<size_t> frameKeys;
  scan.Each(frameGet, [&](const std::smatch& m) {
    scan.Add(NameKind::FrameLangKey, m[1].str(), size_t(m.position(1)));
    frameKeys.insert(size_t(m.position(1)));
  });
  scan.Each(dotted, [&](const std::smatch& m) {
    const std::string s = m[1].str();
    if (frameKeys.count(size_t(m.position(1))) || kNotKeys.count(s) || IsFileName(s) || s.rfind("com.", 0) == 0 ||
        s.rfind("GameFrame.", 0) == 0)
      return;
    // "Shop.Buy" becomes a text key, which a row in either language table satisfies. "Race.AIName"
    // followed by "+" becomes the language key "Race.AIName<n>", which has no row of its own and
    // is matched with the families from NamesInTables.
    scan.Add(m[2].matched ? NameKind::LangKey : NameKind::TextKey, m[2].matched ? s + "<n>" : s, size_t(m.position(1)));
  });

  // Sprites: an image set from an atlas, the sprite named or given by a value.
  static const std::regex spriteNamed(R"re(\bSetSprite(?:Image)?\s*\([^;]*?,\s*"([\w-]+)"\s*,\s*"(\w+)")re");
  // A choice between two sprites names both: SetSprite(img, on ? "tick" : "cross", "Shop") gives
  // "Shop/tick" and "Shop/cross".
  static const std::regex spriteEither(R"re(\bSetSprite(?:Image)?\s*\([^;]*?\?\s*"([\w-]+)"\s*:\s*"([\w-]+)"\s*,\s*"(\w+)")re");
  // For a sprite given by a value, as in SetSprite(img, row.icon, "Shop"), only the atlas can be
  // checked. Barring quotes before it leaves calls with a literal sprite to the patterns above.
  static const std::regex spriteAtlas(R"re(\bSetSprite(?:Image)?\s*\([^;"]*?,\s*[^,;"]+,\s*"(\w+)")re");
  static const std::regex atlasLoad(R"re(\bLoadAtlas\s*\(\s*"(\w+)")re");
  scan.Each(spriteNamed, [&](const std::smatch& m) {
    scan.Add(NameKind::Sprite, m[2].str() + "/" + m[1].str(), size_t(m.position(1)));
  });
  scan.Each(spriteEither, [&](const std::smatch& m) {
    scan.Add(NameKind::Sprite, m[3].str() + "/" + m[1].str(), size_t(m.position(1)));
    scan.Add(NameKind::Sprite, m[3].str() + "/" + m[2].str(), size_t(m.position(2)));
  });
  scan.Each(spriteAtlas, add(NameKind::Atlas, 1));
  scan.Each(atlasLoad, add(NameKind::Atlas, 1));

  // Resource paths under the content's folders. A path followed by "+" is a
  // folder or a prefix that the code completes; one ending in "_0" is the
  // prefix of a colour's material, which the colour ids 1 to 8 complete.
  static const std::regex path(R"re(("(?:Prefabs|Effect|UI|CarPrefabs|Model|Materials|Audio)/[\w/.-]*")(\s*\+)?)re");
  // The $ ties this to the end of the text before a path, so a shader mentioned earlier on the
  // same line does not count.
  static const std::regex shaderName(R"re((Material>\s*\(|ShaderName\s*=)\s*$)re");
  scan.Each(path, [&](const std::smatch& m) {
    std::string p = m[1].str();
    // Group 1 was matched with its quotes; this takes them off.
    p = p.substr(1, p.size() - 2);
    if (m[2].matched || EndsWith(p, "/")) return;
    const size_t at = size_t(m.position(1));
    // A material built in code, or a shader name constant, names its shader, not a file.
    const std::string before = code.substr(at > 40 ? at - 40 : 0, at > 40 ? 40 : at);
    // The text before the path is at most 40 characters long; for a path at offset 10 it is the
    // first 10.
    if (std::regex_search(before, shaderName)) return;
    // "Materials/Car_0" gives eight references, "Materials/Car_01.mat" to "Materials/Car_08.mat",
    // so each colour's material is checked by itself.
    if (EndsWith(p, "_0")) {
      for (int colour = 1; colour <= 8; ++colour) scan.Add(NameKind::Material, p + std::to_string(colour) + ".mat", at);
      return;
    }
    // Material is decided first, then file, and the rest are templates. "Audio/click" is a file
    // even without an extension, "UI/bg.png" is one by its extension, and "Prefabs/Car.prefab" and
    // "Effect/UI/Boom" are templates. The split matters in LintNames, where only templates get a
    // second look under Textures/.
    const bool material = EndsWith(p, ".mat") || p.rfind("Materials/", 0) == 0;
    const bool file = p.rfind("Audio/", 0) == 0 || IsFileName(p);
    scan.Add(material ? NameKind::Material : file && !EndsWith(p, ".prefab") ? NameKind::File : NameKind::Template, p, at);
  });

  // Sounds and effects by id.
  static const std::regex soundCall(R"re(\b(?:PlaySound|PlayAudio)\s*\(\s*(\w+)\s*\))re");
  static const std::regex audioPlay(R"re(\.Play\s*\(\s*(?:GameFrame::)?AudioCompositeType::\w+\s*,\s*\{([^}]*)\})re");
  static const std::regex effectCall(R"re(\b(?:ShowEffect|ShowEffectAt|ShowLevelEffect)\s*\(\s*(\w+))re");
  static const std::regex effectShow(R"re((?:\beffects|\bfx|EffectModule\(\))\s*->\s*Show\s*\(\s*(\w+))re");
  // Splits the captured text into words and records those that Scan::Id can resolve. With kClick
  // set to 30, the list {12, kClick} gives the ids 12 and 30, both placed at the line where the
  // list starts. Unknown words are dropped without a message.
  auto ids = [&](NameKind kind, int group) {
    return [&scan, kind, group](const std::smatch& m) {
      static const std::regex token(R"re(\w+)re");
      const std::string list = m[group].str();
      for (auto t = std::sregex_iterator(list.begin(), list.end(), token); t != std::sregex_iterator(); ++t)
        if (auto id = scan.Id(t->str())) scan.Add(kind, std::to_string(*id), size_t(m.position(group)));
    };
  };
  scan.Each(soundCall, ids(NameKind::Sound, 1));
  scan.Each(audioPlay, ids(NameKind::Sound, 1));
  scan.Each(effectCall, ids(NameKind::Effect, 1));
  scan.Each(effectShow, ids(NameKind::Effect, 1));
  // scan.out is a member, which a return statement would copy; the move avoids that.
  return std::move(scan.out);
}

// Walks a prefab or scene tree and records what its components name. Each reference is placed by
// file and object path, such as "Prefabs/Shop.prefab Root/Icon".
std::vector<NamedRef> NamesInTemplate(const std::string& where, const json& tree) {
  std::vector<NamedRef> out;
  // A std::function, because the lambda calls itself by this name.
  std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& path) {
    if (!node.is_object()) return;
    // The path grows by one name per level. A scene whose outermost node has no name keeps it
    // empty, so its top-level objects each start a path of their own.
    const std::string here = path.empty() ? node.value("name", std::string()) : path + "/" + node.value("name", "");
    for (const json& c : node.value("components", json::array())) {
      const std::string type = c.value("type", std::string());
      const std::string at = where + " " + here;
      // An image may name its atlas by tag alone ("atlasTag"): the sprite ships all the same.
      const std::string tagged = type == "Image" ? Text(c, "atlasTag") : std::string();
      // The tag wins over the "atlas" field when an image has both.
      const std::string atlas = tagged.empty() ? Text(c, "atlas") : tagged, sprite = Text(c, "sprite");
      if ((type == "Image" || type == "AtlasSprite" || type == "SpriteRenderer") && !atlas.empty()) {
        // With an atlas but no sprite there is still the atlas to check.
        if (sprite.empty()) out.push_back({NameKind::Atlas, atlas, at});
        else out.push_back({NameKind::Sprite, atlas + "/" + sprite, at});
      }
      if (type == "UILangText" && !Text(c, "key").empty()) out.push_back({NameKind::LangKey, Text(c, "key"), at});
      if (type == "GFUILangText" && !Text(c, "key").empty()) out.push_back({NameKind::FrameLangKey, Text(c, "key"), at});
      if (type == "MLangImage" && !Text(c, "key").empty()) out.push_back({NameKind::ImageKey, Text(c, "key"), at});
      for (const json& a : c.value("AtlasList", json::array()))
        if (a.is_string()) out.push_back({NameKind::Atlas, a.get<std::string>(), at});
    }
    // Children are visited after the node's own components, so references come out from the top of
    // the tree downwards.
    for (const json& child : node.value("children", json::array())) walk(child, here);
    // A scene's top-level objects.
    for (const json& root : node.value("objects", json::array())) walk(root, here);
  };
  walk(tree, "");
  return out;
}

// Turns table rows into references: first the cells listed below, then the names that the game
// builds from a row or a number. A table that is missing or does not parse counts as having no
// rows.
std::vector<NamedRef> NamesInTables(const fs::path& contentDir) {
  // Cells that name content. A table that gains such a column adds its line here.
  struct Cell {
    const char* table;
    const char* field;
    NameKind kind;
    const char* atlasField = nullptr;  // Sprite: the row's atlas column, else
    // A sprite cell needs either this or atlasField, since the loop below makes a string from this
    // pointer whenever atlasField is null.
    const char* atlas = nullptr;       // the atlas the screens show it from
  };
  static const Cell cells[] = {
      {"GameItemConfig", "name", NameKind::LangKey},
      {"GameItemConfig", "icon", NameKind::Sprite, nullptr, "PublickIcon"},
      {"GameProductConfig", "name", NameKind::LangKey},
      {"GameProductConfig", "iapPrice", NameKind::LangKey},
      {"GameProductConfig", "tag", NameKind::LangKey},
      {"GameProductConfig", "icon", NameKind::Sprite, nullptr, "ProductIcon"},
      {"IapProductConfig", "iapPrice", NameKind::LangKey},
      {"CollectionConfig", "collectionLang", NameKind::LangKey},
      {"CollectionConfig", "icon", NameKind::Sprite, "Altas"},
      {"ActivityConfig", "activityName", NameKind::LangKey},
      {"ActivityCycleConfig", "activieyNameKey", NameKind::LangKey},
      {"TaskConfig", "des", NameKind::LangKey},
      {"VChallengeLevelConfig", "titlelang", NameKind::LangKey},
      {"VChallengeLevelConfig", "skinDisplayName", NameKind::Sprite, "skinDisplayAtlas"},
      {"SceneConstructionConfig", "NameKey", NameKind::LangKey},
      {"SceneConstructionConfig", "IconRes", NameKind::Sprite, nullptr, "SceneConstructionCollectionUI_Unlocked"},
      {"SkinMallConfig", "skin_icon", NameKind::Sprite, "skin_iconAtlas"},
      {"HeadConfig", "ResName", NameKind::Sprite, "ResAltas"},
      {"LadderConfig", "chestIcon", NameKind::Sprite, nullptr, "LadderUI"},
      {"AudioConfig", "ResPath", NameKind::File},
  };
  std::vector<NamedRef> out;
  std::map<std::string, std::vector<json>> tables;
  // Reads each table once, however many cells name it, and remembers a failed read as an empty
  // list. The returned reference stays good while further tables load, because inserting into a
  // std::map moves no existing element.
  auto rowsOf = [&](const std::string& table) -> const std::vector<json>& {
    auto it = tables.find(table);
    if (it != tables.end()) return it->second;
    auto j = ReadJson(contentDir / "config" / (table + ".json"));
    return tables[table] = j ? Rows(*j) : std::vector<json>{};
  };
  for (const Cell& c : cells)
    for (const json& row : rowsOf(c.table)) {
      std::string value = Text(row, c.field);
      // The lang cells of a table may hold {"key": text}.
      if (value.empty() && row.contains(c.field) && row[c.field].is_object()) value = Text(row[c.field], "key");
      // An empty cell names nothing, so optional columns give no reference.
      if (value.empty()) continue;
      // Reads like "GameItemConfig 12 icon": table, row and column.
      const std::string where = std::string(c.table) + " " + RowId(row) + " " + c.field;
      // A skin's item shows the skin's own icon, which its SkinMallConfig row names.
      if (std::string(c.table) == "GameItemConfig" && c.kind == NameKind::Sprite && row.value("type2", 0) == 3) continue;
      if (c.kind == NameKind::Sprite) {
        // HeadConfig takes the atlas from the row's own column, GameItemConfig always uses the
        // fixed one. If the row's atlas cell is empty, the name starts with "/", and LintNames
        // reports an atlas that does not ship.
        const std::string atlas = c.atlasField ? Text(row, c.atlasField) : c.atlas;
        out.push_back({NameKind::Sprite, atlas + "/" + value, where});
      } else {
        out.push_back({c.kind, value, where});
      }
    }
  // The scene-construction list shows a built island's picture and a locked one's (its name + "a").
  for (const json& row : rowsOf("SceneConstructionConfig"))
    if (const std::string icon = Text(row, "IconRes"); !icon.empty())
      out.push_back({NameKind::Sprite, "SceneConstructionCollectionUI_Locked/" + icon + "a",
                     "SceneConstructionConfig " + RowId(row) + " IconRes"});
  // Each effect's template: "Effect/" + the folder of its type + its name.
  static const char* const folders[] = {"UI/", "Fly/", "Line/", "Scene/"};
  for (const json& row : rowsOf("EffectConfig")) {
    const int type = row.value("type", 0);
    // Type 1 with res "Coin" gives "Effect/Fly/Coin". The range test guards the array index; a
    // type outside 0 to 3 falls back to "Effect/" itself.
    const std::string folder = type >= 0 && type < 4 ? folders[type] : "";
    out.push_back({NameKind::Template, "Effect/" + folder + Text(row, "res"), "EffectConfig " + RowId(row) + " res"});
  }
  // The side mode's templates: a model's by its type, every decoration, the scenery group.
  for (const json& row : rowsOf("WbjSceneModelConfig")) {
    const int type = row.value("model_tp", 0);
    if (type >= 1 && type <= 3) continue;  // the side mode places no car ports or barriers
    // Type 0, also taken when the column is missing, lies in Cars/, type 7 directly in the WBJ
    // folder, and the other types that get here in Obstacle/.
    const std::string folder = type == 0 ? "Cars/" : type == 7 ? "" : "Obstacle/";
    out.push_back({NameKind::Template, "Prefabs/WBJ/" + folder + Text(row, "model_name"),
                   "WbjSceneModelConfig " + std::to_string(row.value("model_id", 0)) + " model_name"});
  }
  for (const json& row : rowsOf("SceneModelRandomConfig"))
    out.push_back({NameKind::Template, "Prefabs/WBJ/Obstacle/" + Text(row, "model_random_name"),
                   "SceneModelRandomConfig " + RowId(row) + " model_random_name"});
  // The road pieces' textures (ids 1 to 5) and the side-mode scene.
  for (int id = 1; id <= 5; ++id)
    out.push_back({NameKind::File, "Textures/WBJ/RoadTexture/road_img_" + std::to_string(id) + "_0.png",
                   "the side-mode road pieces"});
  out.push_back({NameKind::Template, "Prefabs/WBJ/WbjSceneGroup", "the side-mode scenery"});
  out.push_back({NameKind::File, "WbjGameScene.scene", "LevelControl.PreloadWbjGameScene"});
  // The sounds that play once through the platform's pool.
  for (const json& row : rowsOf("OnceAudioConfig"))
    for (const json& info : row.value("AudioInfos", json::array()))
      out.push_back({NameKind::File, Text(info, "Name"), "OnceAudioConfig AudioInfos"});
  // Each language's image of the language image table: sprite, then atlas.
  if (auto j = ReadJson(contentDir / "lang/MLanguageImageConfig.json"))
    for (const json& row : Rows(*j))
      for (const char* column : kLangColumns) {
        auto it = row.find(column);
        // Languages without an image, or with a cell that is no pair, are passed over. The cell
        // ["flag", "Shop"] gives "Shop/flag".
        if (it == row.end() || !it->is_array() || it->size() < 2) continue;
        out.push_back({NameKind::Sprite, (*it)[1].get<std::string>() + "/" + (*it)[0].get<std::string>(),
                       "MLanguageImageConfig " + Text(row, "id") + " " + column});
      }
  // The AI players' names: a key for each place the tables give them.
  const std::vector<json>& settings = rowsOf("SettingConfig");
  // Without a settings row an empty object stands in, so the counts below default to 0.
  const json setting = settings.empty() ? json::object() : settings.front();
  // Each prefix with its highest number. A RaceDataCount of 6 gives Race.AIName1 to Race.AIName5,
  // one fewer than the count. A missing count gives -1 and no keys at all, and LintNames then
  // reports code that uses the family as not completed.
  const std::pair<std::string, int64_t> families[] = {
      {"Race.AIName", setting.value("RaceDataCount", int64_t{0}) - 1},
      {"Rank.AIName", setting.value("RankDataCount", int64_t{0}) - 1},
      {"LevelDuel.AIName", 20},  // the duel draws its rival's name from 1 to 20
      {"Common.Month", 12},      // the calendar's month by number
  };
  // Besides the numbered keys, the place text itself carries data: LintNames cuts off kFamilyWhere
  // and reads "Race.AIName<n>" as a completed family. The "<n>" must stay the same as the one
  // NamesInSource appends.
  for (const auto& [prefix, count] : families)
    for (int64_t n = 1; n <= count; ++n)
      out.push_back({NameKind::LangKey, prefix + std::to_string(n), kFamilyWhere + prefix + "<n>"});
  return out;
}

// Collects the references of the whole repository in the order sources, templates, tables.
// sourceDir must hold the three code folders and content, as the directory iterators throw on a
// missing one.
std::vector<NamedRef> NamesInRepository(const fs::path& sourceDir) {
  std::vector<NamedRef> out;
  std::vector<fs::path> sources;
  for (const char* top : {"framework", "sdk", "game"})
    for (const auto& e : fs::recursive_directory_iterator(sourceDir / top))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h")) sources.push_back(e.path());
  // Where several files define the same constant, the first in this order supplies the shared
  // value. Directory order is unspecified, so without the sort that value could differ between
  // machines.
  std::sort(sources.begin(), sources.end());
  std::map<std::string, std::string> texts;
  std::map<std::string, int64_t> constants;
  for (const fs::path& p : sources) {
    const std::string rel = fs::relative(p, sourceDir).generic_string();
    texts[rel] = ReadText(p);
    // merge leaves names that are already present alone, so the earlier file keeps its value.
    constants.merge(ConstantsInSource(texts[rel]));
  }
  // A second pass, because a file may use a constant defined in one that sorts after it; all
  // constants must be known before any file is scanned.
  for (const auto& [rel, text] : texts) {
    // A file's own constants first: the same name may mean another id elsewhere.
    std::map<std::string, int64_t> local = ConstantsInSource(text);
    // insert does not overwrite, so the file's own values stay and the shared ones only fill the
    // gaps.
    local.insert(constants.begin(), constants.end());
    auto found = NamesInSource(rel, text, local);
    out.insert(out.end(), found.begin(), found.end());
  }
  const fs::path content = sourceDir / "content";
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    const fs::path& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".prefab" && p.extension() != ".scene")) continue;
    if (auto j = ReadJson(p)) {
      auto found = NamesInTemplate(fs::relative(p, content).generic_string(), *j);
      out.insert(out.end(), found.begin(), found.end());
    } else {
      out.push_back({NameKind::Template, fs::relative(p, content).generic_string(), "an unreadable template"});
    }
  }
  auto tables = NamesInTables(content);
  out.insert(out.end(), tables.begin(), tables.end());
  return out;
}

// One window name per line, with # starting a remark: "ShopUI  # later" gives "ShopUI". All white
// space goes, inside the line too, and lines left empty are skipped.
std::set<std::string> ReadWindowExceptions(const fs::path& file) {
  std::set<std::string> out;
  std::istringstream in(ReadText(file));
  for (std::string line; std::getline(in, line);) {
    // Without a # find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    line.erase(std::remove_if(line.begin(), line.end(), ::isspace), line.end());
    if (!line.empty()) out.insert(line);
  }
  return out;
}

// Messages come in three groups: references in the order given, then outdated exceptions, then
// language rows with empty columns. The references must be the complete list, since families and
// unused exceptions are judged from all of them.
std::vector<std::string> LintNames(const std::vector<NamedRef>& named, const ShippedNames& shipped,
                                   const std::function<bool(const std::string&)>& windowRegistered,
                                   const std::set<std::string>& windowExceptions) {
  std::vector<std::string> out;
  // A name at fault in ten places gives one message, with the first place. The kind is part of the
  // key, so the same text used as two kinds is reported for each.
  std::set<std::pair<NameKind, std::string>> told;
  std::set<std::string> windowsNamed, families;
  // Needs a pass of its own: NamesInRepository lists the tables' references last, after the code
  // that uses the families.
  for (const NamedRef& r : named)
    if (r.where.rfind(kFamilyWhere, 0) == 0) families.insert(r.where.substr(kFamilyWhere.size()));
  for (const NamedRef& r : named) {
    // Noted whether or not the window is registered, for the check of unused exceptions below.
    if (r.kind == NameKind::Window) windowsNamed.insert(r.name);
    std::string fault;
    switch (r.kind) {
      case NameKind::LangKey:
        // A family has no row itself. Its numbered keys are separate references and are checked
        // against the table one by one.
        if (EndsWith(r.name, "<n>")) {
          if (!families.count(r.name)) fault = "is a family of keys that the lint's families do not complete";
        } else if (!shipped.langRows.count(r.name)) {
          fault = "has no row in LanguageConfig";
        }
        break;
      case NameKind::FrameLangKey:
        if (!shipped.frameLangRows.count(r.name)) fault = "has no row in GFLanguageConfig";
        break;
      case NameKind::TextKey:
        if (!shipped.langRows.count(r.name) && !shipped.frameLangRows.count(r.name))
          fault = "has no row in LanguageConfig or GFLanguageConfig";
        break;
      case NameKind::ImageKey:
        if (!shipped.imageKeys.count(r.name)) fault = "has no row in MLanguageImageConfig";
        break;
      case NameKind::Sprite: {
        // "Shop/coin" is split at the first slash so that a missing atlas and a missing picture in
        // a shipped atlas get different messages.
        const std::string atlas = r.name.substr(0, r.name.find('/'));
        if (!shipped.atlases.count(atlas)) fault = "is in an atlas that does not ship";
        else if (!shipped.sprites.count(r.name)) fault = "is not in its atlas";
        break;
      }
      case NameKind::Atlas:
        if (!shipped.atlases.count(r.name)) fault = "does not ship";
        break;
      case NameKind::Material:
      case NameKind::File:
        if (!ResourceShips(shipped, r.name)) fault = "does not ship";
        break;
      // "UI/Help", if no such resource ships, is tried again as "Textures/UI/Help.png".
      case NameKind::Template:
        // A "UI/" path also names a single picture, which the texture-sprite load finds under Textures/.
        if (!ResourceShips(shipped, r.name) &&
            !(r.name.rfind("UI/", 0) == 0 && ResourceShips(shipped, "Textures/" + r.name + ".png")))
          fault = "does not ship";
        break;
      case NameKind::Sound:
        // NamesInSource writes these names from numbers, as it does for effects. A reference made
        // elsewhere must hold a number too, or stoll throws.
        if (!shipped.sounds.count(std::stoll(r.name))) fault = "has no AudioConfig row";
        break;
      case NameKind::Effect:
        if (!shipped.effects.count(std::stoll(r.name))) fault = "has no EffectConfig row";
        break;
      case NameKind::Window:
        if (!windowRegistered(r.name) && !windowExceptions.count(r.name)) fault = "has no registered window class";
        break;
    }
    // The insert runs only for a name with a fault and succeeds only the first time, which keeps
    // repeats out.
    if (!fault.empty() && told.insert({r.kind, r.name}).second)
      out.push_back(std::string(NameKindText(r.kind)) + " '" + r.name + "' (named in " + r.where + ") " + fault);
  }
  // Keeps the exception list short: a line has to go once its window has a class, or once no
  // reference names it. This relies on windowsNamed, so it comes after the loop above.
  for (const std::string& w : windowExceptions) {
    if (windowRegistered(w)) out.push_back("window exception '" + w + "' has a registered class now: delete its line");
    else if (!windowsNamed.count(w)) out.push_back("window exception '" + w + "' is named nowhere: delete its line");
  }
  // Gives one message per incomplete row, such as "LanguageConfig row 'Shop.Buy' has empty
  // columns: ja, ko". It covers all rows of the table, whether or not anything names their key.
  auto columns = [&](const char* table, const std::map<std::string, std::vector<std::string>>& rows) {
    for (const auto& [key, empty] : rows) {
      if (empty.empty()) continue;
      std::string list;
      for (const std::string& c : empty) list += (list.empty() ? "" : ", ") + c;
      out.push_back(std::string(table) + " row '" + key + "' has empty columns: " + list);
    }
  };
  columns("LanguageConfig", shipped.langRows);
  columns("GFLanguageConfig", shipped.frameLangRows);
  return out;
}

}  // namespace testsupport
