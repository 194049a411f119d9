/*
 * Checks level data without running the game and returns a list of messages, empty when nothing
 * was found. LintLayout compares one layout file with its level row and the config tables, then
 * builds the solver's board from them to test car positions and the seat count. LintTemplates
 * looks for the prefabs that the tables and skins refer to and for the named parts inside them,
 * and LintWbjLevels reads the side mode's files directly. The checks run from basic to derived:
 * LintLayout returns early where a later step would rest on data already found wrong.
 */
#include "tests/support/LevelLint.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/play/board/PlayerControl.h"
#include "game/play/level/BoardPlan.h"
#include "game/play/level/LevelLayout.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "game/shell/config/ConfigMgr.h"

namespace testsupport {

using autoplay::BuildSolverBoard;
using autoplay::CarBox;
using autoplay::SolverBoard;
using autoplay::SolverCar;
using autoplay::SolverColourSequence;

namespace {

// kConveyorZ has one entry for each of these belts, so the two must change together.
constexpr int32_t kMaxConveyors = 2;
// The belts' depth on the board: a car reaching past this line stands before a belt.
constexpr float kBeltReach = 2.0f;
// Measured from the board's root; the area's rootZ is added where they are used.
const float kConveyorZ[] = {-8.67f, -1.52f};

// The four ground corners in order round the box: front right, front left, back left, back right.
struct Corners {
  float x[4], z[4];
};

// The box need not be centred on the car's position; centreForward moves it along the car's
// facing. A car at (0, 0) facing (0, 1) with centreForward 0.5, halfLength 2 and halfWidth 1 has
// its front right corner at (1, 2.5) and its back left one at (-1, -1.5).
Corners CornersOf(const SolverCar& c) {
  const float rx = c.fz, rz = -c.fx;  // right
  const float cx = c.x + c.fx * c.box.centreForward, cz = c.z + c.fz * c.box.centreForward;
  Corners k{};
  const float sl[4] = {1, 1, -1, -1}, sw[4] = {1, -1, -1, 1};
  for (int i = 0; i < 4; ++i) {
    k.x[i] = cx + c.fx * c.box.halfLength * sl[i] + rx * c.box.halfWidth * sw[i];
    k.z[i] = cz + c.fz * c.box.halfLength * sl[i] + rz * c.box.halfWidth * sw[i];
  }
  return k;
}

// Separating axes of two boxes on the ground.
bool Overlap(const SolverCar& a, const SolverCar& b) {
  const Corners ka = CornersOf(a), kb = CornersOf(b);
  // The forward and right directions of both boxes. For rectangles these four are enough: if no
  // gap shows along one of them, the boxes overlap.
  const float axes[4][2] = {{a.fx, a.fz}, {a.fz, -a.fx}, {b.fx, b.fz}, {b.fz, -b.fx}};
  for (const auto& ax : axes) {
    float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
      const float pa = ka.x[i] * ax[0] + ka.z[i] * ax[1], pb = kb.x[i] * ax[0] + kb.z[i] * ax[1];
      a0 = std::min(a0, pa), a1 = std::max(a1, pa), b0 = std::min(b0, pb), b1 = std::max(b1, pb);
    }
    // One gap settles it. Boxes that merely touch count as apart: ranges 0 to 2 and 2 to 4 do not
    // overlap.
    if (a1 <= b0 || b1 <= a0) return false;
  }
  return true;
}

// Degrees about the vertical axis: "right" gives 90, or -90 when inverse; the other direction
// gives 0, or 180 when inverse.
int YawOf(bool horizontal, bool inverse) { return horizontal ? (inverse ? -90 : 90) : (inverse ? 180 : 0); }

// Compares round the circle, with half a degree of tolerance: -90 equals 270, and 359.8 equals 0,
// as the difference of 359.8 is taken as 0.2.
bool SameAngle(float a, float b) {
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d) < 0.5f;
}

// Nothing means that the file can't be opened. A file that does not parse gives a null value
// instead, in which FindChild finds no child, so callers report its parts as absent and not the
// file.
std::optional<nlohmann::json> ReadTemplate(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  try {
    return nlohmann::json::parse(in);
  } catch (const std::exception&) {
    return nlohmann::json();
  }
}

// Searches depth first below the node and does not test the node itself. The pointer leads into
// the caller's document and is valid only while that document lives.
const nlohmann::json* FindChild(const nlohmann::json& node, const std::string& name) {
  if (!node.is_object() || !node.contains("children")) return nullptr;
  for (const auto& c : node["children"]) {
    if (c.value("name", "") == name) return &c;
    if (const nlohmann::json* deeper = FindChild(c, name)) return deeper;
  }
  return nullptr;
}

// A "position" of three values wins over a Transform component's localPosition; with neither,
// there is no result.
std::optional<std::array<float, 3>> LocalPosition(const nlohmann::json& node) {
  // The engine's templates give an object's local position as its "position".
  if (auto p = node.find("position"); p != node.end() && p->is_array() && p->size() == 3)
    return std::array<float, 3>{(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Transform" && c.contains("localPosition") && c["localPosition"].size() == 3)
      return std::array<float, 3>{c["localPosition"][0].get<float>(), c["localPosition"][1].get<float>(),
                                  c["localPosition"][2].get<float>()};
  return std::nullopt;
}

// The first file of that name anywhere under the folder.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& root, const std::string& name) {
  // The error code keeps a missing folder from throwing: the walk ends and the file counts as not
  // found.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().filename() == name) return it->path();
  return std::nullopt;
}

}  // namespace

// Takes the file through four stages: its records, the row's lists, the standing places, then the
// passengers against the seats. Within a stage it goes on after a finding, so one run shows as
// many as it can.
std::vector<std::string> LintLayout(const LayoutFile& file, const ConfigMgr& t,
                                    const std::map<std::string, CarBox>& boxes, BoardArea area) {
  std::vector<std::string> out;
  const std::string name = file.folder + " " + std::to_string(file.number);
  auto fail = [&](const std::string& what) { out.push_back(name + ": " + what); };

  const auto read = ReadLayoutB(file.text);
  if (!read.ok()) {
    fail(read.error);
    return out;
  }
  // Repeated ids are noted without ending the lint, while a text that can't be read or has no
  // records does end it.
  for (int32_t id : read.duplicateIds) fail("record id " + std::to_string(id) + " is used twice");
  if (read.records.empty()) {
    fail("no records");
    return out;
  }
  if (read.records.front().level_id != file.number)
    fail("first level_id " + std::to_string(read.records.front().level_id) + " is not the file number");
  auto row = FindRow(t.dicLevel, file.levelRow);
  if (!row) {
    fail("no LevelConfig row " + std::to_string(file.levelRow));
    return out;
  }

  int32_t ports = 0;
  for (const auto& r : read.records) {
    const std::string id = "record " + std::to_string(r.id);
    auto model = FindRow(t.dicSceneModel, r.model_id);
    if (!model) {
      fail(id + ": no SceneModelConfig row " + std::to_string(r.model_id));
      continue;
    }
    // Counted here for the comparison with the row's carCount below.
    if (model->model_tp == 1) ++ports;
    if (model->model_tp == 0 && !FindRow(t.dicColor, r.colorID))
      fail(id + ": colour " + std::to_string(r.colorID) + " is not in ColorConfig");
    // Cars and car ports have to face the way dir and inverse say: "right" with inverse 0 needs a
    // rot of 90 about y and 0 about x and z. A rot that does not parse is not compared.
    if (model->model_tp <= 1) {
      const auto rot = ParseLayoutRot(r.rot);
      const bool horizontal = r.dir == "right", inverse = r.inverse == 1;
      if (rot && (!SameAngle(rot->x, 0) || !SameAngle(rot->z, 0) ||
                  !SameAngle(rot->y, float(YawOf(horizontal, inverse)))))
        fail(id + ": rot \"" + r.rot + "\" does not face dir \"" + r.dir + "\" with inverse " +
             std::to_string(r.inverse));
    }
    if (model->model_tp == 0 && r.freezeUnlockCount < 0) fail(id + ": negative freezeUnlockCount");
  }
  // The stages below use the models and colours just looked up, so they run only when every record
  // passed.
  if (!out.empty()) return out;

  // The row's lists against the ports and belts of the file.
  const LevelConfig& lv = *row;
  if (ports != int32_t(lv.carCount.size()))
    fail(std::to_string(ports) + " car ports but carCount lists " + std::to_string(lv.carCount.size()));
  for (size_t p = 0; p < lv.carCount.size(); ++p) {
    // A negative count is taken as 0, and a list the row lacks has 0 entries, so a short table
    // gives a message and no read past its end. A carCount of 3 needs three colours and three
    // sizes at the same index.
    const size_t n = size_t(std::max(0, lv.carCount[p]));
    const size_t colours = p < lv.carColors.size() ? lv.carColors[p].datas.size() : 0;
    const size_t sizes = p < lv.carSizes.size() ? lv.carSizes[p].datas.size() : 0;
    if (colours != n || sizes != n)
      fail("car port " + std::to_string(p) + " lists " + std::to_string(colours) + " colours and " +
           std::to_string(sizes) + " sizes for carCount " + std::to_string(n));
  }
  // Reported here and returned before the standing places are tested, where kConveyorZ has a
  // position for two belts only.
  if (lv.ConveyorBeltCarCount.size() > size_t(kMaxConveyors)) fail("more than two conveyors");
  for (size_t n = 0; n < lv.ConveyorBeltCarCount.size(); ++n) {
    const size_t count = size_t(std::max(0, lv.ConveyorBeltCarCount[n]));
    const size_t colours = n < lv.ConveyorBelt_carColors.size() ? lv.ConveyorBelt_carColors[n].datas.size() : 0;
    const size_t sizes = n < lv.ConveyorBelt_carSizes.size() ? lv.ConveyorBelt_carSizes[n].datas.size() : 0;
    if (colours != count || sizes != count)
      fail("conveyor " + std::to_string(n) + " lists " + std::to_string(colours) + " colours and " +
           std::to_string(sizes) + " sizes for " + std::to_string(count) + " cars");
  }
  // Goes through every entry of the lists, so that each colour has its ColorConfig row and each
  // size leads to a model of the car type.
  auto checkList = [&](const IntLists& colours, const IntLists& sizes, const std::string& what) {
    for (const auto& l : colours)
      for (int32_t c : l.datas)
        if (!FindRow(t.dicColor, c)) fail(what + " colour " + std::to_string(c) + " is not in ColorConfig");
    for (const auto& l : sizes)
      for (int32_t s : l.datas) {
        auto m = CarModelOfSize(t.dicSceneModel, s);
        if (!m || m->model_tp != 0) fail(what + " size " + std::to_string(s) + " has no car model");
      }
  };
  checkList(lv.carColors, lv.carSizes, "car port");
  checkList(lv.ConveyorBelt_carColors, lv.ConveyorBelt_carSizes, "conveyor");
  if (!out.empty()) return out;

  const SolverBoard board = BuildSolverBoard(read.records, lv, t.dicSceneModel, boxes);
  if (!board.error.empty()) {
    fail(board.error);
    return out;
  }

  // Standing places: plain cars, and each port's cars where it pushes them.
  std::vector<size_t> placed;
  std::set<int> portsSeen;
  // Belt cars have no fixed place and are left out. A port stands for its first car in the board's
  // list; its later ones use the same exit and would be reported as overlapping it.
  for (size_t i = 0; i < board.cars.size(); ++i) {
    const SolverCar& c = board.cars[i];
    if (c.conveyor >= 0) continue;
    if (c.port >= 0 && !portsSeen.insert(c.port).second) continue;
    placed.push_back(i);
  }
  auto carName = [&](const SolverCar& c) {
    return c.port >= 0 ? "car port " + std::to_string(board.ports[size_t(c.port)].id) : "car " + std::to_string(c.id);
  };
  for (size_t i : placed) {
    const SolverCar& c = board.cars[i];
    const Corners k = CornersOf(c);
    // One corner outside is enough, and the break keeps it to one message a car.
    for (int n = 0; n < 4; ++n)
      if (k.x[n] < area.x0 || k.x[n] > area.x1 || k.z[n] < area.z0 || k.z[n] > area.z1) {
        fail(carName(c) + " reaches outside the board area");
        break;
      }
    for (int b = 0; b < board.conveyorCount; ++b) {
      // The car's farthest reach in z. With rootZ at 0, the limit is -10.67 for conveyor 0 and
      // -3.52 for conveyor 1, so a front at -3 stands before both.
      const float front = *std::max_element(k.z, k.z + 4);
      if (front > kConveyorZ[b] + area.rootZ - kBeltReach) fail(carName(c) + " stands before conveyor " + std::to_string(b));
    }
  }
  // Starting b after a tests each pair once and never a car with itself.
  for (size_t a = 0; a < placed.size(); ++a)
    for (size_t b = a + 1; b < placed.size(); ++b)
      if (Overlap(board.cars[placed[a]], board.cars[placed[b]]))
        fail(carName(board.cars[placed[a]]) + " overlaps " + carName(board.cars[placed[b]]));

  // The queue is made of the cars' seats: one passenger a seat, colour for colour.
  int32_t seats = 0;
  std::map<int32_t, int32_t> seatsOf, passengersOf;
  for (const SolverCar& c : board.cars) {
    seats += c.seats;
    seatsOf[c.colour] += c.seats;
  }
  // Both maps must hold the same colours with the same counts: two cars of colour 3 with 4 and 6
  // seats need exactly ten passengers of colour 3. Totals alone would miss a swap between colours.
  for (int32_t colour : SolverColourSequence(board, lv, 1)) ++passengersOf[colour];
  if (seatsOf != passengersOf) fail("the passengers do not match the seats colour for colour");
  if (seats == 0) fail("no seats");
  return out;
}

// Goes through the scene models, the car skins, the ice models and the environment skins in turn.
// A missing template is reported and the next one is tried, so one run covers them all.
std::vector<std::string> LintTemplates(const std::string& contentDir, const ConfigMgr& t) {
  std::vector<std::string> out;
  const std::filesystem::path root(contentDir), scene = root / "Prefabs/ScenePrefabs";
  for (const auto& [key, m] : t.dicSceneModel) {
    const char* folder = m->model_tp == 0 ? "Cars" : m->model_tp == 1 ? "CarPort" : "Scene";
    if (m->model_tp > 3) continue;
    const auto file = scene / folder / (m->model_name + ".prefab");
    const auto tpl = ReadTemplate(file);
    if (!tpl) {
      out.push_back("SceneModelConfig " + std::to_string(m->model_id) + ": no template " + folder + "/" +
                    m->model_name);
      continue;
    }
    // Barriers need a startPoint and an endPoint at different local positions; a point without a
    // readable position counts as missing.
    if (m->model_tp >= 2) {
      const nlohmann::json* a = FindChild(*tpl, "startPoint");
      const nlohmann::json* b = FindChild(*tpl, "endPoint");
      const auto pa = a ? LocalPosition(*a) : std::nullopt, pb = b ? LocalPosition(*b) : std::nullopt;
      if (!pa || !pb || *pa == *pb)
        out.push_back("SceneModelConfig " + std::to_string(m->model_id) + ": barrier without two distinct points");
    }
  }
  // Body models of every car skin and size, with a seat for each of the size's passengers.
  for (const auto& [key, skin] : t.dicSkinMall) {
    if (skin->skin_tp != 1) continue;
    // Every skin needs a body for sizes 1 to 5. A size absent from CarSizeDic still needs its
    // body, but its seats have nothing to be compared with.
    for (int32_t size = 1; size <= 5; ++size) {
      auto model = t.CarSizeDic.find(size);
      const std::string body = PlayerControl::CarModelName(skin->skin_id, size);
      const auto file = FindFile(root, body + ".prefab");
      if (!file) {
        out.push_back("car skin " + std::to_string(skin->skin_id) + ": no body model " + body);
        continue;
      }
      const auto tpl = ReadTemplate(*file);
      // Seats are the direct children of "Chairs". A body without that node, or one that does not
      // parse, counts as 0 seats and so differs from a size that carries passengers.
      const nlohmann::json* chairs = tpl ? FindChild(*tpl, "Chairs") : nullptr;
      const size_t n = chairs ? chairs->value("children", nlohmann::json::array()).size() : 0;
      if (model != t.CarSizeDic.end() && int32_t(n) != model->second->seatCount)
        out.push_back("car skin " + std::to_string(skin->skin_id) + ": " + body + " has " + std::to_string(n) +
                      " seats where size " + std::to_string(size) + " carries " +
                      std::to_string(model->second->seatCount));
    }
  }
  // A frozen car's ice model for every size, where the skins load it, with its lock and count.
  for (int32_t size = 1; size <= 5; ++size) {
    // These lie under ScenePrefabs directly in the content root, not under the
    // Prefabs/ScenePrefabs folder used for the other scene templates.
    const std::string ice = PlayerControl::IceModelName(size);
    const auto tpl = ReadTemplate(root / "ScenePrefabs/Cars" / (ice + ".prefab"));
    // The count is searched for below the lock, so one placed elsewhere in the model does not
    // pass.
    const nlohmann::json* lock = tpl ? FindChild(*tpl, "lock") : nullptr;
    if (!tpl) out.push_back("car size " + std::to_string(size) + ": no ice model ScenePrefabs/Cars/" + ice);
    else if (!lock || !FindChild(*lock, "freezeUnlockCount"))
      out.push_back("car size " + std::to_string(size) + ": " + ice + " has no lock with the count freezeUnlockCount");
  }
  // A single level with a double queue is enough to require the "_D" scene of every environment
  // skin, since a player may wear any skin there.
  bool doubleQueue = false;
  for (const auto& [key, row] : t.dicLevel) doubleQueue = doubleQueue || row->doubleQueue;
  for (const auto& [key, skin] : t.dicSkinMall) {
    if (skin->skin_tp != 2) continue;
    std::vector<std::string> names{skin->skinResName};
    if (doubleQueue) names.push_back(skin->skinResName + "_D");
    for (const std::string& n : names) {
      const auto tpl = ReadTemplate(scene / "Scene" / (n + ".prefab"));
      if (!tpl) out.push_back("environment skin " + std::to_string(skin->skin_id) + ": no scene " + n);
      else if (!FindChild(*tpl, "VipParking"))
        out.push_back("environment skin " + std::to_string(skin->skin_id) + ": " + n + " has no VipParking");
    }
  }
  return out;
}

// Works on the raw config files, without the loaded tables. WbjLevelCount decides which levels are
// checked, from 1 up to and including it.
std::vector<std::string> LintWbjLevels(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  // Parsing starts at the first brace, so bytes ahead of the JSON do no harm. A missing file, a
  // parse error or a missing "Datas" array all give no result, without an exception.
  auto read = [&](const fs::path& p) -> std::optional<nlohmann::json> {
    std::ifstream in(p);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t brace = text.find('{');
    auto j = nlohmann::json::parse(brace == std::string::npos ? std::string() : text.substr(brace), nullptr, false);
    if (j.is_discarded() || !j.contains("Datas") || !j["Datas"].is_array()) return std::nullopt;
    return j["Datas"];
  };
  const fs::path config = fs::path(contentDir) / "config";
  // The settings are one record, not a table.
  std::ifstream settingsFile(config / "SettingConfig.json");
  // A missing or broken file gives a value that is not an object, so the count becomes 0: that is
  // reported and the level loop does not run.
  const auto settings = nlohmann::json::parse(settingsFile, nullptr, false);
  const int count = settings.is_object() ? settings.value("WbjLevelCount", 0) : 0;
  if (count <= 0) out.push_back("SettingConfig: WbjLevelCount is not above 0");
  // Model id to model type. If the table can't be read this stays empty, and every layout row is
  // then reported for its unknown model.
  std::map<int, int> modelTypes;
  if (auto models = read(config / "WbjSceneModelConfig.json"))
    for (const auto& m : *models) modelTypes[m.value("model_id", 0)] = m.value("model_tp", -1);
  // Only levels whose row has a full camera position get in, so an incomplete row is reported like
  // an absent one.
  std::set<int> cameras;
  if (auto rows = read(config / "LevelCameraConfig.json"))
    for (const auto& r : *rows)
      if (r.contains("camera_pos") && r["camera_pos"].is_array() && r["camera_pos"].size() == 3)
        cameras.insert(r.value("levelID", 0));
  for (int level = 1; level <= count; ++level) {
    const std::string name = "side-mode level " + std::to_string(level) + ": ";
    if (!cameras.count(level)) out.push_back(name + "no LevelCameraConfig row with three camera_pos values");
    const auto rows = read(config / "LevelsWbjConfig/Config" / ("LevelGenerateRule" + std::to_string(level) + "Config.bytes"));
    if (!rows || rows->empty()) {
      out.push_back(name + "no readable layout rows");
      continue;
    }
    // The first row gives the grid size for the whole level. Without it the size is 0 and no cell
    // can lie on the grid.
    const int w = (*rows)[0].value("scene_excel_width", 0), h = (*rows)[0].value("scene_excel_height", 0);
    int cars = 0;
    for (const auto& r : *rows) {
      const std::string row = name + "row " + std::to_string(r.value("id", 0)) + ": ";
      auto type = modelTypes.find(r.value("model_id", 0));
      if (type == modelTypes.end()) {
        out.push_back(row + "model " + std::to_string(r.value("model_id", 0)) + " is not in WbjSceneModelConfig");
        continue;
      }
      // Counted before the cell is checked, so a car off the grid gives its own message and not
      // "no car" as well.
      if (type->second == 0) ++cars;
      // Rows of this type carry a route in npc_pos_list. It must parse to at least one entry, and
      // the row's own cell is not checked.
      if (type->second == 7) {
        const auto route = WbjGameSceneBuilder::ParseRoute(r.value("npc_pos_list", std::string()));
        if (!route || route->empty()) out.push_back(row + "the route does not read");
        continue;
      }
      // Cells count from 1: on an 8 x 10 grid, (8, 10) is the last one, while (0, 3) and (9, 1)
      // are off it.
      const auto pos = r.value("pos", std::vector<int>{});
      if (pos.size() != 2 || pos[0] < 1 || pos[0] > w || pos[1] < 1 || pos[1] > h)
        out.push_back(row + "the cell is off the " + std::to_string(w) + " x " + std::to_string(h) + " grid");
    }
    if (cars == 0) out.push_back(name + "no car");
  }
  return out;
}

}  // namespace testsupport
