// ListPrinter: prints what --set and --press can reach, window by window, top to bottom.
#pragma once

#include <iosfwd>

class ElementFinder;

// One line per element: its kind, the name --set and --press take, and what
// it shows now (a text field the text as typed). A fold toggle is a column
// header; the items of its column follow it indented, also when the column
// is folded (it is opened to look and folded again). A window heading says
// "(hidden)" for the monitor's window after Accept or Cancel hid it.
class ListPrinter {
public:
  static void print(ElementFinder& finder, std::ostream& out);
};
