// The content packer: turns content/ into the bundle files, "ABFiles.txt"
// and the dependency manifest that the older resource mode reads.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/resources/ContentPacker.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: carpark_packer --content DIR --out DIR [--game NAME] [--platform NAME]\n"
               "                      [--encrypt [--seed-env VAR]] [--release-ab] [--version N] [--label TEXT]\n"
               "                      [--asset-pack]\n");
}

}  // namespace

int main(int argc, char** argv) {
  GameFrame::PackOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--content") o.contentDir = value();
    else if (a == "--out") o.outDir = value();
    else if (a == "--game") o.gameName = value();
    else if (a == "--platform") o.platform = value();
    else if (a == "--encrypt") o.encrypt = true;
    // The key comes from the environment so that it stays out of command lines and build logs.
    else if (a == "--seed-env") {
      const char* seed = std::getenv(value().c_str());
      o.seed = seed ? seed : "";
    } else if (a == "--release-ab") o.releaseAB = true;
    else if (a == "--version") o.version = std::atoi(value().c_str());
    else if (a == "--label") o.versionLabel = value();
    else if (a == "--asset-pack") o.assetPack = true;
    else {
      Usage();
      return 2;
    }
  }
  if (o.contentDir.empty() || o.outDir.empty()) {
    Usage();
    return 2;
  }
  auto r = GameFrame::PackContent(o);
  if (!r.ok) {
    std::fprintf(stderr, "carpark_packer: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("carpark_packer: %zu bundles in %s\n", r.bundles.size(), r.gameDir.c_str());
  return 0;
}
