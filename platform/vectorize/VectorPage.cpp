// VectorPage: the check that a page's lengths are numbers within a format's reach, and the widest line it shows.
#include "vectorize/VectorPage.h"

#include <cmath>

bool VectorPage::withinReach(double reach) const {
  const VectorPageGeometry& g = geometry;
  const double lengths[] = {g.paperLeft,   g.paperBottom, g.paperRight, g.paperTop,
                            g.areaLeft,    g.areaBottom,  g.areaRight(), g.areaTop(),
                            g.nominalWidth, static_cast<double>(borderWidth) * g.nominalWidth};
  for (double length : lengths)
    if (!std::isfinite(length) || std::abs(length) > reach) return false;
  for (const VectorPen& pen : pens)
    if (!std::isfinite(pen.width) || std::abs(pen.width) > reach) return false;
  return true;
}

double VectorPage::widestLine() const {
  const VectorPageGeometry& g = geometry;
  return 2 * std::hypot(static_cast<double>(g.paperRight) - g.paperLeft,
                        static_cast<double>(g.paperTop) - g.paperBottom);
}
