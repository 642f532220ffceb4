/*
 * Runs SHA-256 through Nettle, whose context stays behind a pointer so that users of the class
 * need no Nettle header.
 */
#include "common/files/sha256.hpp"

#include <nettle/sha2.h>

#include <array>

namespace tallix {

struct Sha256::State {
  sha256_ctx context{};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  sha256_init(&state_->context);
}

// Defined here because deleting State needs its full definition.
Sha256::~Sha256() = default;

void Sha256::add(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty())
    sha256_update(&state_->context, bytes.size(), bytes.data());
}

void Sha256::add(std::string_view text) {
  add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                text.size()));
}

std::string Sha256::hex_digest() {
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  // Nettle also resets the context here, so later adds begin a new hash.
  sha256_digest(&state_->context, digest.size(), digest.data());
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High half first: 0xA5 gives "a5".
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  Sha256 hash;
  hash.add(bytes);
  return hash.hex_digest();
}

}  // namespace tallix
