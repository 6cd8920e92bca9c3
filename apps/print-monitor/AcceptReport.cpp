// AcceptReport: the scene, the output's error and the file, read after an Accept.
#include "AcceptReport.h"

#include <filesystem>
#include <system_error>

#include "PrintSession.h"
#include "vectorize/SoVectorOutput.h"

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
    report.reason = message && *message ? std::string(message) : "cannot write " + shownName;
    return report;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) {
    report.result = NO_FILE;
    report.reason = "no file was written to " + shownName;
    return report;
  }
  report.result = WRITTEN;
  std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (!error) report.bytes = size;
  return report;
}
