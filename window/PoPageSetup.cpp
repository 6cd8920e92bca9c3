// PoPageSetup: the layout turned into drawing size, start position and orientation, typed into the monitor's fields.
#include "window/PoPageSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtChoiceButtonData.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "toolkit/PoXtFoldToggleData.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorPaperSize.h"
#include "vectorize/VectorScene.h"
#include "vectorize/VectorViewScale.h"
#include "vectorize/VectorWriter.h"

namespace {

// The base items the page is set through, by their bits: an element's ID
// is its item's bit with the base type.
enum PageItem { UNIT_ITEM = 0, WIDTH_ITEM, HEIGHT_ITEM, POS_X_ITEM, POS_Y_ITEM, ORIENTATION_ITEM };

constexpr int baseId(int item) { return PoPrintMonitor::BASE_ITEM_TYPE | (1 << item); }

std::string shown(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value,
                                         std::chars_format::general, 6).ptr);
}

// A number that is the whole of text (blanks around it allowed).
bool readNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Traverses the monitor's target for its first camera and the bounds of
// what it draws, keeping nothing else: a first pass finds the box, a second
// (only without a camera, whose view depends on it) the point farthest from
// the box's centre. The scene made of them gives the view the pipeline would
// take: the camera, or for none a bounding sphere of the same centre and
// radius.
class ViewGatherer : public SoVectorizeAction {
public:
  SoVectorOutput* getVectorOutput() const override { return nullptr; }

  std::unique_ptr<VectorScene> gather(const PoPrintMonitor& monitor) {
    if (!monitor.applyTo(this) || !(low[0] <= high[0])) return nullptr;
    auto result = std::make_unique<VectorScene>();
    result->hasCamera = hasCamera;
    result->camera = camera;
    for (int i = 0; i < 3; ++i) centre[i] = static_cast<float>((low[i] + high[i]) / 2);
    farthest = centre;
    if (!hasCamera) {
      secondPass = true;
      monitor.applyTo(this);
    }
    SbVec3f reach = farthest - centre;
    for (const SbVec3f& p : {centre - reach, centre + reach}) {
      VectorScene::Point point;
      point.position = p;
      result->points.push_back(point);
    }
    return result;
  }

protected:
  std::unique_ptr<VectorWriter> createWriter() override { return nullptr; }
  void endTraversal() override {
    VectorScene& gathered = getGatheredScene();
    if (!secondPass && gathered.hasCamera) {
      hasCamera = true;
      camera = gathered.camera;
    }
    gathered.clear();
  }
  void triangle(const SoPrimitiveVertex (&corners)[3], int, const SoPrimitiveStyle&) override {
    for (const SoPrimitiveVertex& corner : corners) add(corner.point);
  }
  void polyline(const SoPrimitiveVertex* corners, int count, bool,
                const SoPrimitiveStyle&) override {
    for (int i = 0; i < count; ++i) add(corners[i].point);
  }
  void point(const SoPrimitiveVertex& point, const SoPrimitiveStyle&) override {
    add(point.point);
  }

private:
  void add(const SbVec3f& p) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(p[i])) return;
    if (secondPass) {
      if ((p - centre).length() > (farthest - centre).length()) farthest = p;
      return;
    }
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], double(p[i]));
      high[i] = std::max(high[i], double(p[i]));
    }
  }

  double low[3] = {INFINITY, INFINITY, INFINITY};
  double high[3] = {-INFINITY, -INFINITY, -INFINITY};
  bool secondPass = false;
  SbVec3f centre, farthest;
  bool hasCamera = false;
  VectorScene::Camera camera;
};

// Edits of the monitor's dialog as a user makes them: an element is found
// by its ID, in a folded column by opening the column first; the columns
// opened are folded again at the end.
class DialogEdits {
public:
  explicit DialogEdits(PoXtDialog* dialog) : dialog(dialog) {}
  ~DialogEdits() {
    for (auto key = opened.rbegin(); key != opened.rend(); ++key) {
      int index = dialog->findElementKey(*key);
      if (auto* toggle = foldToggle(index); toggle && toggle->isUnfolded())
        dialog->valueChangedByUser(index);
    }
  }

  // The index of the element with this ID, -1 when the dialog has none in
  // any column.
  int find(int id) {
    if (int index = indexOf(id); index >= 0) return index;
    for (int i = 0; i < dialog->getNum(); ++i) {
      PoXtFoldToggleData* toggle = foldToggle(i);
      if (!toggle || toggle->isUnfolded()) continue;
      unsigned long key = dialog->getElementKey(i);
      dialog->valueChangedByUser(i);
      if (int index = indexOf(id); index >= 0) {
        opened.push_back(key);
        return index;
      }
      i = dialog->findElementKey(key);
      dialog->valueChangedByUser(i);
    }
    return -1;
  }

  void type(int index, const std::string& text) {
    static_cast<PoXtEditTextData*>(dialog->get1Value(index))->setString(text.c_str());
    dialog->valueChangedByUser(index);
  }

  void choose(int index, int state) {
    static_cast<PoXtToggleButtonData*>(dialog->get1Value(index))->setState(state);
    dialog->valueChangedByUser(index);
  }

private:
  int indexOf(int id) const {
    for (int i = 0; i < dialog->getNum(); ++i)
      if (dialog->get1Value(i)->getID() == id) return i;
    return -1;
  }
  PoXtFoldToggleData* foldToggle(int index) const {
    PoXtElementData* element = dialog->get1Value(index);
    if (!element || element->getKind() != PoXtElementData::FOLD_TOGGLE) return nullptr;
    return static_cast<PoXtFoldToggleData*>(element);
  }

  PoXtDialog* dialog;
  std::vector<unsigned long> opened;
};

// A length in the unit of the "Unit :" entries: inches, millimetres, metres.
double inUnit(double millimetres, int unit) {
  switch (unit) {
    case SoVectorizeAction::UNIT_INCH: return millimetres / 25.4;
    case SoVectorizeAction::UNIT_METER: return millimetres / 1000;
    default: return millimetres;
  }
}

// The text "%f" shows, without the locale: six decimals.
std::string fieldText(double value) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
  return std::string(text, end);
}

bool refuse(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

PoPageSetup::PoPageSetup(PoPrintMonitor& monitor) : monitor(monitor) {}

PoPageSetup::~PoPageSetup() = default;

void PoPageSetup::sceneChanged() { scene.reset(); }

const VectorScene* PoPageSetup::viewScene(std::string* error) {
  if (!scene) scene = ViewGatherer().gather(monitor);
  if (!scene && error) *error = "the monitor has nothing to print, so no scale can be measured";
  return scene.get();
}

PoPageLayout PoPageSetup::current(const SoVectorizeAction& action) {
  PoPageLayout layout;
  SbVec2f size = action.getDrawingDimensions();
  SbVec2f start = action.getStartPosition();
  layout.marginX = start[0];
  layout.marginY = start[1];
  layout.paperWidth = std::fabs(size[0]) + 2 * start[0];
  layout.paperHeight = std::fabs(size[1]) + 2 * start[1];
  layout.orientation = action.getOrientation() == SoVectorizeAction::LANDSCAPE
                           ? PoPageLayout::LANDSCAPE
                           : PoPageLayout::PORTRAIT;
  return layout;
}

bool PoPageSetup::apply(const PoPageLayout& layout, std::string* error) {
  SoVectorizeAction* action = monitor.getAction();
  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  if (!action || !dialog) return refuse(error, "the monitor has no action or no window");
  const double w = layout.paperWidth, h = layout.paperHeight;
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)))
    return refuse(error, "the sheet needs a width and a height above 0");
  if (!(layout.marginX >= 0 && layout.marginY >= 0))
    return refuse(error, "a margin cannot be negative");
  const double areaWidth = w - 2 * layout.marginX, areaHeight = h - 2 * layout.marginY;
  if (!(areaWidth > 0 && areaHeight > 0))
    return refuse(error, "margins of " + shown(layout.marginX) + " and " +
                             shown(layout.marginY) + " mm leave nothing of a " + shown(w) +
                             " x " + shown(h) + " mm sheet");
  const bool landscape = layout.orientation == PoPageLayout::KEEP
                             ? action->getOrientation() == SoVectorizeAction::LANDSCAPE
                             : layout.orientation == PoPageLayout::LANDSCAPE;

  // The drawing area on the sheet, millimetres.
  double sizeX = areaWidth, sizeY = areaHeight;
  if (!layout.fit) {
    if (!(layout.scale > 0 && std::isfinite(layout.scale)))
      return refuse(error, "a scale must be a number above 0");
    if (!(modelUnit > 0))
      return refuse(error, "the model's unit is not known, so it cannot be drawn at a fixed "
                           "scale; say what unit it is in");
    const VectorScene* view = viewScene(error);
    if (!view) return false;
    // The picture turns with the orientation; the view is fitted to it.
    double pictureWidth = landscape ? areaHeight : areaWidth;
    double pictureHeight = landscape ? areaWidth : areaHeight;
    VectorViewScale fitted = VectorViewScale::of(*view, pictureWidth, pictureHeight);
    if (!fitted.valid)
      return refuse(error, std::string("no fixed scale can be measured: ") + fitted.problem);
    double factor = layout.scale * modelUnit / fitted.millimetresPerUnit;
    double drawnWidth = fitted.viewportWidth * factor, drawnHeight = fitted.viewportHeight * factor;
    if (drawnWidth > pictureWidth * (1 + 1e-6) || drawnHeight > pictureHeight * (1 + 1e-6))
      return refuse(error, "at that scale the drawing is " + shown(drawnWidth) + " x " +
                               shown(drawnHeight) + " mm, more than the " +
                               shown(pictureWidth) + " x " + shown(pictureHeight) +
                               " mm the sheet holds within its margins");
    // The fields keep six decimals; a hundredth of a millimetre is no drawing.
    if (!(drawnWidth >= 0.01 && drawnHeight >= 0.01))
      return refuse(error, "at that scale the drawing is " + shown(drawnWidth) + " x " +
                               shown(drawnHeight) + " mm, too small to be drawn");
    sizeX = landscape ? drawnHeight : drawnWidth;
    sizeY = landscape ? drawnWidth : drawnHeight;
  }
  const double startX = (w - sizeX) / 2, startY = (h - sizeY) / 2;

  DialogEdits edits(dialog);
  const int orientation = edits.find(baseId(ORIENTATION_ITEM));
  const int fields[4] = {edits.find(baseId(WIDTH_ITEM)), edits.find(baseId(HEIGHT_ITEM)),
                         edits.find(baseId(POS_X_ITEM)), edits.find(baseId(POS_Y_ITEM))};
  const bool turning = landscape != (action->getOrientation() == SoVectorizeAction::LANDSCAPE);
  if (std::count(fields, fields + 4, -1) > 0 || (turning && orientation < 0))
    return refuse(error, "the monitor does not offer the drawing size, start position and "
                         "orientation to set");
  // The unit the fields take is the one "Unit :" shows; without that item
  // they keep the unit the monitor starts with, millimetres (not the first
  // of the item's entries, inches).
  int unit = SoVectorizeAction::UNIT_MILLIMETER;
  int unitIndex = edits.find(baseId(UNIT_ITEM));
  if (unitIndex >= 0)
    unit = static_cast<PoXtChoiceButtonData*>(dialog->get1Value(unitIndex))->getSelectedItem();

  const double values[4] = {sizeX, sizeY, startX, startY};
  // The fields read floats: a length past their range would be refused.
  for (double value : values)
    if (!(std::fabs(inUnit(value, unit)) <= std::numeric_limits<float>::max()))
      return refuse(error, "a sheet of " + shown(w) + " x " + shown(h) +
                               " mm is more than the monitor's fields take");

  // Opening a column moves the elements after it, and an edit may too:
  // each element is found again right before its edit.
  if (turning) edits.choose(edits.find(baseId(ORIENTATION_ITEM)), landscape ? 1 : 0);
  const int ids[4] = {baseId(WIDTH_ITEM), baseId(HEIGHT_ITEM), baseId(POS_X_ITEM),
                      baseId(POS_Y_ITEM)};
  for (int i = 0; i < 4; ++i) edits.type(edits.find(ids[i]), fieldText(inUnit(values[i], unit)));

  SbVec2f size = action->getDrawingDimensions(), start = action->getStartPosition();
  const double got[4] = {size[0], size[1], start[0], start[1]};
  for (int i = 0; i < 4; ++i)
    if (std::fabs(got[i] - values[i]) > 0.01 + 1e-4 * std::fabs(values[i]))
      return refuse(error, "the monitor did not take the page as typed: it holds a drawing of " +
                               shown(size[0]) + " x " + shown(size[1]) + " mm at " +
                               shown(start[0]) + ", " + shown(start[1]) + " mm");
  if (error) error->clear();
  return true;
}

bool PoPageSetup::parsePaper(std::string_view text, double& width, double& height,
                             std::string* error) {
  if (const VectorPaperSize* sheet = VectorPaperSize::find(text)) {
    width = sheet->width;
    height = sheet->height;
    return true;
  }
  std::string_view::size_type by = text.find_first_of("xX");
  double x = 0, y = 0;
  if (by != std::string_view::npos && readNumber(text.substr(0, by), x) &&
      readNumber(text.substr(by + 1), y)) {
    if (x > 0 && y > 0) {
      width = x;
      height = y;
      return true;
    }
    return refuse(error, "a sheet of " + std::string(text) + " mm has no area");
  }
  std::string known;
  int count = 0;
  const VectorPaperSize* sheets = VectorPaperSize::all(&count);
  for (int i = 0; i < count; ++i) known += std::string(i ? ", " : "") + sheets[i].name;
  return refuse(error, "unknown paper '" + std::string(text) + "' (known: " + known +
                           ", or WIDTHxHEIGHT in millimetres)");
}

bool PoPageSetup::parseMargins(std::string_view text, double& x, double& y, std::string* error) {
  std::string_view::size_type comma = text.find(',');
  double a = 0, b = 0;
  bool read = comma == std::string_view::npos
                  ? readNumber(text, a) && (b = a, true)
                  : readNumber(text.substr(0, comma), a) && readNumber(text.substr(comma + 1), b);
  if (!read)
    return refuse(error, "margins are one length or X,Y in millimetres, got '" +
                             std::string(text) + "'");
  if (a < 0 || b < 0) return refuse(error, "a margin cannot be negative");
  x = a;
  y = b;
  return true;
}

bool PoPageSetup::parseScale(std::string_view text, double& scale, std::string* error) {
  std::string_view::size_type colon = text.find(':');
  double paper = 0, model = 1;
  bool read = colon == std::string_view::npos
                  ? readNumber(text, paper)
                  : readNumber(text.substr(0, colon), paper) &&
                        readNumber(text.substr(colon + 1), model);
  if (!read || !(paper > 0) || !(model > 0))
    return refuse(error, "a scale is PAPER:MODEL (1:2) or a number above 0, got '" +
                             std::string(text) + "'");
  scale = paper / model;
  return true;
}

bool PoPageSetup::parseUnit(std::string_view text, double& millimetresPerUnit,
                            std::string* error) {
  static const struct {
    const char* name;
    double millimetres;
  } units[] = {{"mm", 1}, {"cm", 10}, {"m", 1000}, {"in", 25.4}};
  for (const auto& unit : units)
    if (text == unit.name) {
      millimetresPerUnit = unit.millimetres;
      return true;
    }
  return refuse(error, "unknown unit '" + std::string(text) + "' (known: mm, cm, m, in)");
}
