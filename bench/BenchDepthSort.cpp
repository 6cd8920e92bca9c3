// BenchDepthSort: projection, a sort by mean depth, and one batch of fills through the PostScript writer.
#include "BenchDepthSort.h"

#include "vectorize/PSWriter.h"
#include "vectorize/SoPSVectorOutput.h"
#include "vectorize/VectorProjection.h"
#include "vectorize/VectorView.h"

#include <algorithm>
#include <numeric>

namespace BenchDepthSort {

// Projects the scene, orders whole triangles from far to near, gathers them into one fill batch in
// paper coordinates and writes that batch as a single PostScript page. Hiding rests on painting
// order alone, so the batch has to keep the sorted order. The file is opened only after the batch
// is complete, and its error state is read after closing.
std::string write(const VectorPage& page, const VectorScene& scene, const std::string& path) {
  const VectorPageGeometry& geometry = page.geometry;
  VectorView view(scene, geometry.pictureWidth(), geometry.pictureHeight());
  VectorProjection projection;
  projection.build(scene, view, 2048, false);
  std::vector<std::size_t> order(projection.triangles.size());
  std::iota(order.begin(), order.end(), 0);
  // The sum of the three corner depths sorts the same way as their mean, so no division is needed.
  auto depth = [&](std::size_t i) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    return t.depth[0] + t.depth[1] + t.depth[2];
  };
  // Larger depth comes first. Triangles of equal depth keep their order in the projection, which
  // makes the result repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return depth(a) > depth(b); });
  VectorFillBatch batch;
  for (std::size_t i : order) {
    const VectorProjection::Triangle& t = projection.triangles[i];
    for (int k = 0; k < 3; ++k)
      batch.points.push_back(geometry.pictureToPaper(projection.toPicture(t.x[k], t.y[k])));
    batch.ends.push_back(static_cast<std::uint32_t>(batch.points.size()));
    batch.colors.push_back(projection.colors[i]);
  }
  SoPSVectorOutput output;
  if (!output.openOutputFile(path.c_str())) return output.getErrorMessage();
  PSWriter writer(output, true);
  writer.beginDocument(geometry);
  writer.beginPage(geometry, {});
  writer.fillPolygons(batch);
  writer.endPage();
  writer.endDocument();
  output.closeOutputFile();
  return output.hadError() ? output.getErrorMessage() : "";
}

}  // namespace BenchDepthSort
