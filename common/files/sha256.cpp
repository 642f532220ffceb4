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

namespace {

// The hash so far as hexadecimal digits; the context starts again empty.
std::string hex_digest_of(sha256_ctx& context) {
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  constexpr char kHex[] = "0123456789abcdef";
  std::string text(digest.size() * 2, '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace

std::string Sha256::hex_digest() { return hex_digest_of(state_->context); }

std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  // One hash for each entry of a long log: its context on the stack.
  sha256_ctx context{};
  sha256_init(&context);
  if (!bytes.empty()) sha256_update(&context, bytes.size(), bytes.data());
  return hex_digest_of(context);
}

}  // namespace tallix
