// shrinkSequence: the shortest part of a failing sequence of events that still fails.
#pragma once

#include <functional>
#include <vector>

#include "fuzz/RandomEvent.h"

// Delta debugging: drops ever smaller runs of events, down to single ones,
// keeping each cut after which fails still holds. The result fails and
// loses its failure when any one of its events is taken away (as far as
// fails is deterministic). fails is called only on subsequences of events.
std::vector<RandomEvent> shrinkSequence(
    std::vector<RandomEvent> events,
    const std::function<bool(const std::vector<RandomEvent>&)>& fails);
