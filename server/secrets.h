// Random identifiers, digests and password hashes. Everything is text, in hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace backend {

std::string RandomHex(size_t bytes);
std::string Sha256Hex(std::string_view data);

// A salted, deliberately slow hash that names its own salt and cost, so the cost can be raised later.
std::string HashPassword(std::string_view password);
// Takes as long for an empty `hash` (no such account) as for a real one.
bool VerifyPassword(std::string_view password, std::string_view hash);

}  // namespace backend
