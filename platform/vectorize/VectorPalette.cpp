// VectorPalette: colours by 8-bit value with their areas, a weighted median cut refined by k-means, and the nearest entry.
#include "vectorize/VectorPalette.h"

#include "vectorize/VectorNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds of k-means after the median cut: each moves the entries to the
// weighted means of the colours nearest to them.
constexpr int refinements = 4;
// Every colour weighs a little, so that one of no area still counts.
constexpr double leastWeight = 1e-9;

int component(std::uint32_t key, int axis) { return static_cast<int>(key >> (16 - 8 * axis) & 255); }

// Points (8-bit components, as doubles) sorted by their first component, for
// nearest-point queries that stop once the first component alone is too far.
class NearestSearch {
public:
  explicit NearestSearch(const std::vector<std::array<double, 3>>& points) : points(points) {
    order.resize(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return points[a][0] < points[b][0] || (points[a][0] == points[b][0] && a < b);
    });
    reds.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) reds[i] = points[order[i]][0];
  }

  // The index of the point nearest to c; the lowest index among equals.
  int nearest(const double c[3]) const {
    std::size_t start = static_cast<std::size_t>(std::lower_bound(reds.begin(), reds.end(), c[0]) - reds.begin());
    int best = -1;
    double bestDistance = 0;
    auto consider = [&](int i) {
      const std::array<double, 3>& p = points[i];
      double d = 0;
      for (int k = 0; k < 3; ++k) d += (p[k] - c[k]) * (p[k] - c[k]);
      if (best < 0 || d < bestDistance || (d == bestDistance && i < best)) {
        best = i;
        bestDistance = d;
      }
    };
    for (std::size_t j = start; j < order.size(); ++j) {
      double dr = reds[j] - c[0];
      if (best >= 0 && dr * dr > bestDistance) break;
      consider(order[j]);
    }
    for (std::size_t j = start; j-- > 0;) {
      double dr = c[0] - reds[j];
      if (best >= 0 && dr * dr > bestDistance) break;
      consider(order[j]);
    }
    return best;
  }

private:
  const std::vector<std::array<double, 3>>& points;
  std::vector<int> order;
  std::vector<double> reds;
};

}  // namespace

VectorPalette::VectorPalette(int size) : size(size > 0 ? static_cast<std::size_t>(size) : 0) {}

std::uint32_t VectorPalette::levels(const SbColor& color) {
  std::uint32_t packed = 0;
  for (int i = 0; i < 3; ++i)
    packed = packed << 8 |
             static_cast<std::uint32_t>(VectorNumbers::roundClamped(color[i] * 255.0, 0, 255));
  return packed;
}

void VectorPalette::add(const SbColor& color, double area) {
  std::uint32_t key = levels(color);
  auto [found, added] = colourOf.emplace(key, colours.size());
  if (added) colours.push_back(Colour{key, color, leastWeight});
  if (area > 0) colours[found->second].area += area;
}

void VectorPalette::cut(std::vector<std::array<double, 3>>& means) const {
  // Boxes are ranges of order; a box's colours share no value of the
  // component it was last cut along with its sibling's.
  struct Box {
    std::size_t begin, end;
    double spread;  // weighted squared distance from the mean, summed
    int axis;       // the component that varies most
    std::array<double, 3> mean;
  };
  std::vector<std::size_t> order(colours.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto measure = [&](std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, 0, {0, 0, 0}};
    double w = 0, sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
      const Colour& c = colours[order[i]];
      w += c.area;
      for (int k = 0; k < 3; ++k) {
        double v = component(c.key, k);
        sum[k] += c.area * v;
        squares[k] += c.area * v * v;
      }
    }
    double widest = -1;
    for (int k = 0; k < 3; ++k) {
      box.mean[k] = sum[k] / w;
      double spread = std::max(0.0, squares[k] - sum[k] * sum[k] / w);
      box.spread += spread;
      if (spread > widest) {
        widest = spread;
        box.axis = k;
      }
    }
    return box;
  };
  std::vector<Box> boxes{measure(0, order.size())};
  while (boxes.size() < size) {
    std::size_t pick = boxes.size();
    for (std::size_t b = 0; b < boxes.size(); ++b)
      if (boxes[b].end - boxes[b].begin > 1 && boxes[b].spread > 0 &&
          (pick == boxes.size() || boxes[b].spread > boxes[pick].spread))
        pick = b;
    if (pick == boxes.size()) break;  // every box holds one colour
    Box box = boxes[pick];
    // The weighted median of the widest component, from its histogram.
    double histogram[256] = {};
    double total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      const Colour& c = colours[order[i]];
      histogram[component(c.key, box.axis)] += c.area;
      total += c.area;
    }
    int low = 0, high = 255;
    while (low < 255 && histogram[low] == 0) ++low;
    while (high > 0 && histogram[high] == 0) --high;
    if (low >= high) {  // a spread of rounding only
      boxes[pick].spread = 0;
      continue;
    }
    // Cut after the value at which half the weight is reached, but leave
    // something on both sides.
    int split = low;
    for (double below = histogram[low]; below < total / 2 && split + 1 < high;) below += histogram[++split];
    if (split >= high) split = high - 1;
    auto middle = std::stable_partition(order.begin() + static_cast<std::ptrdiff_t>(box.begin),
                                        order.begin() + static_cast<std::ptrdiff_t>(box.end),
                                        [&](std::size_t i) { return component(colours[i].key, box.axis) <= split; });
    std::size_t cut = static_cast<std::size_t>(middle - order.begin());
    boxes[pick] = measure(box.begin, cut);
    boxes.push_back(measure(cut, box.end));
  }
  means.clear();
  for (const Box& box : boxes) means.push_back(box.mean);
}

void VectorPalette::refine(std::vector<std::array<double, 3>>& means) const {
  for (int round = 0; round < refinements; ++round) {
    NearestSearch search(means);
    std::vector<std::array<double, 4>> sums(means.size(), {0, 0, 0, 0});
    for (const Colour& c : colours) {
      double v[3] = {static_cast<double>(component(c.key, 0)), static_cast<double>(component(c.key, 1)),
                     static_cast<double>(component(c.key, 2))};
      std::array<double, 4>& s = sums[search.nearest(v)];
      for (int k = 0; k < 3; ++k) s[k] += c.area * v[k];
      s[3] += c.area;
    }
    for (std::size_t e = 0; e < means.size(); ++e)
      if (sums[e][3] > 0)
        for (int k = 0; k < 3; ++k) means[e][k] = sums[e][k] / sums[e][3];
  }
}

void VectorPalette::choose() {
  entries.clear();
  entryOf.clear();
  entryLevels.clear();
  if (size > 0 && colours.size() <= size) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      entries.push_back(VectorPen{colours[i].first, 0});
      entryOf.emplace(colours[i].key, static_cast<int>(i) + 1);
    }
  } else if (size > 0) {
    std::vector<std::array<double, 3>> means;
    cut(means);
    refine(means);
    for (const std::array<double, 3>& m : means) {
      SbColor colour;
      for (int k = 0; k < 3; ++k) colour[k] = static_cast<float>(std::round(std::clamp(m[k], 0.0, 255.0)) / 255);
      entries.push_back(VectorPen{colour, 0});
    }
  }
  for (const VectorPen& pen : entries) {
    std::uint32_t key = levels(pen.color);
    entryLevels.push_back({static_cast<double>(component(key, 0)), static_cast<double>(component(key, 1)),
                           static_cast<double>(component(key, 2))});
  }
  widthGiven.assign(entries.size(), false);
  if (entryOf.empty() && !entries.empty()) {
    NearestSearch search(entryLevels);
    for (const Colour& c : colours) {
      double v[3] = {static_cast<double>(component(c.key, 0)), static_cast<double>(component(c.key, 1)),
                     static_cast<double>(component(c.key, 2))};
      entryOf.emplace(c.key, search.nearest(v) + 1);
    }
  }
}

int VectorPalette::entryFor(const SbColor& color) const {
  if (entries.empty()) return 0;
  std::uint32_t key = levels(color);
  auto found = entryOf.find(key);
  if (found != entryOf.end()) return found->second;
  // A colour that was not added: the nearest entry.
  double v[3] = {static_cast<double>(component(key, 0)), static_cast<double>(component(key, 1)),
                 static_cast<double>(component(key, 2))};
  return NearestSearch(entryLevels).nearest(v) + 1;
}

void VectorPalette::offerWidth(int entry, float width) {
  if (entry < 1 || entry > static_cast<int>(entries.size())) return;
  if (widthGiven[entry - 1]) return;
  widthGiven[entry - 1] = true;
  entries[entry - 1].width = width;
}
