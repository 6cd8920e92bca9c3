// VectorStateCache: the change checks.
#include "vectorize/VectorStateCache.h"

// Assigns a freshly constructed cache over this one, so a member added later is reset too without
// a change here.
void VectorStateCache::reset() { *this = VectorStateCache(); }

bool VectorStateCache::changeColor(const SbColor& value) { return change(color, value); }
bool VectorStateCache::changeLineColor(const SbColor& value) { return change(lineColor, value); }
bool VectorStateCache::changeFillColor(const SbColor& value) { return change(fillColor, value); }
// Passes on the index alone; the colour held in lineColor is not updated with it.
bool VectorStateCache::changeLineColorIndex(int value) { return change(lineColorIndex, value); }
bool VectorStateCache::changeFillColorIndex(int value) { return change(fillColorIndex, value); }
// A float such as VectorStroke::width widens to double exactly, so equal floats arrive here as
// equal values.
bool VectorStateCache::changeWidth(double value) { return change(width, value); }
bool VectorStateCache::changeCap(VectorLineCap value) { return change(cap, value); }
bool VectorStateCache::changeJoin(VectorLineJoin value) { return change(join, value); }
bool VectorStateCache::changeMiterLimit(double value) { return change(miterLimit, value); }
// 0, which in VectorStroke means no pen was chosen, is handed on like any other number.
bool VectorStateCache::changePen(int value) { return change(pen, value); }
