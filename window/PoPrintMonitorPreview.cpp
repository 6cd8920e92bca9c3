// PoPrintMonitorPreview: gather the monitor's scene, draw it with its settings, save the picture.
#include "window/PoPrintMonitorPreview.h"

#include "monitor/PoPrintMonitor.h"
#include "window/PoPreviewAction.h"

// The resolution becomes pixels per millimetre: 254 dots per inch gives 10, so a 210 mm wide sheet
// is about 2100 pixels wide.
QImage PoPrintMonitorPreview::render(const PoPrintMonitor& monitor, double dotsPerInch,
                                     std::string* error) {
  std::shared_ptr<const VectorScene> scene = PoPreviewAction::gather(monitor);
  if (!scene || !monitor.getAction()) {
    if (error) *error = "the monitor has nothing to print";
    return QImage();
  }
  PoPreviewAction action;
  action.takeSettings(*monitor.getAction());
  action.setPixelsPerMillimetre(dotsPerInch / 25.4);
  return action.draw(*scene, error);
}

bool PoPrintMonitorPreview::write(const PoPrintMonitor& monitor, const char* pngFile,
                                  double dotsPerInch, std::string* error) {
  // Render reports into a local string, so the reason is at hand whether or not the caller passed
  // error.
  std::string reason;
  QImage picture = render(monitor, dotsPerInch, &reason);
  if (picture.isNull()) {
    if (error) *error = reason.empty() ? "nothing was drawn" : reason;
    return false;
  }
  // The format is named, so the file's suffix does not choose it.
  if (!picture.save(QString::fromLocal8Bit(pngFile), "PNG")) {
    if (error) *error = std::string("cannot write the picture '") + pngFile + "'";
    return false;
  }
  // Success empties error, so no message of an earlier call remains.
  if (error) error->clear();
  return true;
}
