/*
 * Decodes the vector to raw bytes once, and uses them in both directions. `Encrypt` and `Decrypt`
 * hash the password to the key in the same way, so they need the same password.
 */
#include "online/game_data/encryption.h"

#include <stdexcept>

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"

namespace Orvendel::Library {

Encryption::Encryption(std::string_view ivHex) {
  constexpr size_t kIvDigits = 32;
  // Checked before the loop, which relies on full pairs of digits that `std::stoi` can read.
  if (ivHex.size() != kIvDigits || ivHex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
    throw std::invalid_argument("the initialisation vector is not 32 hexadecimal digits");
  }
  // Two digits make one byte: "1f" becomes 31, and 32 digits give the 16 bytes of an AES block.
  for (size_t i = 0; i < kIvDigits; i += 2)
    iv += static_cast<char>(std::stoi(std::string(ivHex.substr(i, 2)), nullptr, 16));
}

std::string Encryption::Encrypt(std::string_view myPlainText, std::string_view myPassword) const {
  return ToBase64(AesEncrypt(myPlainText, Sha256(myPassword), iv));
}

std::string Encryption::Decrypt(std::string_view myEncryptText, std::string_view myPassword) const {
  const std::optional<std::string> cipher = FromBase64(myEncryptText);
  // Bad Base64 skips the decipher step, so both failures meet in the one check below.
  const std::optional<std::string> plain = cipher ? AesDecrypt(*cipher, Sha256(myPassword), iv) : std::nullopt;
  if (!plain) throw std::invalid_argument("the text does not decipher with this password");
  return *plain;
}

}  // namespace Orvendel::Library
