// BatchRun: build, show, edit, accept, check the file, report.
#include "BatchRun.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "BatchError.h"
#include "BatchOptions.h"
#include "ElementEditor.h"
#include "ElementFinder.h"
#include "FormatTable.h"
#include "ListPrinter.h"
#include "OpenElement.h"
#include "SceneSource.h"
#include "SettingsPrinter.h"
#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "vectorize/SoVectorOutput.h"

namespace {

// The name Accept writes to is the text of the monitor's "Filename" field.
std::string fileNameShown(ElementFinder& finder) {
  OpenElement field(finder.find("Filename", ElementFinder::TO_SET, true));
  return static_cast<PoXtEditTextData*>(field.getElement())->getString();
}

// The monitor stays silent when the file cannot be written; the output
// kept the reason.
void checkWritten(PrintSession& session, const std::string& fileName) {
  SoVectorOutput& output = session.getOutput();
  if (output.hadError()) {
    const char* message = output.getErrorMessage();
    throw BatchError(BatchError::FAILED, message && *message
                                             ? std::string(message)
                                             : "cannot write " + fileName);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error))
    throw BatchError(BatchError::FAILED, "no file was written to " + fileName);
}

}  // namespace

void BatchRun::run(const BatchOptions& options, std::ostream& out) {
  const FormatTable::Format* format = FormatTable::find(options.format);
  if (!format)
    throw BatchError::usage("unknown format '" + options.format + "' (known: " +
                            FormatTable::knownNames() + ")");
  SceneSource scene(options);
  std::unique_ptr<PrintSession> session = format->create(format->displayName);
  PoPrintMonitor& monitor = session->getMonitor();
  monitor.setApply(scene.getRoot());
  if (options.output) monitor.setFileName(options.output->c_str());
  monitor.show();
  if (options.presentation) monitor.setPresentation(*options.presentation);

  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  if (!dialog) throw BatchError(BatchError::FAILED, "the monitor has no dialog window");
  ElementFinder finder(dialog);
  ElementEditor editor(finder);
  for (const BatchEdit& edit : options.edits) {
    if (edit.kind == BatchEdit::SET)
      editor.set(edit.label, edit.value);
    else
      editor.press(edit.label);
  }

  if (options.list) {
    ListPrinter::print(finder, out);
    if (options.showSettings) SettingsPrinter::print(*session, out);
    return;
  }

  std::string fileName = fileNameShown(finder);
  editor.accept();
  checkWritten(*session, fileName);
  std::error_code error;
  std::uintmax_t bytes = std::filesystem::file_size(fileName, error);
  if (error)
    throw BatchError(BatchError::FAILED, "cannot read the size of " + fileName + ": " +
                                             error.message());
  out << "wrote " << fileName << " (" << session->getFormatName() << ", " << bytes
      << " bytes)\n";
  if (options.showSettings) SettingsPrinter::print(*session, out);
}
