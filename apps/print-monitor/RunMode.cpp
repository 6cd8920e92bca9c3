// RunMode: the choice between batch mode and the window, from the options and the environment.
#include "RunMode.h"

#include <cstdlib>
#include <string_view>

#include "BatchOptions.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

RunMode::Mode RunMode::choose(const BatchOptions& options) {
  if (options.batch) return BATCH;
  if (options.gui || options.screenshot || options.preview) return GUI;
  bool batchWork = !options.edits.empty() || options.list || options.showSettings;
  return !batchWork && displayAvailable() ? GUI : BATCH;
}

bool RunMode::displayAvailable() {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return true;
  if (!isSet("QT_QPA_PLATFORM")) return false;
  std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  // "offscreen:fontengine=..." names the offscreen platform too.
  platform = platform.substr(0, platform.find(':'));
  return platform != "offscreen" && platform != "minimal";
}
