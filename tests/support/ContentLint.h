#pragma once
// Names that the game's code, tables and object templates use for content
// (language keys, sprites and atlases, materials, templates, sounds, effects,
// windows), and the rules that each of them ships: each broken rule gives one
// message naming what is missing and where it is named.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace testsupport {

enum class NameKind {
  LangKey,       // a row of the game's language table (content/lang/LanguageConfig.json)
  FrameLangKey,  // a row of the framework's built-in texts (Config/GFLanguageConfig)
  TextKey,       // a row of either: a key the code keeps apart from the call that looks it up
  ImageKey,      // a row of the language image table
  Sprite,        // "atlas/sprite"
  Atlas,
  Material,      // a resource path, ".mat" implied
  Template,      // a resource path, ".prefab" implied
  File,          // a resource path as written (sounds, scenes)
  Sound,         // an AudioConfig id
  Effect,        // an EffectConfig id
  Window,        // a window class opened by name
};

const char* NameKindText(NameKind kind);

struct NamedRef {
  NameKind kind = NameKind::LangKey;
  std::string name;
  std::string where;  // "game/ui/main/GameUI.cpp:51", "GameItemConfig 1101 name", "UI/Main/HomeUI.prefab"
};

// What the content folder ships.
struct ShippedNames {
  // Key to the names of its empty columns.
  std::map<std::string, std::vector<std::string>> langRows;
  std::map<std::string, std::vector<std::string>> frameLangRows;
  std::set<std::string> imageKeys;
  std::set<std::string> atlases;
  std::set<std::string> sprites;  // "atlas/sprite"
  std::set<std::string> files;    // every file, its path below the content folder
  std::set<int64_t> sounds;
  std::set<int64_t> effects;
};
ShippedNames ReadShippedNames(const std::filesystem::path& contentDir);

// The whole-number constants a source text defines ("constexpr int32_t kSeatSound = 1010;").
std::map<std::string, int64_t> ConstantsInSource(const std::string& text);
// The names one C++ source text uses, in the forms the game's code writes them;
// `constants` resolves the sound and effect ids the calls give by name.
std::vector<NamedRef> NamesInSource(const std::string& where, const std::string& text,
                                    const std::map<std::string, int64_t>& constants);
// The names an object template or scene uses in its components.
std::vector<NamedRef> NamesInTemplate(const std::string& where, const nlohmann::json& tree);
// The names the configuration tables under `contentDir` hold in their cells.
std::vector<NamedRef> NamesInTables(const std::filesystem::path& contentDir);
// All of them: every source file under framework/, sdk/ and game/ of
// `sourceDir`, every template and scene and every table of its content/.
std::vector<NamedRef> NamesInRepository(const std::filesystem::path& sourceDir);

// The window classes that later work builds and that may be named before
// they exist: one class a line, "#" starts a comment.
std::set<std::string> ReadWindowExceptions(const std::filesystem::path& file);

// One message for each name that nothing ships (a window: that no registered
// class answers and the exceptions do not list), for each exception that a
// registered class answers or nothing names, and for each language row with
// an empty column.
std::vector<std::string> LintNames(const std::vector<NamedRef>& named, const ShippedNames& shipped,
                                   const std::function<bool(const std::string&)>& windowRegistered,
                                   const std::set<std::string>& windowExceptions);

}  // namespace testsupport
