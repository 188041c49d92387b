/*
 * Wraps OpenSSL's random source, SHA-256 and PBKDF2, and throws when one of them fails rather than
 * returning a weak result. HashPassword and VerifyPassword share Derive, and the stored text
 * carries all that is needed to repeat the derivation.
 */
#include "server/secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace backend {
namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
// May be changed without breaking stored hashes, as VerifyPassword uses the count written in each.
constexpr int kRounds = 600'000;
constexpr size_t kSaltBytes = 16;

using Digest = std::array<unsigned char, 32>;

std::string Hex(const auto& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string Derive(std::string_view password, std::string_view salt, int rounds) {
  Digest key;
  if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                         reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                         EVP_sha256(), key.size(), key.data()))
    throw std::runtime_error("cannot hash the password");
  return Hex(key);
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no source of randomness");
  return Hex(random);
}

std::string Sha256Hex(std::string_view data) {
  Digest digest;
  if (!EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_sha256(), nullptr))
    throw std::runtime_error("cannot compute a digest");
  return Hex(digest);
}

std::string HashPassword(std::string_view password) {
  // The 32 hexadecimal characters themselves are the salt, not the 16 bytes they stand for; both
  // sides must keep to that.
  const std::string salt = RandomHex(kSaltBytes);
  return fmt::format("{} {} {} {}", kScheme, kRounds, salt, Derive(password, salt, kRounds));
}

bool VerifyPassword(std::string_view password, std::string_view hash) {
  std::string scheme, salt, expected;
  int rounds = kRounds;
  // With an empty hash the first read fails and the rest leave their variables alone, so `rounds`
  // stays at kRounds and the full derivation still runs before the scheme is found not to match.
  std::istringstream{std::string(hash)} >> scheme >> rounds >> salt >> expected;
  const std::string actual = Derive(password, salt, rounds);
  // The sizes must agree first, because the constant-time comparison reads actual.size() bytes
  // from both.
  return scheme == kScheme && actual.size() == expected.size() &&
         CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

}  // namespace backend
