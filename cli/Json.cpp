/*
 * Builds single-line JSON text. JsonString quotes and escapes text, JsonNumber gives the shortest
 * round-trip form of a number, and JsonWriter appends keys and values to one string. The
 * needComma_ flag decides whether a comma precedes the next item: opening an object or array
 * clears it so the first member gets none, and every value or close sets it so a following sibling
 * does. Callers must pair each begin with its end themselves.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ktv::cli {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double number) {
  if (!std::isfinite(number)) return "null";
  if (number == 0) return "0";  // -0 too: to a reader of the summary it is just zero
  char text[32];
  // Without a format argument, to_chars gives the shortest text that reads back to the same value,
  // and 32 characters hold any double.
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

std::string JsonNumber(float number) {
  if (!std::isfinite(number)) return "null";
  if (number == 0) return "0";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

void JsonWriter::separator() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

// An empty key writes no name, which is how the top-level object is opened with beginObject's
// default key.
void JsonWriter::writeKey(std::string_view key) {
  separator();
  if (!key.empty()) out_ += JsonString(key) + ':';
}

JsonWriter& JsonWriter::beginObject(std::string_view key) {
  writeKey(key);
  out_ += '{';
  // The first member inside needs no comma.
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  // Any sibling after this one needs a comma.
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray(std::string_view key) {
  writeKey(key);
  out_ += '[';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

// std::to_string gives the exact digits of any long long.
JsonWriter& JsonWriter::value(std::string_view key, long long number) {
  writeKey(key);
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view key, double number) {
  writeKey(key);
  out_ += JsonNumber(number);
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view key, std::string_view text) {
  writeKey(key);
  out_ += JsonString(text);
  return *this;
}

JsonWriter& JsonWriter::null(std::string_view key) {
  writeKey(key);
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::element(long long number) {
  separator();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::element(double number) {
  separator();
  out_ += JsonNumber(number);
  return *this;
}

}  // namespace ktv::cli

namespace ktv::cli {

JsonWriter& JsonWriter::element(float number) {
  separator();
  out_ += JsonNumber(number);
  return *this;
}

}  // namespace ktv::cli
