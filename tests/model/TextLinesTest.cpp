#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "model/ByteMask.h"
#include "model/MappedFile.h"
#include "model/TextLines.h"
#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

// The line rules written plainly: the text ends at its first 0x1A; a line ends at its first CR or
// LF; the next starts after the next LF.
std::vector<std::string> PlainLines(std::string text) {
  const std::size_t eot = text.find('\x1A');
  if (eot != std::string::npos) text.resize(eot);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r') {
      end = text.find('\n', end);
      if (end == std::string::npos) end = text.size();
    }
    pos = end < text.size() ? end + 1 : text.size();
  }
  return lines;
}

std::vector<std::string> CursorLines(const TextBuffer& text) {
  LineCursor cursor(text);
  std::vector<std::string> lines;
  for (std::string_view line = cursor.next(); line.data() != nullptr; line = cursor.next()) {
    lines.emplace_back(line);
  }
  EXPECT_TRUE(cursor.atEnd());
  return lines;
}

// The vector scan and the integer one both give a bit for exactly the bytes asked for.
TEST(ByteMask, MarksExactlyTheBytesAskedFor) {
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    char block[64];
    for (char& c : block) {
      const unsigned k = random() % 8;
      c = k == 0 ? '\n' : k == 1 ? '\r' : k == 2 ? ' ' : static_cast<char>(random() % 256);
    }
    std::uint64_t expected = 0;
    for (int b = 0; b < 64; ++b) {
      if (block[b] == '\n' || block[b] == '\r' || block[b] == '\x1A')
        expected |= std::uint64_t{1} << b;
    }
    ASSERT_EQ((ByteMask64<'\n', '\r', '\x1A'>(block)), expected);
    ASSERT_EQ((ByteMask64Portable<'\n', '\r', '\x1A'>(block)), expected);
  }
}

TEST(LineCursor, FollowsTheLineRulesAcrossBlocks) {
  // Marks right before, on and after the 64-byte block edges, and texts of every short length.
  std::vector<std::string> texts = {
      "", "a", "\n", "\r", "\r\n", "a\rb\nc", "a\r\rb\r\nc\n", "x\x1A\ny", "\x1A", "ab\r\x1A\n"};
  for (const std::size_t at : {62u, 63u, 64u, 65u, 127u, 128u}) {
    for (const char* mark : {"\n", "\r\n", "\r", "\x1A"}) {
      texts.push_back(std::string(at, 'w') + mark + std::string(70, 'v') + "\nend");
    }
  }
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text(random() % 200, 'a');
    for (char& c : text) {
      const unsigned k = random() % 100;
      c = k < 75   ? 'a'
          : k < 85 ? ' '
          : k < 92 ? '\n'
          : k < 98 ? '\r'
          : k < 99 ? '\x1A'
                   : char(random());
    }
    texts.push_back(text);
  }
  TextBuffer buffer;  // reused, as the reader reuses it
  for (const std::string& text : texts) {
    buffer.assign(text);
    ASSERT_EQ(CursorLines(buffer), PlainLines(text)) << testing::PrintToString(text);
  }
}

TEST(TextBuffer, ReadsWholeFilesIntoOneReusedBuffer) {
  test::TempFolder folder;
  const std::string big(300000, 'x');
  const auto small = folder.write("small.scn", "a\r\nb");
  const auto large = folder.write("large.scn", big + "\nc");
  TextBuffer buffer;
  ASSERT_EQ(buffer.readFile(large), TextBuffer::ReadResult::Read);
  EXPECT_EQ(CursorLines(buffer), (std::vector<std::string>{big, "c"}));
  ASSERT_EQ(buffer.readFile(small), TextBuffer::ReadResult::Read);
  EXPECT_EQ(CursorLines(buffer), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(buffer.readFile(folder.path() / "brak.scn"), TextBuffer::ReadResult::CannotOpen);
}

// Gives `text`, then fails as a disk that cannot be read fails (or, with `fails` false, ends).
class FailingSource : public std::streambuf {
 public:
  FailingSource(std::string text, bool fails) : text_(std::move(text)), fails_(fails) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    if (fails_) throw std::ios_base::failure("input/output error");
    return traits_type::eof();
  }

 private:
  std::string text_;
  bool fails_;
};

TEST(TextBuffer, AReadThatFailsIsNoEndOfTheFile) {
  // Whether the size told beforehand is short, exact or long, a failure is told, never taken
  // for the end of what was read so far.
  const std::string text(70000, 'x');
  for (const std::size_t expected :
       {std::size_t{0}, std::size_t{100}, text.size(), 2 * text.size()}) {
    for (const bool fails : {true, false}) {
      FailingSource source(text, fails);
      std::istream in(&source);
      TextBuffer buffer;
      buffer.assign("old");
      const TextBuffer::ReadResult result = buffer.readStream(in, expected);
      if (fails) {
        EXPECT_EQ(result, TextBuffer::ReadResult::CannotRead) << expected;
        EXPECT_EQ(buffer.size(), 0u) << expected;
      } else {
        EXPECT_EQ(result, TextBuffer::ReadResult::Read) << expected;
        EXPECT_EQ(std::string_view(buffer.data(), buffer.size()), text) << expected;
      }
    }
  }
}

TEST(TextBuffer, AFileShortenedWhileReadIsDamagedWhenMappedAndWholeWhenCopied) {
  test::TempFolder folder;
  std::string text;
  while (text.size() < 4 * TextBuffer::kMapAtLeast) text += "node -1 0 a track normal\n";
  const auto path = folder.write("large.scn", text);
  TextBuffer buffer;
  ASSERT_EQ(buffer.readFile(path), TextBuffer::ReadResult::Read);
  EXPECT_EQ(CursorLines(buffer), PlainLines(text));
  EXPECT_FALSE(buffer.damaged());

  // Another program cuts the file down while it is still being read.
  std::filesystem::resize_file(path, 100);
  const std::vector<std::string> lines = CursorLines(buffer);
  if (kMappedFilesAvailable) {
    EXPECT_TRUE(buffer.damaged());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              std::vector<std::string>(3, "node -1 0 a track normal"));
  } else {
    // Windows: the file was read into memory, and that copy stays whole.
    EXPECT_FALSE(buffer.damaged());
    EXPECT_EQ(lines, PlainLines(text));
  }

  // The next file read into the buffer is whole again.
  const auto small = folder.write("small.scn", "a\nb");
  ASSERT_EQ(buffer.readFile(small), TextBuffer::ReadResult::Read);
  EXPECT_FALSE(buffer.damaged());
  EXPECT_EQ(CursorLines(buffer), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace ktv
