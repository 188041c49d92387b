// Applies a cloud record to the save store, raising no notice or red dot.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// The story's position is taken only when the save does not belong to `userId` yet. A value that cannot be applied is
// logged and skipped; a key that the game does not know is ignored.
void ApplyCloudRecord(const nlohmann::json& record, const std::string& userId);
