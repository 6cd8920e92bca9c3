// PoQtApplication: the application object and the one place that fixes the numeric locale.
#include "qt/PoQtApplication.h"

#include <QLocale>

#include <clocale>

PoQtApplication::PoQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  keepNumbersInC();
}

void PoQtApplication::keepNumbersInC() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}
