// millimetresPerUnit and isFiniteInMillimetres: the conversion the action makes, checked before it is made.
#include "items/PoLengthUnits.h"

#include <cfloat>
#include <cmath>

double millimetresPerUnit(int unit) {
  switch (unit) {
    case 0: return 25.4;
    case 2: return 1000.0;
    default: return 1.0;
  }
}

// In double, as the action multiplies: a product beyond FLT_MAX would
// become an infinite float.
bool isFiniteInMillimetres(float value, int unit) {
  const double millimetres = static_cast<double>(value) * millimetresPerUnit(unit);
  return std::isfinite(millimetres) && std::fabs(millimetres) <= FLT_MAX;
}
