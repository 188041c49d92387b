// The steps of quorinel-playtest: one line in, one JSON answer out.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

namespace test {

// Runs one step on the running game. The answer has "ok", and "error" when that is false.
nlohmann::json RunPlaytestStep(std::string_view line, std::uint64_t seed);

}  // namespace test
