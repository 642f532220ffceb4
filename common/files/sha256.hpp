#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tallix {

// The SHA-256 of some bytes, as 64 lower-case hexadecimal digits. Given in
// parts, it is the hash of all of them one after the other.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void add(std::span<const std::uint8_t> bytes);
  void add(std::string_view text);
  // The hash of what was added; the hash starts again empty.
  std::string hex_digest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The hash of one run of bytes.
std::string sha256_hex(std::span<const std::uint8_t> bytes);

}  // namespace tallix
