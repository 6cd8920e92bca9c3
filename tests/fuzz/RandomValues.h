// The values a random edit gives an element: texts for fields, entries, toggle states and slider values, some of them outside what the element offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each takes the event's number and draws from it alone, so an event gives
// the same value whenever it is replayed.

// A number in one of the forms a user may type (small, decimal, huge, tiny,
// hexadecimal, at the ends of int), or text that is no number at all.
std::string randomFieldText(std::uint32_t seed);
// Mostly an entry of count, sometimes an index before or past them.
int randomEntry(std::uint32_t seed, int count);
// Mostly 0 or 1, sometimes another int.
int randomToggleState(std::uint32_t seed);
// Mostly within min..max, sometimes at or beyond an end, sometimes huge or
// not a number.
float randomSliderValue(std::uint32_t seed, float min, float max);
int randomIntSliderValue(std::uint32_t seed, int min, int max);

// One of names (not empty), chosen by the highest hash of seed and name: a
// seed picks the same name whatever other names come and go, so a sequence
// of events keeps its meaning when events before it are cut away.
int pickByName(const std::vector<std::string>& names, std::uint32_t seed);
