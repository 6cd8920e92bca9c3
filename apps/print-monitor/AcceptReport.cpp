// AcceptReport: the scene, the output's error and the file, read after an Accept.
#include "AcceptReport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "PrintSession.h"
#include "ShownText.h"
#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoVectorOutput.h"

// Settles what an Accept achieved by asking in a fixed order: the session for a scene, the output
// for its error, then the disk. The first question that fails ends the check with its reason, so
// an old file under the same name is not reported as written after a failed write. Only a regular
// file is measured and, for HPGL, read back.
AcceptReport AcceptReport::check(PrintSession& session, const std::string& fileName,
                                 const std::string& shownName) {
  AcceptReport report;
  if (!session.getScene()) {
    report.result = NOTHING_TO_DRAW;
    report.reason = "nothing to draw: no scene was given";
    return report;
  }
  SoVectorOutput& output = session.getOutput();
  if (output.hadError()) {
    const char* message = output.getErrorMessage();
    report.result = WRITE_FAILED;
    report.reason = ShownText::oneLine(message && *message ? std::string(message)
                                                           : "cannot write " + shownName);
    return report;
  }
  std::error_code error;
  // The error_code form reports a failed lookup through the status instead of throwing, so a
  // missing file ends as NO_FILE.
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  if (!std::filesystem::exists(status)) {
    report.result = NO_FILE;
    report.reason = "no file was written to " + ShownText::oneLine(shownName);
    return report;
  }
  report.result = WRITTEN;
  if (!std::filesystem::is_regular_file(status)) {
    // A FIFO or a device has no size of its own: what was sent is the size.
    report.bytes = output.getBytesWritten();
    return report;
  }
  std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (!error) report.bytes = size;
  if (dynamic_cast<SoHPGLVectorOutput*>(&output)) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the stream failed, and plot then stays empty while the
    // result is still WRITTEN.
    if (in) report.plot = HpglPlotReader::read(text.str());
  }
  return report;
}
