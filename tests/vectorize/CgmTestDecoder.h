// CgmTestDecoder: decoders of our binary and clear-text CGM into one canonical text form, for comparing the two.
#pragma once

#include <string>
#include <vector>

namespace vectorizetest {

// Each element becomes one line: its clear-text keyword and its operands,
// separated by single spaces (points as two integers, reals with at most
// three decimals). The binary decoder checks the structure as it goes (even
// element offsets, zero pad octets, lengths that end exactly at the end) and
// puts what is wrong into error.
std::vector<std::string> decodeBinaryCgm(const std::string& bytes, std::string& error);
std::vector<std::string> decodeTextCgm(const std::string& text, std::string& error);

}  // namespace vectorizetest
