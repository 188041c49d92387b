// Who may read and write which node. A right on a node covers everything below it; whatever is not granted is refused.
#pragma once

#include <nlohmann/json.hpp>

#include "server/accounts.h"
#include "server/node_path.h"

namespace backend {

bool MayRead(const Caller& caller, const NodePath& path);
// `value` is what the write leaves at `path`: null for a removal.
bool MayWrite(const Caller& caller, const NodePath& path, const nlohmann::json& value);

}  // namespace backend
