/*
 * Wraps OpenSSL's random generator, digest and cipher so that callers pass and receive plain byte
 * strings. Both directions of the cipher share one routine, which checks the sizes and reports a
 * failed run as an empty optional; encryption turns that into an exception, while decryption hands
 * it to the caller. Nothing is kept between calls.
 */
#include "engine/os/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

inline namespace engine {
namespace {

constexpr size_t kDigestBytes = 32;
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlockBytes = 16;

// The values are those that EVP_CipherInit_ex takes as its last argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::optional<std::string> RunCipher(Direction direction, std::string_view input, std::string_view key,
                                     std::string_view iv) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them however long the strings are,
  // so the sizes are checked first.
  if (key.size() != kKeyBytes || iv.size() != kBlockBytes) {
    throw std::invalid_argument("the cipher needs a key of 32 bytes and an initialisation vector of 16");
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one spare block is enough: 15 bytes become 16, and 16 become
  // 32.
  std::string output(input.size() + kBlockBytes, '\0');
  int body = 0;
  int tail = 0;
  // The first failure skips the steps after it. The final step writes behind the `body` bytes of
  // the update and, when decrypting, checks the padding.
  const bool done =
      context &&
      EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv),
                        static_cast<int>(direction)) &&
      EVP_CipherUpdate(context.get(), Buffer(output), &body, Bytes(input), static_cast<int>(input.size())) &&
      EVP_CipherFinal_ex(context.get(), Buffer(output) + body, &tail);
  if (!done) return std::nullopt;
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Buffer(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes to be had");
  return bytes;
}

std::string Sha256(std::string_view bytes) {
  std::string digest(kDigestBytes, '\0');
  if (!EVP_Digest(bytes.data(), bytes.size(), Buffer(digest), nullptr, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return digest;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  auto cipher = RunCipher(Direction::Encrypt, plain, key, iv);
  if (!cipher) throw std::runtime_error("AES is not available");
  return std::move(*cipher);
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunCipher(Direction::Decrypt, cipher, key, iv);
}

}  // namespace engine
