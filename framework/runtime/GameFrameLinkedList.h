#pragma once
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "framework/boot/GameFrameException.h"

namespace GameFrame {

template <class T>
class GameFrameLinkedList;

// One node of a GameFrameLinkedList; owned by its list for the list's life.
template <class T>
class GameFrameLinkedListNode {
 public:
  T Value{};
  GameFrameLinkedListNode* Next() const { return next_; }
  GameFrameLinkedListNode* Previous() const { return prev_; }
  // The list the node is linked into; null while it waits in the node cache.
  GameFrameLinkedList<T>* List() const { return list_; }

 private:
  friend class GameFrameLinkedList<T>;
  GameFrameLinkedListNode* next_ = nullptr;
  GameFrameLinkedListNode* prev_ = nullptr;
  GameFrameLinkedList<T>* list_ = nullptr;
};

// A doubly linked list that keeps the nodes it removes and reuses them for
// later insertions, so code that adds and removes every frame stops
// allocating once the list has been as long as it will get. The node cache
// never shrinks. Not thread-safe.
template <class T>
class GameFrameLinkedList {
 public:
  using Node = GameFrameLinkedListNode<T>;

  GameFrameLinkedList() = default;
  GameFrameLinkedList(const GameFrameLinkedList&) = delete;
  GameFrameLinkedList& operator=(const GameFrameLinkedList&) = delete;

  size_t Count() const { return count_; }
  Node* First() const { return first_; }
  Node* Last() const { return last_; }
  bool IsReadOnly() const { return false; }
  bool IsSynchronized() const { return false; }
  std::recursive_mutex& SyncRoot() { return syncRoot_; }
  // Nodes waiting for reuse.
  size_t CachedNodeCount() const { return cache_.size(); }

  Node* AddFirst(const T& value) {
    Node* n = TakeNode(value);
    LinkBefore(n, first_);
    return n;
  }
  Node* AddLast(const T& value) {
    Node* n = TakeNode(value);
    LinkBefore(n, nullptr);
    return n;
  }
  Node* Add(const T& value) { return AddLast(value); }
  // `node` must belong to this list.
  Node* AddAfter(Node* node, const T& value) {
    CheckOwned(node);
    Node* n = TakeNode(value);
    LinkBefore(n, node->next_);
    return n;
  }

  // `node` must belong to this list.
  void Remove(Node* node) {
    CheckOwned(node);
    Unlink(node);
    GiveBack(node);
  }
  bool Remove(const T& value) {
    for (Node* n = first_; n; n = n->next_)
      if (n->Value == value) {
        Remove(n);
        return true;
      }
    return false;
  }
  void RemoveFirst() {
    if (!first_) throw GameFrameException("First is invalid.");
    Remove(first_);
  }
  void Clear() {
    Node* n = first_;
    while (n) {
      Node* next = n->next_;
      n->next_ = n->prev_ = nullptr;
      GiveBack(n);
      n = next;
    }
    first_ = last_ = nullptr;
    count_ = 0;
    ++version_;
  }

  bool Contains(const T& value) const {
    for (Node* n = first_; n; n = n->next_)
      if (n->Value == value) return true;
    return false;
  }
  // Copies the values in list order into `array` from `index` on.
  void CopyTo(std::span<T> array, size_t index) const {
    if (index > array.size() || array.size() - index < count_)
      throw GameFrameException("Destination array is not long enough.");
    for (Node* n = first_; n; n = n->next_) array[index++] = n->Value;
  }

  // Forward walk over the values. Changing the list during a walk throws on
  // the next step, as the container it stands in for does.
  class Enumerator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Enumerator() = default;
    T& operator*() const { return node_->Value; }
    T* operator->() const { return &node_->Value; }
    Enumerator& operator++() {
      if (list_ && list_->version_ != version_)
        throw GameFrameException("Collection was modified; enumeration operation may not execute.");
      node_ = node_->next_;
      return *this;
    }
    Enumerator operator++(int) {
      Enumerator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Enumerator& o) const { return node_ == o.node_; }

   private:
    friend class GameFrameLinkedList;
    Enumerator(const GameFrameLinkedList* list, Node* node) : list_(list), node_(node), version_(list->version_) {}
    const GameFrameLinkedList* list_ = nullptr;
    Node* node_ = nullptr;
    uint64_t version_ = 0;
  };
  Enumerator begin() const { return Enumerator(this, first_); }
  Enumerator end() const { return Enumerator(this, nullptr); }
  Enumerator GetEnumerator() const { return begin(); }

 private:
  Node* TakeNode(const T& value) {
    Node* n;
    if (!cache_.empty()) {
      n = cache_.front();
      cache_.pop_front();
    } else {
      storage_.push_back(std::make_unique<Node>());
      n = storage_.back().get();
    }
    n->Value = value;
    return n;
  }
  void GiveBack(Node* n) {
    n->Value = T{};
    n->list_ = nullptr;
    cache_.push_back(n);
  }
  void CheckOwned(const Node* node) const {
    if (!node || node->list_ != this) throw GameFrameException("Node is invalid.");
  }
  void LinkBefore(Node* n, Node* before) {
    n->list_ = this;
    n->next_ = before;
    n->prev_ = before ? before->prev_ : last_;
    if (n->prev_) n->prev_->next_ = n; else first_ = n;
    if (before) before->prev_ = n; else last_ = n;
    ++count_;
    ++version_;
  }
  void Unlink(Node* n) {
    if (n->prev_) n->prev_->next_ = n->next_; else first_ = n->next_;
    if (n->next_) n->next_->prev_ = n->prev_; else last_ = n->prev_;
    n->next_ = n->prev_ = nullptr;
    --count_;
    ++version_;
  }

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  size_t count_ = 0;
  uint64_t version_ = 0;
  std::deque<Node*> cache_;                   // oldest first
  std::vector<std::unique_ptr<Node>> storage_;  // every node ever made
  std::recursive_mutex syncRoot_;
};

}  // namespace GameFrame
