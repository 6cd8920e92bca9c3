// randomEvents: a seeded sequence of random-edit events, weighted towards user edits.
#include "fuzz/RandomEvent.h"

#include <random>

namespace {

// Runs one 64-bit Mersenne Twister from the seed and spends four draws on each event: the first
// picks the kind through the weight table, the others become a, b and c. Nothing else feeds the
// sequence, so a seed repeats its events, and a larger count only adds events after those of a
// smaller one.
struct Weight {
  RandomEvent::Kind kind;
  int weight;  // per thousand
};

constexpr Weight weights[] = {
    {RandomEvent::EDIT, 800},          {RandomEvent::CLOSE_WINDOW, 30},
    {RandomEvent::SHOW, 30},           {RandomEvent::HIDE, 10},
    {RandomEvent::SET_ACTION, 25},     {RandomEvent::SET_APPLY, 25},
    {RandomEvent::SET_PRESENTATION, 20}, {RandomEvent::SET_FILTER, 20},
    {RandomEvent::SET_FILE_NAME, 10},  {RandomEvent::UPDATE, 15},
    {RandomEvent::RECREATE, 15},
};

constexpr int totalWeight() {
  int total = 0;
  for (const Weight& w : weights) total += w.weight;
  return total;
}
static_assert(totalWeight() == 1000, "the weights are per thousand");

}  // namespace

std::vector<RandomEvent> randomEvents(std::uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  std::vector<RandomEvent> events;
  events.reserve(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) {
    int pick = static_cast<int>(random() % 1000);
    RandomEvent::Kind kind = RandomEvent::EDIT;
    for (const Weight& w : weights) {
      if (pick < w.weight) {
        kind = w.kind;
        break;
      }
      // What remains is the offset into the rest of the table: a pick of 835 passes EDIT (35 left)
      // and CLOSE_WINDOW (5 left) and lands on SHOW.
      pick -= w.weight;
    }
    const auto a = static_cast<std::uint32_t>(random());
    const auto b = static_cast<std::uint32_t>(random());
    const auto c = static_cast<std::uint32_t>(random());
    events.push_back({kind, a, b, c});
  }
  return events;
}
