// shrinkSequence: ddmin over the events, down to single ones.
#include "fuzz/SequenceShrinker.h"

#include <algorithm>
#include <cstddef>

namespace {

// Tries the list with one chunk left out at a time, starting with halves. A shorter list that
// still fails replaces the list and the scan starts over; a round without a cut doubles the
// chunks, and one over single events ends the search. The caller must pass a list that fails, as
// that is not checked first.
std::vector<RandomEvent> without(const std::vector<RandomEvent>& events, std::size_t begin,
                                 std::size_t end) {
  std::vector<RandomEvent> rest(events.begin(), events.begin() + begin);
  rest.insert(rest.end(), events.begin() + end, events.end());
  return rest;
}

}  // namespace

std::vector<RandomEvent> shrinkSequence(
    std::vector<RandomEvent> events,
    const std::function<bool(const std::vector<RandomEvent>&)>& fails) {
  std::size_t chunks = 2;
  while (events.size() >= 2) {
    // Rounded up, so it reaches 1 only when there are as many chunks as events: 5 events in 4
    // chunks give pieces of 2, 2 and 1.
    const std::size_t size = (events.size() + chunks - 1) / chunks;
    bool cut = false;
    for (std::size_t begin = 0; begin < events.size(); begin += size) {
      std::vector<RandomEvent> rest = without(events, begin, std::min(begin + size, events.size()));
      if (fails(rest)) {
        events = std::move(rest);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        cut = true;
        break;
      }
    }
    if (cut) continue;
    if (size == 1) break;
    chunks = std::min(chunks * 2, events.size());
  }
  return events;
}
