// randomFieldText and the other random element values, each drawn from one event's number.
#include "fuzz/RandomValues.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>

namespace {

// Turns one number into one value for a dialog element. Each drawing function seeds a generator of
// its own, lets an early draw decide between ordinary values and a list of odd ones, and so
// depends on no earlier call. pickByName has no generator: it hashes the seed with each name.
const char* const oddTexts[] = {
    "",     " ",     "abc",         "nan",         "inf",    "-inf",   "1e999",   "12.5mm",
    "+-2",  "0x10",  "-0x1.8p1",    "2147483648",  "-2147483649", "256", "257",  "-1",
    "0",    "3.4e38", "3.5e38",     "-3.4e38",     "1e37",   ".",      "+",       "0x",
    "1e-45", "  7",  "5,5",         "1.5e",        "--1",    "0.0000001"};

// A caller must keep the result within the 128 characters; those here stay within 1000 in size and
// six decimals.
std::string number(double value, int decimals) {
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  return std::string(buffer, result.ptr);
}

std::string exponent(double mantissa, int power) {
  return number(mantissa, 2) + "e" + std::to_string(power);
}

}  // namespace

std::string randomFieldText(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const double sign = random() % 4 == 0 ? -1 : 1;
  switch (random() % 10) {
    case 0:
    case 1:
    // From -5 to 300. The cast comes before the subtraction because the generator's type is
    // unsigned: 2 - 5 would wrap instead of giving -3.
    case 2: return std::to_string(static_cast<int>(random() % 306) - 5);
    case 3:
    case 4: {
      const int scale = static_cast<int>(random() % 7) - 3;
      return number(sign * unit(random) * std::pow(10.0, scale), 1 + random() % 6);
    }
    // Powers 30 to 39 straddle the largest float, about 3.4e38: 3.00e38 fits, 4.00e38 does not.
    case 5: return exponent(sign * (1 + 8.99 * unit(random)), 30 + random() % 10);
    // Powers -30 to -45 run past the smallest normal float, about 1.2e-38, into the denormals.
    case 6: return exponent(sign * (1 + 8.99 * unit(random)), -(30 + static_cast<int>(random() % 16)));
    case 7: return std::to_string(random() % 2 ? INT_MAX - static_cast<int>(random() % 3)
                                               : INT_MIN + static_cast<int>(random() % 3));
    default: return oddTexts[random() % std::size(oddTexts)];
  }
}

int randomEntry(std::uint32_t seed, int count) {
  std::mt19937 random(seed);
  // With no entries the first test fails before the modulo, which would divide by zero, and an odd
  // index is returned.
  if (count > 0 && random() % 100 < 85) return static_cast<int>(random() % count);
  const int odd[] = {-1, count, count + 1, INT_MIN, INT_MAX};
  return odd[random() % std::size(odd)];
}

int randomToggleState(std::uint32_t seed) {
  std::mt19937 random(seed);
  if (random() % 100 < 85) return static_cast<int>(random() % 2);
  const int odd[] = {-1, 2, INT_MIN, INT_MAX};
  return odd[random() % std::size(odd)];
}

float randomSliderValue(std::uint32_t seed, float min, float max) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> within(min, max);
  const float span = max - min;
  switch (random() % 10) {
    case 0: return min;
    case 1: return max;
    // For a slider from 0 to 20 this gives 40 to 120 in steps of 20, and the next case -20 to
    // -100.
    case 2: return max + span * (1 + random() % 5);
    case 3: return min - span * (1 + random() % 5);
    case 4: {
      const float odd[] = {FLT_MAX, -FLT_MAX, 1e30f, -1e30f, FLT_MIN, -0.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
      return odd[random() % std::size(odd)];
    }
    default: return within(random);
  }
}

int randomIntSliderValue(std::uint32_t seed, int min, int max) {
  std::mt19937 random(seed);
  // A reversed range has no inside, so it takes an odd value.
  if (random() % 100 < 75 && max >= min)
    return min + static_cast<int>(random() % (static_cast<unsigned>(max - min) + 1));
  const int odd[] = {min - 1, max + 1, 0, -1, INT_MIN, INT_MAX};
  return odd[random() % std::size(odd)];
}

int pickByName(const std::vector<std::string>& names, std::uint32_t seed) {
  int best = 0;
  std::uint64_t bestHash = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // FNV-1a over the seed and the name, then a final mix.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](unsigned char octet) { hash = (hash ^ octet) * 1099511628211ull; };
    for (int k = 0; k < 4; ++k) mix(static_cast<unsigned char>(seed >> (8 * k)));
    for (char c : names[i]) mix(static_cast<unsigned char>(c));
    // A name's last octets hardly reach the top bits, which decide a comparison by size; the mix
    // spreads them.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    // The first name is taken even if its hash is 0, and of equal hashes the earlier name wins.
    if (i == 0 || hash > bestHash) {
      best = static_cast<int>(i);
      bestHash = hash;
    }
  }
  return best;
}
