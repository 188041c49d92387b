// The published content: tables, bundles and notices, served as plain files.
#pragma once

#include <filesystem>
#include <string_view>

#include "server/http_message.h"

namespace backend {

// Throws a Refusal when `name` is no file inside `folder`; neither ".." nor a link leads out of it.
void ServeFile(const std::filesystem::path& folder, std::string_view name, HttpAnswer& response);

}  // namespace backend
