// BatchRun: build, show, run the steps, accept, check the file, report.
#include "BatchRun.h"

#include <ostream>

#include "AcceptReport.h"
#include "BatchError.h"
#include "BatchOptions.h"
#include "EditSteps.h"
#include "FormatTable.h"
#include "ListPrinter.h"
#include "OpenElement.h"
#include "SceneSource.h"
#include "SettingsFile.h"
#include "SettingsPrinter.h"
#include "ShownText.h"
#include "monitor/PoPrintMonitor.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"

namespace {

// The name Accept writes to is the text of the monitor's "Filename" field.
std::string fileNameShown(ElementFinder& finder) {
  OpenElement field(finder.find("Filename", ElementFinder::TO_SET, true), finder.getOpener());
  return static_cast<PoXtEditTextData*>(field.getElement())->getString();
}

// One line for a file written by an Accept; a BatchError when none was.
// For a HPGL file, a second line: what it asks of a pen plotter, and how long.
void reportAccept(PrintSession& session, ElementFinder& finder, const PlotOptions& plot,
                  std::ostream& out) {
  std::string fileName = fileNameShown(finder);
  AcceptReport report = AcceptReport::check(session, fileName, fileName);
  if (report.result != AcceptReport::WRITTEN) throw BatchError(BatchError::FAILED, report.reason);
  out << "wrote " << ShownText::oneLine(fileName) << " (" << session.getFormatName() << ", "
      << (report.bytes ? std::to_string(*report.bytes) + " bytes" : "size unknown") << ")\n";
  if (report.plot) out << "plot: " << HpglPlotReader::describe(*report.plot, plot.speeds) << "\n";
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
  session->setScene(scene.getRoot());
  scene.keepModelFrom(session->getOutput());
  options.plot.applyTo(session->getOutput());
  if (options.output) {
    monitor.setFileName(options.output->c_str());
    FormatTable::prepareFor(*session, *options.output);
  }
  monitor.show();
  if (options.presentation) monitor.setPresentation(*options.presentation);

  PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
  if (!dialog) throw BatchError(BatchError::FAILED, "the monitor has no dialog window");
  EditSteps steps(monitor, dialog);
  steps.setModelUnit(scene.getModelUnit());
  auto printAsked = [&] {
    if (options.list) ListPrinter::print(steps.getFinder(), out);
    if (options.showSettings) SettingsPrinter::print(*session, out);
  };

  ElementEditor::Pressed last = ElementEditor::OTHER;
  bool accepted = false;
  try {
    for (const BatchEdit& edit : options.edits) {
      last = steps.run(edit);
      if (last == ElementEditor::ACCEPT) {
        accepted = true;
        reportAccept(*session, steps.getFinder(), options.plot, out);
      }
    }
  } catch (const BatchError& error) {
    // What the failed step left is still shown when it was asked for; the
    // run stops there, without an Accept.
    if (error.getStatus() == BatchError::FAILED) printAsked();
    throw;
  }

  // A run that ends with a press of Accept or Cancel has had its end.
  if (!options.list && last == ElementEditor::OTHER) {
    steps.getEditor().accept();
    reportAccept(*session, steps.getFinder(), options.plot, out);
  } else if (!options.list && last == ElementEditor::CANCEL && !accepted) {
    out << "cancelled: nothing was written\n";
  }
  printAsked();
  if (options.saveSettings) {
    SettingsFile::save(steps.getFinder(), *options.saveSettings, scene);
    out << "saved the settings to " << ShownText::oneLine(*options.saveSettings) << '\n';
  }
}
