#pragma once

#include <string>
#include <string_view>

namespace ktv::cli {

// A small writer for one JSON object printed on one line; keys appear in the order written.
class JsonWriter {
 public:
  JsonWriter& beginObject(std::string_view key = {});
  JsonWriter& endObject();
  JsonWriter& beginArray(std::string_view key);
  JsonWriter& endArray();
  JsonWriter& value(std::string_view key, long long number);
  JsonWriter& value(std::string_view key, double number);
  JsonWriter& value(std::string_view key, std::string_view text);
  JsonWriter& null(std::string_view key);
  // Array elements.
  JsonWriter& element(long long number);
  JsonWriter& element(double number);
  // Single-precision values are written in their own shortest form (-208.8, not -208.8000030...).
  JsonWriter& element(float number);

  const std::string& text() const { return out_; }

 private:
  void separator();
  void writeKey(std::string_view key);
  std::string out_;
  bool needComma_ = false;
};

std::string JsonString(std::string_view text);
// The shortest text that reads back as the same double; non-finite numbers become null and
// negative zero is written 0.
std::string JsonNumber(double number);
std::string JsonNumber(float number);

}  // namespace ktv::cli
