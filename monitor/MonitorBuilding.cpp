// Steps that every concrete monitor's constructor and buildWidget share.
#include "monitor/MonitorBuilding.h"

#include <cstring>

#include "toolkit/menuColumn.h"

// Makes a monitor's file name copy and column array, both with new[], so the owner must release
// them with delete[]; name must not be null.
char* copyFileName(const char* name) {
  char* copy = new char[std::strlen(name) + 1];
  std::strcpy(copy, name);
  return copy;
}

menuColumn* createColumns(int count, PoXtDialog* dialog, PoMonitorState* monitor) {
  menuColumn* columns = new menuColumn[count];
  for (int j = 0; j < count; ++j) {
    columns[j].setDialog(dialog);
    columns[j].setData(monitor);
  }
  return columns;
}
