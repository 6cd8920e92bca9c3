// HpglPolylineEncoding: numbers as HP-GL/2's polyline encoding (PE) writes them, in base 64 with eight-bit characters.
#pragma once

#include <string>

// A coordinate is doubled, and one added when it is negative (the lowest bit
// is the sign), then written low digit first in base 64: each digit but the
// last as 63 + digit, the last as 191 + digit, which ends the number. So a
// move of up to 31 units takes one character, up to 2047 two, where PD
// takes a sign, the digits and a comma.
namespace HpglPolylineEncoding {

void appendNumber(std::string& out, long long value);

}  // namespace HpglPolylineEncoding
