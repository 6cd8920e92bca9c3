// SbString: an owned character string, as the scene-graph types hand names around.
#pragma once

#include <string>

class SbString {
public:
  SbString() = default;
  // A null pointer gives the empty string.
  SbString(const char* text) : text(text ? text : "") {}

  const char* getString() const { return text.c_str(); }
  int getLength() const { return static_cast<int>(text.size()); }

  bool operator==(const SbString& other) const { return text == other.text; }
  bool operator!=(const SbString& other) const { return text != other.text; }
  bool operator==(const char* other) const { return text == (other ? other : ""); }
  bool operator!=(const char* other) const { return !(*this == other); }

private:
  std::string text;
};
