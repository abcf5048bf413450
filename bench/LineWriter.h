#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ktv::bench {

// Writes a text file line by line, each line formatted like printf and ended with CR LF as the
// scenery editors on Windows write them.
class LineWriter {
 public:
  explicit LineWriter(const std::filesystem::path& path) : out_(path, std::ios::binary) {
    if (!out_) throw std::runtime_error("cannot write " + path.string());
    buffer_.reserve(1 << 20);
  }
  ~LineWriter() { flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    buffer_.append(text, static_cast<std::size_t>(std::clamp<int>(n, 0, sizeof text - 1)));
    buffer_ += "\r\n";
    written_ += static_cast<std::size_t>(std::clamp<int>(n, 0, sizeof text - 1)) + 2;
    if (buffer_.size() > (1 << 20)) flush();
  }
  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  // Bytes written so far, the buffered ones included.
  std::size_t bytes() const { return written_; }

 private:
  std::ofstream out_;
  std::string buffer_;
  std::size_t written_ = 0;
};

// A traction node between two points (x, y, z as a scenery file writes them): the contact and the
// carrier wire 5.6 and 7.0 m above them, numbers with `decimals` places.
inline void WriteTractionNode(LineWriter& w, double ax, double ay, double az, double bx, double by,
                              double bz, int decimals) {
  w.line("node -1 0 none traction Cu 1.6 Cu 0.1 3000 1 0 1");
  w.line("%.*f %.*f %.*f", decimals, ax, decimals, ay + 5.6, decimals, az);
  w.line("%.*f %.*f %.*f", decimals, bx, decimals, by + 5.6, decimals, bz);
  w.line("%.*f %.*f %.*f", decimals, ax, decimals, ay + 7.0, decimals, az);
  w.line("%.*f %.*f %.*f", decimals, bx, decimals, by + 7.0, decimals, bz);
  w.line("0 0 0 0.4 0");
  w.line("endtraction");
}

}  // namespace ktv::bench
