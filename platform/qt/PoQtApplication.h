// PoQtApplication: the QApplication of a program that shows toolkit dialogs, with numbers kept in
// the "C" locale.
#pragma once

#include <QApplication>

// Qt switches the C library to the user's locale when the application starts.
// Under a locale with a decimal comma, "%f" would then show and read "2,5",
// and what is typed, shown and written into files would disagree. This
// application puts the numeric locale back to "C" (the rest of the user's
// locale stays), and so does keepNumbersInC for a program that makes its own
// QApplication.
class PoQtApplication : public QApplication {
  Q_OBJECT

public:
  // argc must outlive the application, as for every QApplication.
  PoQtApplication(int& argc, char** argv);

  // Call after the QApplication is made.
  static void keepNumbersInC();
};
