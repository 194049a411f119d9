#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace GameFrame::tablejson {

// A lean JSON reader for configuration tables. Tables are large, flat and
// read once at start-up; the general object mapper spends most of its time
// building maps of every row, so rows are read from a flat node list whose
// texts point into the table text instead. Row classes declared with
// CONFIG_FIELDS use it; other row classes go through nlohmann-json.

enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

struct Node {
  Kind kind = Kind::Null;
  bool boolean = false;
  bool integral = false;   // a number literal without fraction or exponent
  std::string_view text;   // String: the unescaped text; Number: the literal
  std::string_view key;    // the member name when the node sits in an object
  uint32_t firstChild = 0; // 0: none (node 0 is always the root)
  uint32_t nextSibling = 0;
  uint32_t count = 0;      // children of an array or object
};

class Document;

// A node of a parsed document; cheap to copy.
class NodeRef {
 public:
  NodeRef(const Document* doc, uint32_t index) : doc_(doc), index_(index) {}
  const Node& node() const;
  Kind kind() const { return node().kind; }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_boolean() const { return kind() == Kind::Bool; }
  size_t size() const { return node().count; }

  // The member of that name (the first one), or nothing.
  bool find(std::string_view name, NodeRef& out) const;

  class Iterator {
   public:
    Iterator(const Document* d, uint32_t i) : doc_(d), i_(i) {}
    NodeRef operator*() const { return {doc_, i_}; }
    Iterator& operator++();
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const Document* doc_;
    uint32_t i_;
  };
  // The children of an array or object, in order.
  Iterator begin() const { return {doc_, node().firstChild}; }
  Iterator end() const { return {doc_, 0}; }

  const Document* document() const { return doc_; }
  uint32_t index() const { return index_; }

  // The same value as an nlohmann-json tree, for cells of other types.
  nlohmann::json ToJson() const;

 private:
  const Document* doc_;
  uint32_t index_;
};

// A parsed table text. Texts of the nodes point into `text`, which must
// outlive the document, or into the document's own storage for escaped texts.
class Document {
 public:
  // Throws GameFrameException with the offset for a text that is not one JSON value.
  explicit Document(std::string_view text);
  NodeRef Root() const { return {this, 0}; }
  const Node& At(uint32_t i) const { return nodes_[i]; }

 private:
  friend class Parser;
  std::vector<Node> nodes_;
  std::deque<std::string> unescaped_;
};

// Member lookups over one row object, tried first right after the previous
// match: rows usually list their keys in the order of the class's fields.
class RowCursor {
 public:
  explicit RowCursor(const NodeRef& row) : row_(row) {}
  bool find(std::string_view name, NodeRef& out);
  const NodeRef& row() const { return row_; }

 private:
  NodeRef row_;
  uint32_t next_ = 0;  // the member after the last match; 0 before the first
};

inline const Node& NodeRef::node() const { return doc_->At(index_); }
inline NodeRef::Iterator& NodeRef::Iterator::operator++() {
  i_ = doc_->At(i_).nextSibling;
  return *this;
}

}  // namespace GameFrame::tablejson
