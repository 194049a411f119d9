#pragma once
#include <string>
#include <string_view>

namespace GameFrame {

// Where the system keeps its local files. Every path ends with "/"; shared
// folders exist from the first use, per-game and per-user ones from
// FindMineGamePath (or CreateUserFolder).
class GamePath {
 public:
  static GamePath& Instance();

  const std::string& RootPath() const { return rootPath_; }
  const std::string& LogPath() const { return logPath_; }
  const std::string& UserDataPath() const { return userDataPath_; }
  const std::string& AssetsDataPath() const { return assetsDataPath_; }
  const std::string& MineGameDataBasePath() const { return mineGameDataBasePath_; }
  // The per-user folder; the per-game folder while no user id is known.
  const std::string& MineGameDataPath() const { return mineGameDataPath_; }
  const std::string& MineGameAssetsPath() const { return mineGameAssetsPath_; }
  const std::string& MineGameAssetsDataPath() const { return mineGameAssetsDataPath_; }

  // Recomputes the per-game and per-user paths without touching the disk.
  void ReshMineGameDataPath();
  // Recomputes and creates the per-game, per-user and game asset folders.
  void FindMineGamePath();
  void CreateUserFolder(const std::string& userId);
  // A game name or user id becomes a folder only when it is one plain name:
  // not empty, not "." or "..", no slash, backslash or control character.
  static bool IsSafeFolderName(std::string_view name);
  // The longest name, in bytes, that IsSafeFolderName accepts.
  static constexpr size_t kMaxFolderName = 200;

  // Test seam: the next Instance() computes everything again.
  static void ResetForTests();

 private:
  GamePath() = default;
  static GamePath& Storage();
  void BuildPaths();
  void BuildMineGameAssetPaths();

  bool initialised_ = false;
  std::string rootPath_, logPath_, userDataPath_, assetsDataPath_;
  std::string mineGameDataBasePath_, mineGameDataPath_, mineGameAssetsPath_, mineGameAssetsDataPath_;
};

}  // namespace GameFrame
