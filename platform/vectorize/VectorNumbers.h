// VectorNumbers: numbers written into files the same in every locale.
#pragma once

#include <string>

namespace VectorNumbers {
// At most maxDecimals decimals, trailing zeros dropped, never "-0".
void appendNumber(std::string& out, double value, int maxDecimals);
void appendInt(std::string& out, long long value);
std::string number(double value, int maxDecimals);
// Rounds to the nearest integer, clamped to [low, high].
long long roundClamped(double value, long long low, long long high);
}  // namespace VectorNumbers
