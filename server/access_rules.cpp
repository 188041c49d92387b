#include "server/access_rules.h"

#include <array>
#include <string_view>

namespace backend {
namespace {

// Each writer of a player's counts keeps the number of its last change here, in the player's record. The operator
// console tells by its own number whether a change of its whose answer was lost has landed, so a player may not set
// it: a number raised by the player would have the console take a change that never landed as made.
constexpr std::array<std::string_view, 2> kMarksBelowPlayer = {"userData", "countWrites"};
constexpr std::string_view kStaffMarkPrefix = "console-";

bool IsGlobalMail(const NodePath& path) {
  return NodePath("MailBox").Contains(path) || NodePath("Version/MailID").Contains(path);
}

bool IsLog(const NodePath& path) { return NodePath("Log").Contains(path); }
bool IsPlayers(const NodePath& path) { return NodePath("Users").Contains(path); }
NodePath OwnNode(const Caller& caller) { return NodePath("Users").Child(caller.uid); }

// Customer-support accounts, marked by "cs" anywhere in the address, serve one player at a time.
bool IsCustomerSupport(const Caller& caller) { return caller.staffEmail.find("cs") != std::string::npos; }

bool IsStaffMark(std::string_view key) { return key.starts_with(kStaffMarkPrefix); }

// True when a write of `value` at `path`, inside the player's own node, would set one of the staff's marks.
bool SetsStaffMark(const NodePath& own, const NodePath& path, const nlohmann::json& value) {
  NodePath marks = own;
  for (const std::string_view key : kMarksBelowPlayer) marks = marks.Child(key);
  if (marks.Contains(path)) {
    // At or below one mark: the key below `marks` names it.
    if (path.Depth() > marks.Depth()) {
      const std::string_view below = std::string_view(path.Text()).substr(marks.Text().size());
      return IsStaffMark(below.substr(0, below.find('/')));
    }
    if (!value.is_object()) return false;
    for (const auto& [key, mark] : value.items()) {
      if (IsStaffMark(key) && !mark.is_null()) return true;
    }
    return false;
  }
  if (!path.Contains(marks)) return false;
  // Above the marks: what the value holds where they are.
  const nlohmann::json* inside = &value;
  for (int depth = path.Depth() - own.Depth(); depth < std::ssize(kMarksBelowPlayer); ++depth) {
    if (!inside->is_object()) return false;
    const auto child = inside->find(std::string(kMarksBelowPlayer[depth]));
    if (child == inside->end()) return false;
    inside = &*child;
  }
  return SetsStaffMark(own, marks, *inside);
}

}  // namespace

bool MayRead(const Caller& caller, const NodePath& path) {
  if (OwnNode(caller).Contains(path) || IsGlobalMail(path)) return true;
  return caller.IsStaff() && (IsPlayers(path) || IsLog(path));
}

// A player writes their own node, but for the staff's marks in it; removing the whole node (the game's reset) takes
// those along.
bool MayWrite(const Caller& caller, const NodePath& path, const nlohmann::json& value) {
  if (!caller.IsStaff()) {
    const NodePath own = OwnNode(caller);
    return own.Contains(path) && !SetsStaffMark(own, path, value);
  }
  if (IsGlobalMail(path)) return !IsCustomerSupport(caller);
  return IsLog(path) || (IsPlayers(path) && path.Depth() > 1);
}

}  // namespace backend
