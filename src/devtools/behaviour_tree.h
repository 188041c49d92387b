// A minimal behaviour tree: tasks that succeed or fail, and the two ways of combining them.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

class Node {
 public:
  virtual ~Node() = default;
  virtual bool Run() = 0;
};

class ActionTask : public Node {};

class TestTask : public ActionTask {
 public:
  bool Run() override { return true; }
};

class CompositeTask : public Node {
 public:
  void AddChild(std::unique_ptr<Node> node) { m_ChildList.push_back(std::move(node)); }
  std::vector<std::unique_ptr<Node>>& GetChild() { return m_ChildList; }

 private:
  std::vector<std::unique_ptr<Node>> m_ChildList;
};

// Runs its children in turn until one succeeds.
class SelectorTask : public CompositeTask {
 public:
  bool Run() override { return std::ranges::any_of(GetChild(), &Node::Run); }
};

// Runs its children in turn until one fails.
class SequenceTask : public CompositeTask {
 public:
  bool Run() override { return std::ranges::all_of(GetChild(), &Node::Run); }
};
