// Applies a cloud record to the save store, raising no notice or red dot.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The story's position is taken when the save does not belong to `userId` yet, or when another device has played on
// into a later chapter: a device goes on from the further of its own place and the record's. A value that cannot be
// applied is logged and skipped; a key that the game does not know is ignored. No balance is taken below zero: the
// staff may leave one there.
void ApplyCloudRecord(const nlohmann::json& record, const std::string& userId, bool isFromAnotherDevice = false);

// The value at `path`, a path below the player's node, in `record`, the node's kUserData; none when it has none.
const nlohmann::json* FindInRecord(const nlohmann::json& record, const std::string& path);
// A place in the story is a row in a pass: `row` of `pass` is behind the place `reached` of pass `run` (none when the
// record has no place) if its pass is earlier, or, in the same pass, if it is no further.
bool IsPlaceBehind(int pass, int row, std::int64_t run, std::optional<int> reached);
// `record` with those of `changes` (paths below the player's node, and values) that fall in it.
nlohmann::json WithChanges(nlohmann::json record, const nlohmann::json& changes);
// A player's whole node as the game may write it back or elsewhere: without the operator console's marks in its
// record, which staff alone may write.
nlohmann::json WithoutConsoleMarks(nlohmann::json node);
