#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace engine {

// The storage under a listener list (engine::Event, the framework's message
// bus). A walk calls the entries present when it began; an entry removed
// during a walk is not reached by it or by any walk still running, and one
// added joins from the next walk on (a nested walk is a next walk).
//
// Nothing is copied per walk: removal during a walk only marks the entry,
// and the marks are swept when the outermost walk ends. Entries live in a
// deque so that an add during a walk moves no entry, least of all the one
// running. If the list itself is destroyed during a walk, its entries are
// handed to the outermost walk, which frees them once every handler has
// returned; the walks stop at once.
//
// The deque is made at the first add: an empty std::deque allocates, and most
// lists (one per UI rectangle's events) never hold an entry.
//
// Rejected: a snapshot per walk (an allocation per call, and a removed
// listener of a freed object would still be called).
template <typename Entry>
class ListenerList {
 public:
  ListenerList() = default;
  ListenerList(const ListenerList& other) { CopyLive(other); }
  ListenerList& operator=(const ListenerList& other) {
    if (this != &other) {
      Clear();
      CopyLive(other);
    }
    return *this;
  }
  ListenerList(ListenerList&& other) noexcept { Take(other); }
  ListenerList& operator=(ListenerList&& other) noexcept {
    if (this != &other) {
      Clear();
      Take(other);
    }
    return *this;
  }
  ~ListenerList() {
    if (!walks_) return;
    Walk* outermost = walks_;
    for (Walk* w = walks_; w; w = w->outer) {
      w->listGone = true;
      outermost = w;
    }
    outermost->orphan = std::move(slots_);
  }

  void Add(Entry e) {
    if (!slots_) slots_ = std::make_unique<std::deque<Slot>>();
    slots_->push_back(Slot{std::move(e), false});
    ++live_;
  }

  // Remove the first (last) live entry that `match` accepts; true when one went.
  template <typename Pred>
  bool RemoveFirst(Pred&& match) {
    if (!slots_) return false;
    for (size_t i = 0; i < slots_->size(); ++i)
      if (!(*slots_)[i].removed && match((*slots_)[i].entry)) return RemoveAt(i);
    return false;
  }
  template <typename Pred>
  bool RemoveLast(Pred&& match) {
    if (!slots_) return false;
    for (size_t i = slots_->size(); i-- > 0;)
      if (!(*slots_)[i].removed && match((*slots_)[i].entry)) return RemoveAt(i);
    return false;
  }

  void Clear() {
    if (!slots_) return;
    if (!walks_) {
      slots_->clear();
    } else {
      for (auto& s : *slots_) s.removed = true;
      swept_ = false;
    }
    live_ = 0;
  }

  size_t Count() const { return live_; }
  bool Empty() const { return live_ == 0; }

  // Calls `f(entry)` for each live entry, in the order added. `f` may add,
  // remove, clear, walk again or destroy the list. An exception from `f`
  // ends the walk and leaves the list sound.
  template <typename F>
  void ForEach(F&& f) const {
    if (live_ == 0) return;
    Walk walk;
    walk.outer = walks_;
    walks_ = &walk;
    Leave leave{this, &walk};
    // Held here: the list may be destroyed during the walk, its entries moving to the outermost walk.
    const std::deque<Slot>& slots = *slots_;
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
      const Slot& s = slots[i];
      if (s.removed) continue;
      f(s.entry);
      if (walk.listGone) return;
    }
  }

 private:
  struct Slot {
    Entry entry;
    bool removed;
  };
  struct Walk {
    Walk* outer = nullptr;
    bool listGone = false;
    // The entries of a list destroyed during this walk.
    std::unique_ptr<std::deque<Slot>> orphan;
  };
  struct Leave {
    const ListenerList* list;
    Walk* walk;
    ~Leave() {
      if (walk->listGone) return;
      list->walks_ = walk->outer;
      if (!list->walks_ && !list->swept_) list->Sweep();
    }
  };

  bool RemoveAt(size_t i) {
    --live_;
    if (walks_) {
      (*slots_)[i].removed = true;
      swept_ = false;
    } else {
      slots_->erase(slots_->begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }
  void Sweep() const {
    swept_ = true;
    if (slots_) std::erase_if(*slots_, [](const Slot& s) { return s.removed; });
  }
  void CopyLive(const ListenerList& other) {
    if (!other.slots_) return;
    for (const auto& s : *other.slots_)
      if (!s.removed) Add(s.entry);
  }
  void Take(ListenerList& other) {
    if (other.walks_) {  // its entries are in use: copy them
      CopyLive(other);
      other.Clear();
      return;
    }
    if (!other.slots_) return;
    if (!walks_ && (!slots_ || slots_->empty())) {
      slots_ = std::move(other.slots_);
      live_ = other.live_;
    } else {  // a walk of this list holds its deque
      for (auto& s : *other.slots_) Add(std::move(s.entry));
      other.slots_->clear();
    }
    other.live_ = 0;
  }

  // Live and (during walks) removed entries; none before the first add.
  mutable std::unique_ptr<std::deque<Slot>> slots_;
  mutable Walk* walks_ = nullptr;  // the innermost walk running, or null
  mutable bool swept_ = true;      // no removed entry is left in slots_
  size_t live_ = 0;
};

}  // namespace engine
