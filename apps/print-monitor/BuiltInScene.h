// BuiltInScene: the small sample scene print-monitor prints when no MODEL is given.
#pragma once

class SoSeparator;

class BuiltInScene {
public:
  // A new separator with no reference taken: a cube with a colour on each
  // face, a tilted plane cutting through it, and three coloured axes; no
  // camera and no light.
  static SoSeparator* create();
};
