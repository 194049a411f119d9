#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace GameFrame {

// Base of every entry that is picked by weight. Weights are meant to be 0 or more.
class RandomObject {
 public:
  virtual ~RandomObject() = default;
  int32_t Weight() const { return weight_; }
  void SetWeight(int32_t w) { weight_ = w; }

 private:
  int32_t weight_ = 0;
};

namespace detail {
// Raw, unique and shared pointers: picks hand the entry itself back.
template <class E>
constexpr bool IsPointerLike = std::is_pointer_v<E> || requires(const E& e) {
  e.get();
  *e;
};
// What a single pick hands back for an entry type: a copy of a copyable
// pointer, the raw pointer of a unique one, the address of a value.
template <class E>
struct PickResult {
  using type = const E*;
};
template <class E>
  requires IsPointerLike<E> && std::is_copy_constructible_v<E>
struct PickResult<E> {
  using type = E;
};
template <class E>
  requires IsPointerLike<E> && (!std::is_copy_constructible_v<E>)
struct PickResult<E> {
  using type = decltype(std::declval<const E&>().get());
};
}  // namespace detail

// Where RandomHelper draws from. Both draws are uniform whole numbers.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // In [min, max], both ends included; min <= max.
  virtual int Next(int min, int max) = 0;
  // In [0, bound); bound > 0.
  virtual int64_t Below(int64_t bound) = 0;
};

// The default source: a generator seeded once from the platform's secure
// random source; tests reseed it (RandomHelper::Seed).
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(uint32_t seed) : engine_(seed) {}
  int Next(int min, int max) override { return std::uniform_int_distribution<int>(min, max)(engine_); }
  int64_t Below(int64_t bound) override { return std::uniform_int_distribution<int64_t>(0, bound - 1)(engine_); }
  void Seed(uint32_t seed) { engine_.seed(seed); }
  std::mt19937& Generator() { return engine_; }

 private:
  std::mt19937 engine_;
};

// A test double that hands out the draws it was told, in order ("the next
// draws are 2, 3"): each draw is the next value, whatever the range asked
// for, and a value outside that range throws std::out_of_range (the script
// does not fit the code). Once the script is used up, draws come from a
// generator of fixed seed, and Overdrawn() counts them.
class ScriptedRandomSource final : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<int64_t> draws = {}, uint32_t fallbackSeed = 0)
      : fallback_(fallbackSeed) {
    Then(std::move(draws));
  }
  // Appends draws to the script.
  void Then(std::vector<int64_t> draws) { script_.insert(script_.end(), draws.begin(), draws.end()); }
  int Next(int min, int max) override;
  int64_t Below(int64_t bound) override;
  size_t Remaining() const { return script_.size() - next_; }
  size_t Overdrawn() const { return overdrawn_; }

 private:
  std::optional<int64_t> Take(int64_t min, int64_t max);
  std::vector<int64_t> script_;
  size_t next_ = 0;
  size_t overdrawn_ = 0;
  SeededRandomSource fallback_;
};

// The framework's one source of game randomness. It draws from the installed
// source, by default the seeded one. Main thread only.
class RandomHelper {
 public:
  using Engine = std::mt19937;

  // The seeded source's generator (also while another source is installed).
  static Engine& Generator();
  // Restarts the seeded source from a known seed.
  static void Seed(uint32_t seed);
  // Installs `source` (not owned; must outlive its use) or, with null, the
  // seeded source again. Returns the source installed before (null: the seeded one).
  static RandomSource* Install(RandomSource* source);
  static RandomSource& Source();

  // Uniform in [min, max], both ends included; min <= max.
  static int Random(int min, int max);

  // A uniform entry of a non-empty list.
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    return list[static_cast<size_t>(Random(0, static_cast<int>(list.size()) - 1))];
  }

  // One entry chosen by weight. For a list of pointers the entry itself, for a
  // list of values a pointer into the list; empty (with the error line) when
  // the list is empty. Every weight 0: the first entry.
  template <class E>
  static typename detail::PickResult<E>::type GetRandomWeight(const std::vector<E>& list) {
    if (list.empty()) {
      LogEmptyWeightList();
      return {};
    }
    // 64-bit sum: a few large weights would overflow 32 bits.
    int64_t total = 0;
    for (const E& e : list) total += WeightOf(e);
    const int64_t r = total > 0 ? Below(total) : 0;
    int64_t running = 0;
    for (const E& e : list) {
      running += WeightOf(e);
      if (r < running) return Result(e);
    }
    return Result(list.front());
  }

  // `count` distinct entries chosen by weight, highest score first; empty when
  // `count` is not in [1, list size]. Asking for every entry gives the list in
  // its own order.
  template <class E>
  static std::optional<std::vector<E>> GetRandomWeight(const std::vector<E>& list, int count) {
    if (count <= 0 || static_cast<size_t>(count) > list.size()) return std::nullopt;
    if (static_cast<size_t>(count) == list.size()) return list;
    int64_t max = 0;
    for (const E& e : list) max += int64_t(WeightOf(e)) + 1;
    std::vector<std::pair<size_t, int64_t>> scored;
    scored.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) scored.emplace_back(i, int64_t(WeightOf(list[i])) + Below(max) + 1);
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<E> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(list[scored[static_cast<size_t>(i)].first]);
    return out;
  }

  // Up to `num` distinct entries drawn uniformly, in the order drawn. With
  // `copy` false the draw works on the caller's list, whose drawn slots are
  // overwritten by later entries.
  template <class T>
  static std::vector<T> RandomGetNum(std::vector<T>& list, int num, bool copy) {
    std::vector<T> scratch;
    if (copy) scratch = list;
    std::vector<T>& work = copy ? scratch : list;
    std::vector<T> result;
    const int n = static_cast<int>(work.size());
    const int times = std::min(num, n);
    int last = n - 1;
    for (int i = 0; i < times; ++i) {
      const int k = Random(0, last);
      result.push_back(work[static_cast<size_t>(k)]);
      work[static_cast<size_t>(k)] = work[static_cast<size_t>(last)];
      --last;
    }
    return result;
  }

 private:
  template <class E>
  static int32_t WeightOf(const E& e) {
    if constexpr (detail::IsPointerLike<E>)
      return e ? e->Weight() : 0;
    else
      return e.Weight();
  }
  template <class E>
  static typename detail::PickResult<E>::type Result(const E& e) {
    if constexpr (!detail::IsPointerLike<E>)
      return &e;
    else if constexpr (std::is_copy_constructible_v<E>)
      return e;
    else
      return e.get();
  }
  // Uniform in [0, bound), bound > 0.
  static int64_t Below(int64_t bound);
  static void LogEmptyWeightList();
};

// Installs a source for the life of the scope, then restores the previous one.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource& source) : previous_(RandomHelper::Install(&source)) {}
  ~ScopedRandomSource() { RandomHelper::Install(previous_); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  RandomSource* previous_;
};

}  // namespace GameFrame
