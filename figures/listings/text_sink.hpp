#pragma once

#include <string>
#include <string_view>

namespace tallix {

// Where an export's bytes go, piece by piece.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
};

// Gathers the small pieces into larger writes to another sink; what is
// left goes at flush() or when it ends.
class BufferedSink final : public TextSink {
 public:
  explicit BufferedSink(TextSink& to) : to_(to) {}
  ~BufferedSink() override { flush(); }
  BufferedSink(const BufferedSink&) = delete;
  BufferedSink& operator=(const BufferedSink&) = delete;

  void write(std::string_view text) override {
    // A piece as large as a write of its own goes on at once, uncopied.
    if (buffer_.empty() && text.size() >= kChunk) {
      to_.write(text);
      return;
    }
    buffer_ += text;
    if (buffer_.size() >= kChunk) flush();
  }
  // The size of the writes it gathers.
  static constexpr std::size_t kChunk = 64 * 1024;

  void flush() {
    if (buffer_.empty()) return;
    to_.write(buffer_);
    buffer_.clear();
  }

 private:
  TextSink& to_;
  std::string buffer_;
};

// Keeps every byte in one string.
class StringSink final : public TextSink {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace tallix
