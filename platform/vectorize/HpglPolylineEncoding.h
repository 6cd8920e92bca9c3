// HpglPolylineEncoding: numbers as HP-GL/2's polyline encoding (PE) writes them, in base 64 with eight-bit characters.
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

}  // namespace HpglPolylineEncoding
