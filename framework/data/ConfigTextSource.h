#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace GameFrame {

// Where table texts come from: the loaded configuration bundle, the package
// resource module or the built-in resources. Nothing when the source has no
// text asset of that name.
class IConfigTextSource {
 public:
  virtual ~IConfigTextSource() = default;
  virtual std::optional<std::string> LoadText(std::string_view name) = 0;
};

// Text assets as files of a folder: name + ".json", name + ".txt" or the bare name.
class DirectoryTextSource : public IConfigTextSource {
 public:
  explicit DirectoryTextSource(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::optional<std::string> LoadText(std::string_view name) override;

 private:
  std::filesystem::path dir_;
};

// One loaded asset of the web play mode; `text` is empty for an asset that is no text asset.
struct ConfigAsset {
  std::string name;
  std::optional<std::string> text;
};

}  // namespace GameFrame
