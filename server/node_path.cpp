/*
 * Builds node addresses one checked key at a time. Descendant splits a text at its slashes and
 * hands each piece to Child, the one place where limits and characters are checked, so a path made
 * from text obeys the same rules as one made key by key.
 */
#include "server/node_path.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "server/refusal.h"

namespace backend {
namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kMaxPathBytes = 768;

bool IsForbidden(unsigned char c) {
  return c < ' ' || c == 0x7F || std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos;
}

// A key that JSON cannot carry would make its parent unreadable for good.
bool IsUtf8(std::string_view key) {
  if (std::ranges::all_of(key, [](unsigned char c) { return c < 0x80; })) return true;
  try {
    // dump() throws a type_error on text that is not valid UTF-8.
    return !nlohmann::json(key).dump().empty();
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

NodePath NodePath::Child(std::string_view key) const {
  if (depth == kMaxDepth) throw Refusal(kBadRequest, "nested too deeply");
  if (text.size() + key.size() > kMaxPathBytes) throw Refusal(kBadRequest, "the path is too long");
  if (key.empty() || std::ranges::any_of(key, IsForbidden) || !IsUtf8(key))
    throw Refusal(kBadRequest, "a key must be UTF-8 text, not empty, without control characters or . $ # [ ] /");
  NodePath child = *this;
  child.text.append(key).push_back('/');
  ++child.depth;
  return child;
}

NodePath NodePath::Descendant(std::string_view keys) const {
  if (keys.starts_with('/')) keys.remove_prefix(1);
  NodePath path = *this;
  // "/a/b/" gives the keys a and b, while "a//b" reaches Child with an empty key and is refused.
  while (!keys.empty()) {
    const size_t slash = keys.find('/');
    path = path.Child(keys.substr(0, slash));
    keys.remove_prefix(slash == std::string_view::npos ? keys.size() : slash + 1);
  }
  return path;
}

}  // namespace backend
