// Who may read and write which node. A right on a node covers everything below it; whatever is not granted is refused.
#pragma once

#include "server/accounts.h"
#include "server/node_path.h"

namespace backend {

bool MayRead(const Caller& caller, const NodePath& path);
bool MayWrite(const Caller& caller, const NodePath& path);

}  // namespace backend
