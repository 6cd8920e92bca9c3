// PoPreviewAction: an action that takes a monitor action's settings and draws its page into a picture.
#pragma once

#include <QImage>

#include <memory>
#include <string>

#include "vectorize/SoVectorizeAction.h"

class PoPrintMonitor;

// A copy of another action's page settings and of what its writer says of
// itself (WriterTraits), drawn through the same pipeline into a picture by a
// PoQtPreviewWriter: the picture holds what the file would. The scene is
// gathered once from a monitor's target (gather) and can be drawn again
// with new settings without a traversal (draw), so the settings and the
// scene may come from different threads' moments: the action itself is used
// by one thread at a time.
class PoPreviewAction : public SoVectorizeAction {
public:
  PoPreviewAction();
  ~PoPreviewAction() override;

  SoVectorOutput* getVectorOutput() const override;
  WriterTraits getWriterTraits() const override { return traits; }
  VectorPlotStyle getPlotStyle() const override { return plotStyle; }

  // Takes every page setting of action, its writer's traits and its plot style.
  void takeSettings(const SoVectorizeAction& action);
  void setPixelsPerMillimetre(double pixels) { pixelsPerMillimetre = pixels; }
  double getPixelsPerMillimetre() const { return pixelsPerMillimetre; }

  // The scene of what the monitor prints, traversed now; nullptr when the
  // monitor has no target.
  static std::shared_ptr<const VectorScene> gather(const PoPrintMonitor& monitor);
  // The page of the settings with the scene drawn on it; a null picture
  // when the page is refused (error then says why).
  QImage draw(const VectorScene& scene, std::string* error = nullptr);

protected:
  std::unique_ptr<VectorWriter> createWriter() override;
  void endTraversal() override;

private:
  class Output;
  std::unique_ptr<Output> output;
  WriterTraits traits;
  VectorPlotStyle plotStyle;
  double pixelsPerMillimetre = 4;
  QImage picture;                         // what the writer of the last draw painted
  std::shared_ptr<VectorScene> gathered;  // during gather
};
