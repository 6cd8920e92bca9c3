// BatchError: a failure of a batch run, told to the user in one message with an exit status.
#pragma once

#include <stdexcept>
#include <string>

// Thrown wherever the run cannot go on; main prints the message on stderr and
// exits with the status. A command-line mistake also points to --help.
class BatchError : public std::runtime_error {
public:
  // FAILED: an edit or the write failed. BAD_INPUT: the command line or the
  // model it names cannot be used.
  enum Status { FAILED = 1, BAD_INPUT = 2 };

  BatchError(Status status, const std::string& message, bool pointsToHelp = false)
      : std::runtime_error(message), status(status), pointsToHelp(pointsToHelp) {}

  // A mistake in the command line itself.
  static BatchError usage(const std::string& message) { return {BAD_INPUT, message, true}; }

  Status getStatus() const { return status; }
  bool pointToHelp() const { return pointsToHelp; }

private:
  Status status;
  bool pointsToHelp;
};
