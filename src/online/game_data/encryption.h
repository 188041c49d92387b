// The game-data service's cipher: AES-256-CBC under the SHA-256 of a password, with the fixed initialisation vector
// that the service expects, written as Base64.
#pragma once

#include <string>
#include <string_view>

namespace Orvendel::Library {

class Encryption {
 public:
  // Throws std::invalid_argument unless `ivHex` is 32 hexadecimal digits.
  explicit Encryption(std::string_view ivHex);

  std::string Encrypt(std::string_view myPlainText, std::string_view myPassword) const;
  // Throws std::invalid_argument for a text that is not Base64 or does not decipher.
  std::string Decrypt(std::string_view myEncryptText, std::string_view myPassword) const;

 private:
  std::string iv;
};

}  // namespace Orvendel::Library
