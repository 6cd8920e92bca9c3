// getOffsetBit: the number of the lowest set bit of a mask.
#include <bit>

#include "toolkit/menuColumn.h"

int getOffsetBit(unsigned long value) {
  if (value == 0) return -1;
  return std::countr_zero(value);
}
