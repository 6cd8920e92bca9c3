// PoPrintMonitorPreview: the preview of what a monitor's Accept would write, as a picture or a PNG file, headless.
#pragma once

#include <QImage>

#include <string>

class PoPrintMonitor;

// The whole sheet at the resolution asked for, drawn from the monitor's
// current settings by the pipeline through a QPainter writer that says what
// the format's writer says (PoPreviewAction): the same pens, grey levels,
// palette and hidden-line drawing as the file. Needs no display and no
// QApplication (QImage and QPainter paint without one). The scene is
// traversed on every call.
class PoPrintMonitorPreview {
public:
  // A null picture when there is nothing to draw: no target (error: "the
  // monitor has nothing to print"), or a page the format refuses (error:
  // why, as the file's output would say).
  static QImage render(const PoPrintMonitor& monitor, double dotsPerInch,
                       std::string* error = nullptr);
  // Renders and saves the picture as PNG; false with the reason in error.
  static bool write(const PoPrintMonitor& monitor, const char* pngFile, double dotsPerInch,
                    std::string* error = nullptr);
};
