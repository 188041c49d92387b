// Secure random bytes, hashing and the cipher. Bytes travel in strings. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline namespace engine {

std::string RandomBytes(size_t count);
// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

// AES-256 in CBC mode with PKCS#7 padding. Both throw std::invalid_argument unless the key has 32 bytes and the
// initialisation vector 16.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
// None when the padding is wrong.
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace engine
