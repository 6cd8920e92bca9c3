// BuiltInScene: the small sample scene print-monitor prints when no MODEL is given.
#pragma once

class SoSeparator;

class BuiltInScene {
public:
  // A new separator holding a couple of groups, with no reference taken.
  static SoSeparator* create();
};
