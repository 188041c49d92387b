// The address of a node of the JSON database. Every NodePath is valid: making a bad one throws a Refusal.
#pragma once

#include <string>
#include <string_view>

namespace backend {

class NodePath {
 public:
  NodePath() = default;  // the root
  // Keys joined by "/"; one leading and one trailing "/" are dropped.
  explicit NodePath(std::string_view keys) : NodePath(NodePath().Descendant(keys)) {}

  NodePath Child(std::string_view key) const;
  NodePath Descendant(std::string_view keys) const;

  // Every key followed by "/" ("" for the root), so that the texts of a node's descendants are exactly those that
  // start with its own, and sort next to it.
  const std::string& Text() const { return text; }
  int Depth() const { return depth; }
  // True for the node itself too.
  bool Contains(const NodePath& other) const { return other.text.starts_with(text); }

 private:
  std::string text;
  int depth = 0;
};

}  // namespace backend
