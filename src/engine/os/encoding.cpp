/*
 * Writes bytes as hexadecimal, Base64 or percent-escaped text, and reads Base64 back. Base64 goes
 * through OpenSSL's block functions, which share one helper for the buffer.
 */
#include "engine/os/encoding.h"

#include <fmt/core.h>
#include <openssl/evp.h>

inline namespace engine {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

// `room` has to cover all that `convert` writes; the string is then cut to the length it returns.
template <class Convert>
std::string Converted(Convert convert, std::string_view input, size_t room) {
  std::string output(room, '\0');
  output.resize(convert(reinterpret_cast<unsigned char*>(output.data()),
                        reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())));
  return output;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for each group of three bytes begun, and one for the null that EVP_EncodeBlock
  // appends: 4 bytes need 8 + 1.
  return Converted(EVP_EncodeBlock, bytes, (bytes.size() + 2) / 3 * 4 + 1);
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.empty()) return std::string();
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  const std::string_view digits = text.substr(0, text.size() - padding);
  // At most two "=" were taken off, so a third is still among the digits and is refused.
  if (text.size() % 4 != 0 || digits.find_first_not_of(kBase64Digits) != std::string_view::npos) return std::nullopt;
  std::string bytes = Converted(EVP_DecodeBlock, text, text.size() / 4 * 3);
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, of which 2 are
  // dropped to leave "M".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string EscapeUrl(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (kUnreserved.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return escaped;
}

}  // namespace engine
