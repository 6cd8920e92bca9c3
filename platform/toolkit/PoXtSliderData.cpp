// PoXtSliderData: the groove colours and trigger mode shared by both sliders.
#include "toolkit/PoXtSliderData.h"

namespace {

bool sameColors(const std::vector<PoXtColor>& a, const std::vector<PoXtColor>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

}  // namespace

PoXtSliderData::PoXtSliderData(const char* label, int triggerMode)
    : PoXtElementData(label), triggerMode(triggerMode) {}

// Two colours are the two ends of the groove, so they count as spread evenly.
void PoXtSliderData::setAppearance(const PoXtColor& from, const PoXtColor& to) {
  setAppearance(2, std::vector<PoXtColor>{from, to}.data(), 1);
}

void PoXtSliderData::setAppearance(int count, const PoXtColor* newColors, int newSpread) {
  std::vector<PoXtColor> run;
  if (count > 0 && newColors) run.assign(newColors, newColors + count);
  if (run.empty()) newSpread = 0;
  if (newSpread == spread && sameColors(run, colors)) return;
  colors = std::move(run);
  spread = newSpread;
  changed();
}
