#pragma once
// A model of a level's board, queue and spots, and a search over the orders
// in which its cars can be tapped: which car's way out is clear, which spot it
// takes, who boards it, and whether the board can be emptied.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/shell/config/ConfigMgr.h"

namespace autoplay {

// A car's box on the ground: half its length along its forward direction,
// half its width, and the box centre's offset along forward.
struct CarBox {
  float halfLength = 0;
  float halfWidth = 0;
  float centreForward = 0;
};

// The box of each car model, by model name. The car templates under
// `contentDir` ("Prefabs/ScenePrefabs/Cars/<name>.prefab") give it; a model
// without a template takes the box of its size below.
std::map<std::string, CarBox> CarBoxesFromTemplates(const std::string& contentDir,
                                                    const ConfigTable<SceneModelConfig>& sceneModels);
CarBox DefaultCarBox(int32_t carSize);

struct SolverCar {
  int32_t id = 0;  // the game's car id
  int32_t colour = 0;
  int32_t seats = 0;
  int32_t layer = 0;
  int32_t freeze = 0;
  float x = 0, z = 0;    // position on the ground
  float fx = 0, fz = 1;  // forward direction
  CarBox box;
  int port = -1;      // index of the car port whose stack holds it
  int conveyor = -1;  // index of the conveyor it rides
};

struct SolverPort {
  int32_t id = 0;
  float x = 0, z = 0, fx = 0, fz = 1;
  std::vector<int> stack;  // car indices, first out first
};

// What the search plays on, built from a layout and the level's rows.
struct SolverBoard {
  int32_t levelId = 0;
  std::vector<SolverCar> cars;  // in the order the builder makes them
  std::vector<SolverPort> ports;
  int conveyorCount = 0;
  // Car indices sorted by layer as the queue reads them (stable).
  std::vector<int> queueOrder;
  std::string error;  // set when the board cannot be built
};

SolverBoard BuildSolverBoard(const std::vector<LevelGenerateRuleBConfig>& records, const LevelConfig& row,
                             const ConfigTable<SceneModelConfig>& sceneModels,
                             const std::map<std::string, CarBox>& boxes);

// The passenger colours the game makes for the board under a random seed.
std::vector<int32_t> SolverColourSequence(const SolverBoard& board, const LevelConfig& row, uint32_t seed);

enum class SpotUse { Vip, Usable, Locked };
struct SolverSpot {
  int32_t id = 0;
  SpotUse use = SpotUse::Usable;
};
// The spots of a player at `level`: open ones and reached level-pass ones are
// usable; ad spots stay locked; the VIP spot is never taken by a tap.
std::vector<SolverSpot> SpotsAtLevel(const ConfigTable<ParkingCarConfig>& parking, int32_t level);

struct SolverInput {
  const SolverBoard* board = nullptr;
  std::vector<SolverSpot> spots;
  bool doubleQueue = false;
  std::vector<int32_t> colours;
  size_t stateCap = 1000000;
  // Car ids the first tap may not take: a running game holds them back for now.
  std::vector<int32_t> heldBack;
};

struct SolverTap {
  int32_t carId = 0;
  int32_t spotId = 0;
  int32_t carsLeft = 0;
  int32_t passengersLeft = 0;
};

enum class SolverVerdict { Win, NoWin, Capped };

struct SolverResult {
  SolverVerdict verdict = SolverVerdict::NoWin;
  std::vector<SolverTap> taps;     // the winning order
  std::vector<SolverTap> deepest;  // the longest order explored, when there is no win
  size_t statesExplored = 0;
  // One JSON object: level, variant, queue, seed and the outcome.
  std::string ToJson(int32_t level, int32_t variant, bool doubleQueue, uint32_t seed) const;
};

// The settled model, for comparing with a running game.
struct SolverState {
  std::vector<uint8_t> where;  // per car: 0 hidden in a port or on a belt queue, 1 standing, 2 tapped
  std::vector<int> spotCar;    // per spot: car index or -1
  std::vector<int32_t> spotSeats;
  std::vector<int32_t> spotArrival;
  std::vector<int> portNext;  // per port: place of its next car
  int32_t queueHead[2] = {0, 1};
  int32_t taps = 0;
};

// From the start of the level, or from a settled state met in a running game.
SolverResult SolveLevel(const SolverInput& input, const SolverState* from = nullptr);

// Plays without a plan: each tap takes a car of a colour a queue head asks
// for when one can go, else the car whose colour the queue asks for soonest.
// Reports whether that wins and the taps it made.
struct GreedyResult {
  bool won = false;
  int32_t taps = 0;
};
GreedyResult PlayGreedy(const SolverInput& input);

// The share of orders that win when every tap takes one of the cars that can
// go at random, over `playouts` plays from a fixed seed.
float RandomWinShare(const SolverInput& input, int playouts, uint32_t seed);

// The model step by step: the start (ports push), whether a car may be
// tapped, and a tap followed by everything that follows from it.
class SolverModel {
 public:
  explicit SolverModel(const SolverInput& input);
  SolverState Start() const;
  bool Tappable(const SolverState& s, int car) const;
  // Returns the spot index taken.
  int Tap(SolverState& s, int car) const;
  bool Won(const SolverState& s) const;
  int32_t CarsLeft(const SolverState& s) const;
  int32_t PassengersLeft(const SolverState& s) const;
  // The colour at each queue head, 0 when that queue is empty.
  std::vector<int32_t> HeadColours(const SolverState& s) const;
  std::string Key(const SolverState& s) const;
  bool WayOutClear(const SolverState& s, int car) const;

 private:
  void PushPorts(SolverState& s) const;
  void Board(SolverState& s) const;
  bool BoardOne(SolverState& s, int queue) const;
  int FreeSpot(const SolverState& s) const;
  bool MouthClear(const SolverState& s, int port) const;
  const SolverInput& in_;
  const SolverBoard& b_;
};

}  // namespace autoplay
