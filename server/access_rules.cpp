#include "server/access_rules.h"

namespace backend {
namespace {

bool IsGlobalMail(const NodePath& path) {
  return NodePath("MailBox").Contains(path) || NodePath("Version/MailID").Contains(path);
}

bool IsLog(const NodePath& path) { return NodePath("Log").Contains(path); }
bool IsPlayers(const NodePath& path) { return NodePath("Users").Contains(path); }
bool IsOwn(const Caller& caller, const NodePath& path) { return NodePath("Users").Child(caller.uid).Contains(path); }

// Customer-support accounts, marked by "cs" anywhere in the address, serve one player at a time.
bool IsCustomerSupport(const Caller& caller) { return caller.staffEmail.find("cs") != std::string::npos; }

}  // namespace

bool MayRead(const Caller& caller, const NodePath& path) {
  if (IsOwn(caller, path) || IsGlobalMail(path)) return true;
  return caller.IsStaff() && (IsPlayers(path) || IsLog(path));
}

bool MayWrite(const Caller& caller, const NodePath& path) {
  if (!caller.IsStaff()) return IsOwn(caller, path);
  if (IsGlobalMail(path)) return !IsCustomerSupport(caller);
  return IsLog(path) || (IsPlayers(path) && path.Depth() > 1);
}

}  // namespace backend
