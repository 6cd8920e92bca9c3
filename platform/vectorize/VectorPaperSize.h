// VectorPaperSize: the sheets of paper known by name (ISO A0-A5, US Letter, Legal, Tabloid), their sizes in millimetres.
#pragma once

#include <string_view>

// A sheet as it is fed, portrait: width below height. The names are those
// printers and PostScript's media comments use ("A4", "Letter").
struct VectorPaperSize {
  const char* name;
  double width, height;  // millimetres

  // Every known sheet, count of them in count.
  static const VectorPaperSize* all(int* count);
  // The sheet of that name in any case ("a4", "LETTER"); "ANSI B" and
  // "ANSI-B" name Tabloid. nullptr when none is named so.
  static const VectorPaperSize* find(std::string_view name);
  // The sheet of this size, portrait or turned, within half a millimetre;
  // nullptr for a size of no known sheet.
  static const VectorPaperSize* match(double width, double height);
};
