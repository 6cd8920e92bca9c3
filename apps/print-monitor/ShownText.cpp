// ShownText: control characters written as C escapes.
#include "ShownText.h"

// Copies printable bytes as they are and replaces each control byte with its escape, in one pass.
std::string ShownText::oneLine(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes would compare as negative and be escaped; as unsigned they
    // pass through.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 15];
    }
  }
  return shown;
}
