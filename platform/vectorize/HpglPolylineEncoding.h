// HpglPolylineEncoding: numbers as HP-GL/2's polyline encoding (PE) writes them, in base 64 with eight-bit characters, and a PE command read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A coordinate is doubled, and one added when it is negative (the lowest bit
// is the sign), then written low digit first in base 64: each digit but the
// last as 63 + digit, the last as 191 + digit, which ends the number. So a
// move of up to 31 units takes one character, up to 2047 two, where PD
// takes a sign, the digits and a comma.
namespace HpglPolylineEncoding {

void appendNumber(std::string& out, long long value);

// Reads the number that starts at text[at], in eight-bit characters as
// appendNumber writes them or, with sevenBit, in base 32 (digits 63 + d,
// the last 95 + d), and moves at past it. False, at left where the reading
// stopped, when a character is no digit or the text ends before the last.
bool readNumber(std::string_view text, std::size_t& at, bool sevenBit, long long& value);

// What a PE command says, in the order it says it: a coordinate pair
// (relative unless absolute, the pen up for it or down), the number of
// binary fraction places the pairs after it have, or a pen.
struct Step {
  enum Kind { PAIR, FRACTION, PEN } kind = PAIR;
  long long x = 0, y = 0;  // a pair; the number of FRACTION and PEN in x
  bool penUp = false, absolute = false;
};

// Reads the text of a PE command (what follows "PE", up to its ';'): its
// flags (7: seven-bit characters from there on; <: the pen up for the next
// pair; =: the next pair absolute; > fraction places; : a pen) and its pairs,
// skipping spaces, and hands each step to step, which returns nullptr to go
// on or why to stop. Returns nullptr when all of it is read, else why the
// reading stopped.
template <class OnStep>
const char* decode(std::string_view text, OnStep&& step) {
  bool seven = false, penUp = false, absolute = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    Step s;
    if (c == '7') {
      seven = true;
      ++i;
      continue;
    }
    if (c == '<' || c == '=') {
      (c == '<' ? penUp : absolute) = true;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '>' || c == ':') {
      ++i;
      if (!readNumber(text, i, seven, s.x)) return "PE: a flag without its number";
      s.kind = c == '>' ? Step::FRACTION : Step::PEN;
    } else if (c >= 63) {
      if (!readNumber(text, i, seven, s.x) || !readNumber(text, i, seven, s.y))
        return "PE: a coordinate pair cut short";
      s.penUp = penUp;
      s.absolute = absolute;
      penUp = absolute = false;
    } else {
      return "PE: a character that is neither flag nor digit";
    }
    if (const char* stop = step(s)) return stop;
  }
  return nullptr;
}

}  // namespace HpglPolylineEncoding
