// SoVectorizeAction: the action that draws a scene into a vector output, and its page settings.
#pragma once

#include "scene/SbColor.h"
#include "scene/SbVec2f.h"
#include "scene/SoPrimitiveAction.h"
#include "vectorize/VectorPage.h"
#include "vectorize/VectorPipelineOptions.h"
#include "vectorize/VectorPipelineStatistics.h"
#include "vectorize/VectorPlotStyle.h"
#include "vectorize/VectorScene.h"

#include <memory>
#include <vector>

class SoVectorOutput;
class VectorWriter;

// Lengths are stored in millimetres and exchanged in the unit asked for
// (1 inch = 25.4 mm, 1 m = 1000 mm). The border width and the miter limit
// carry no unit: the border is drawn border width times the nominal width
// wide. Defaults: an A4 portrait page with 10 mm margins, that is a drawing
// of 190 x 277 mm at 10, 10 mm. Setters store what they are given (zero and
// negative lengths included); a negative pen count is taken as 0. An
// enumeration arrives as the int its caller cast: a setter given a value
// outside its enumeration (an orientation, colour translation, line end or
// join, or the unit of its lengths) changes nothing and keeps the current
// setting, so a getter always returns one of the enumerators. A getter asked
// for a unit outside the enumeration answers in millimetres.
//
// apply (on a node, a path or a path list) traverses the scene, visiting
// every node it reaches and gathering the world-space triangles, lines and
// points its shapes give, its first camera and its lights (a VectorScene),
// and then hands one page to the output's writer if the output is open: the
// settings, read once into a VectorPage, and the scene go through
// VectorPipeline's stages to the writer. A page whose lengths lie beyond
// what the format's numbers reach is refused: the output records why, and
// nothing is written. When the output is not open, apply traverses and
// writes nothing.
class SoVectorizeAction : public SoPrimitiveAction {
public:
  enum DimensionUnit { UNIT_INCH = 0, UNIT_MILLIMETER = 1, UNIT_METER = 2 };
  enum Orientation { PORTRAIT = 0, LANDSCAPE = 1 };
  enum ColorTranslationMethod { REVERSE_ONLY_BLACK_AND_WHITE = 0, AS_IS = 1, REVERSE = 2 };
  enum EndLineStyle { BUTT_END = 0, SQUARE_END = 1, TRIANGULAR_END = 2, ROUND_END = 3 };
  enum JoinLineStyle {
    NO_JOIN = 0,
    MITERED_JOIN = 1,
    MITERED_BEVELED_JOIN = 2,
    TRIANGULAR_JOIN = 3,
    ROUND_JOIN = 4
  };

  ~SoVectorizeAction() override;

  // The output the drawing goes to; each concrete action has its own.
  virtual SoVectorOutput* getVectorOutput() const = 0;

  virtual void setDrawingDimensions(const SbVec2f& size, DimensionUnit unit = UNIT_MILLIMETER);
  virtual void setDrawingDimensions(float width, float height,
                                    DimensionUnit unit = UNIT_MILLIMETER);
  virtual SbVec2f getDrawingDimensions(DimensionUnit unit = UNIT_MILLIMETER) const;

  virtual void setStartPosition(const SbVec2f& position, DimensionUnit unit = UNIT_MILLIMETER);
  virtual void setStartPosition(float x, float y, DimensionUnit unit = UNIT_MILLIMETER);
  virtual SbVec2f getStartPosition(DimensionUnit unit = UNIT_MILLIMETER) const;

  virtual void setOrientation(Orientation orientation);
  virtual Orientation getOrientation() const;

  virtual void setBorder(float width, const SbColor& color = SbColor(0, 0, 0));
  virtual void getBorder(float* width, SbColor* color) const;

  virtual void setBackgroundColor(int on, const SbColor& color = SbColor(0, 0, 0));
  // Returns the on flag.
  virtual int getBackgroundColor(SbColor* color) const;

  virtual void setNominalWidth(float width, DimensionUnit unit = UNIT_MILLIMETER);
  virtual float getNominalWidth(DimensionUnit unit = UNIT_MILLIMETER) const;

  virtual void setMiterLimit(float limit);
  virtual float getMiterLimit() const;

  virtual void setColorTranslationMethod(ColorTranslationMethod method);
  virtual ColorTranslationMethod getColorTranslationMethod() const;
  virtual void setLineEndStyle(EndLineStyle style);
  virtual EndLineStyle getLineEndStyle() const;
  virtual void setLineJoinsStyle(JoinLineStyle style);
  virtual JoinLineStyle getLineJoinsStyle() const;

  // count pens, one colour and one width each; count 0 comes with no arrays
  // and empties the table. A negative count is taken as 0.
  virtual void setPenDescription(int count, const SbColor* colors, const float* widths,
                                 DimensionUnit unit = UNIT_MILLIMETER);
  // Fills getPenNum() colours and widths; either array may be nullptr.
  virtual void getPenDescription(SbColor* colors, float* widths,
                                 DimensionUnit unit = UNIT_MILLIMETER) const;
  virtual int getPenNum() const;

  virtual void setColorPriority(int flag);
  virtual int getColorPriority() const;

  // The page the current settings describe, lengths in millimetres.
  VectorPage getPage() const;

  // Draws a scene given as plain primitives (world coordinates, camera,
  // lights) into the output, as apply draws what its traversal gathers:
  // for programs that make their primitives themselves.
  void drawScene(const VectorScene& scene);
  // The same from a scene the caller gives up, emptied once it is projected.
  void drawScene(VectorScene&& scene);
  // What the last apply or drawScene did, stage by stage.
  const VectorPipelineStatistics& getPipelineStatistics() const { return statistics; }
  void setPipelineOptions(const VectorPipelineOptions& options) { pipelineOptions = options; }

  // What the writer of the current settings says of itself, asked without
  // an open output: what it draws natively (VectorCapabilities), how many
  // pens it addresses, how far its numbers reach, and whether it writes
  // colours as grey levels. A preview draws through a writer that says the
  // same, so that it shows what the file will hold. By default a colour
  // device that draws everything natively.
  struct WriterTraits {
    unsigned capabilities = ~0u;
    int penCount = 0;
    double maximumExtent = 1e6;
    bool grey = false;
  };
  virtual WriterTraits getWriterTraits() const;
  // How the output lays out the drawing's lines (VectorPlotStyle), read once
  // per drawing: by default the hidden lines of the output's settings.
  virtual VectorPlotStyle getPlotStyle() const;

protected:
  SoVectorizeAction();
  // The traits a writer says of itself, with grey as the output asks.
  static WriterTraits traitsOf(const VectorWriter& writer, bool grey);

  // The writer for the drawing of this apply, or nullptr when there is
  // nothing to write to (the output is not open). Called once per apply,
  // after the traversal.
  virtual std::unique_ptr<VectorWriter> createWriter() = 0;

  void beginTraversal() override;
  void endTraversal() override;
  // What the traversal has gathered so far; endTraversal draws and clears it.
  VectorScene& getGatheredScene() { return scene; }
  // What the shapes give goes into the scene: a face with its corners'
  // mean colour (faces are shaded flat), a line with its width, a point with
  // its size; the first camera reached is the one drawn through.
  void reserveTriangles(std::size_t count) override;
  void triangle(const SoPrimitiveVertex (&corners)[3], int edgeMask,
                const SoPrimitiveStyle& style) override;
  void polyline(const SoPrimitiveVertex* corners, int count, bool closed,
                const SoPrimitiveStyle& style) override;
  void point(const SoPrimitiveVertex& point, const SoPrimitiveStyle& style) override;
  void camera(const SoCamera& camera, const SbMatrix& toWorld) override;
  void light(const SoLight& light, const SbMatrix& toWorld) override;

private:
  // spent: the scene itself when the pipeline may empty it once projected.
  void drawScene(const VectorScene& scene, VectorScene* spent);

  SbVec2f drawingSize{190, 277};
  SbVec2f startPosition{10, 10};
  Orientation orientation = PORTRAIT;
  float borderWidth = 0;
  SbColor borderColor{0, 0, 0};
  int backgroundOn = 0;
  SbColor backgroundColor{0, 0, 0};
  float nominalWidth = 0.35f;
  float miterLimit = 10;
  ColorTranslationMethod colorTranslation = REVERSE_ONLY_BLACK_AND_WHITE;
  EndLineStyle lineEnd = BUTT_END;
  JoinLineStyle lineJoins = NO_JOIN;
  std::vector<SbColor> penColors;
  std::vector<float> penWidths;  // millimetres
  int colorPriority = 1;
  // What the traversal gathers, in world coordinates.
  VectorScene scene;
  VectorPipelineOptions pipelineOptions;
  VectorPipelineStatistics statistics;
};
