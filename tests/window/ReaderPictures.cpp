// ReaderPictures: Ghostscript, hp2xx and LibreOffice run on a file, their pictures read back.
#include "ReaderPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>

#include "PictureAgreement.h"

namespace ReaderPictures {

namespace {

// The rounding has to match the preview's, or the test's size checks fail: 120 mm at 100 dpi is
// 472.44 and gives 472, 100 mm is 393.7 and gives 394.
long pixels(double millimetres, double dotsPerInch) {
  return std::lround(millimetres * dotsPerInch / 25.4);
}

// Searches the PATH. Asking first keeps a missing program apart from one that fails, since the
// test skips the former and fails on the latter.
bool installed(const char* program) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// Runs a program to its end; "" or its output when it failed.
std::string run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess process;
  // Both streams land in one text, so hp2xx() finds the report it looks for whichever stream
  // carries it, and a failure message shows everything the program said.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // Waits up to two minutes. A program that cannot be started ends here as well, and output is
  // then left untouched.
  if (!process.waitForFinished(120000)) return program.toStdString() + " did not finish";
  QString said = QString::fromLocal8Bit(process.readAll());
  if (output) *output = said;
  // A crash is tested apart from the exit code, which means nothing after one.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return program.toStdString() + " failed: " + said.toStdString();
  return "";
}

// The picture of at least width x height pixels, cut or padded with white
// at the right and bottom to exactly that size.
BenchPicture sized(const QImage& image, long width, long height) {
  QImage out(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  out.fill(Qt::white);
  // Stops at the smaller of the two sizes. An image 473 pixels wide loses its last column for a
  // width of 472; one of 471 leaves a white column at the right.
  for (int y = 0; y < std::min<long>(height, image.height()); ++y)
    for (int x = 0; x < std::min<long>(width, image.width()); ++x) out.setPixel(x, y, image.pixel(x, y));
  return fromImage(out);
}

// The box of the picture's pixels that are not white.
QRect inkBox(const QImage& image) {
  // The box starts inside out, so the first ink pixel sets all four sides. Without ink, or with a
  // null image, right stays -1 and the result is an empty QRect, which the callers test for.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xffffff) != 0xffffff) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // QRect takes both corners as inclusive, so a single ink pixel gives a box of 1 x 1.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

BenchPicture fromImage(const QImage& image) {
  // QImage pads its rows to a multiple of 4 bytes while BenchPicture packs them: 471 pixels take
  // 1413 bytes here but 1416 there. That is why the copy goes row by row.
  QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  BenchPicture picture;
  picture.width = rgb.width();
  picture.height = rgb.height();
  // The cast comes first so that the product is computed in size_t and cannot overflow an int.
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(rgb.constScanLine(y), picture.width * 3, &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3]);
  return picture;
}

// The reverse of fromImage(), again by rows because of QImage's padding.
QImage toImage(const BenchPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(&picture.rgb[static_cast<std::size_t>(y) * picture.width * 3], picture.width * 3,
                image.scanLine(y));
  return image;
}

std::string ghostscript(const std::string& psFile, double paperWidth, double paperHeight,
                        double dotsPerInch, BenchPicture& picture) {
  if (!installed("gs")) return "not installed";
  PictureAgreement::Rendering rendering;
  rendering.dpi = static_cast<int>(dotsPerInch);
  // The renderer takes the sheet in points, 72 to the inch: 120 mm become 340.16 and 100 mm become
  // 283.46.
  rendering.width = paperWidth * 72 / 25.4;
  rendering.height = paperHeight * 72 / 25.4;
  return PictureAgreement::render(psFile, rendering, picture);
}

std::string hp2xx(const std::string& hpglFile, double paperWidth, double paperHeight,
                  double dotsPerInch, const QImage& preview, BenchPicture& picture) {
  if (!installed("hp2xx")) return "not installed";
  // The window of the whole sheet in plotter units (40 a millimetre); the
  // pbm mode writes a colour PPM once the pens have colours.
  QString ppm = QString::fromStdString(hpglFile + ".ppm");
  QString said;
  // For a sheet of 120 x 100 mm the window runs to 4800 and 4000 plotter units.
  std::string failed = run(
      "hp2xx", {"-m", "pbm", "-x", "0", "-X", QString::number(std::lround(paperWidth * 40)), "-y",
                "0", "-Y", QString::number(std::lround(paperHeight * 40)), "-w",
                QString::number(paperWidth), "-h", QString::number(paperHeight), "-d",
                QString::number(dotsPerInch), "-f", ppm, QString::fromStdString(hpglFile)},
      &said);
  if (!failed.empty()) return failed;
  // An exit code of 0 does not show that the whole plot was understood, so the count in the output
  // must be there and be 0. Otherwise a picture with parts left out would be compared.
  if (!said.contains("HPGL command(s) ignored: 0")) return "hp2xx ignored commands: " + said.toStdString();
  QImage image(ppm);
  // The image is fully loaded into memory, so its file can go before the result is checked.
  QFile::remove(ppm);
  if (image.isNull()) return "hp2xx drew no picture: " + said.toStdString();
  QRect readerInk = inkBox(image), previewInk = inkBox(preview);
  if (readerInk.isEmpty() || previewInk.isEmpty()) return "a picture has no ink";
  // How much farther in the reader's ink begins: (15, 12) against the preview's (12, 9) gives a
  // pad of (3, 3). A negative value cannot come from padding, and a large one would hide a
  // misplaced drawing, so both are refused below.
  QPoint pad = readerInk.topLeft() - previewInk.topLeft();
  if (pad.x() < 0 || pad.y() < 0 || pad.x() > 8 || pad.y() > 8)
    return "hp2xx's picture lies too far from the preview's";
  // Starting the copy at pad drops that many columns and rows at the left and top, so both ink
  // boxes begin at the same pixel. sized() then brings the picture to the sheet's size.
  picture = sized(image.copy(QRect(pad, image.size())), pixels(paperWidth, dotsPerInch),
                  pixels(paperHeight, dotsPerInch));
  return "";
}

std::string pdftoppm(const std::string& pdfFile, double paperWidth, double paperHeight,
                     double dotsPerInch, BenchPicture& picture) {
  if (!installed("pdftoppm")) return "not installed";
  QString stem = QString::fromStdString(pdfFile + ".page");
  // With -singlefile the picture is named stem.png, without a page number. Both smoothing switches
  // are off because blended edge pixels would count as differences.
  std::string failed = run("pdftoppm", {"-r", QString::number(dotsPerInch), "-aa", "no",
                                        "-aaVector", "no", "-png", "-singlefile",
                                        QString::fromStdString(pdfFile), stem});
  if (!failed.empty()) return failed;
  QImage image(stem + ".png");
  QFile::remove(stem + ".png");
  if (image.isNull()) return "pdftoppm drew no picture";
  picture = sized(image, pixels(paperWidth, dotsPerInch), pixels(paperHeight, dotsPerInch));
  return "";
}

std::string rsvg(const std::string& svgFile, double paperWidth, double paperHeight,
                 double dotsPerInch, BenchPicture& picture) {
  if (!installed("rsvg-convert")) return "not installed";
  QFile file(QString::fromStdString(svgFile));
  if (!file.open(QIODevice::ReadOnly)) return "cannot read the SVG file";
  QByteArray svg = file.readAll();
  int root = svg.indexOf("<svg ");
  if (root < 0) return "the SVG file has no <svg> element";
  // "<svg " has 5 characters, so the attribute lands right after the space: <svg width=... becomes
  // <svg shape-rendering="crispEdges" width=...
  svg.insert(root + 5, "shape-rendering=\"crispEdges\" ");
  QString crisp = QString::fromStdString(svgFile + ".crisp.svg");
  QFile copy(crisp);
  // Comparing the byte count catches a write that was cut short.
  if (!copy.open(QIODevice::WriteOnly) || copy.write(svg) != svg.size()) return "cannot write a copy";
  // Closing flushes the copy, which another process reads next.
  copy.close();
  QString png = QString::fromStdString(svgFile + ".png");
  // Without a background colour the undrawn parts of the sheet would be transparent and not paper
  // white.
  std::string failed = run("rsvg-convert", {"--dpi-x", QString::number(dotsPerInch), "--dpi-y",
                                            QString::number(dotsPerInch), "--background-color",
                                            "white", "-o", png, crisp});
  // Removed before the failure check, so that the copy goes on both paths.
  QFile::remove(crisp);
  if (!failed.empty()) return failed;
  QImage image(png);
  QFile::remove(png);
  if (image.isNull()) return "rsvg-convert drew no picture";
  picture = sized(image.convertToFormat(QImage::Format_RGB32), pixels(paperWidth, dotsPerInch),
                  pixels(paperHeight, dotsPerInch));
  return "";
}

std::string libreOffice(const std::string& cgmFile, const std::string& profile,
                        const QImage& preview, BenchPicture& picture) {
  // Both are needed: soffice turns the CGM into a PDF, and gs draws that PDF twice, first to
  // measure it and then to place it.
  if (!installed("soffice") || !installed("gs")) return "not installed";
  QFileInfo cgm(QString::fromStdString(cgmFile));
  // A profile of its own keeps this run from handing the job to a LibreOffice that is already open
  // under the user's profile.
  std::string failed =
      run("soffice", {"-env:UserInstallation=file://" + QString::fromStdString(profile),
                      "--headless", "--convert-to", "pdf", "--outdir", cgm.absolutePath(),
                      cgm.absoluteFilePath()});
  if (!failed.empty()) return failed;
  // completeBaseName() drops the last suffix alone, as the converter does: drawing.cgm gives
  // drawing.pdf.
  QString pdf = cgm.absolutePath() + "/" + cgm.completeBaseName() + ".pdf";
  if (!QFile::exists(pdf)) return "LibreOffice wrote no PDF";

  // The ink's box in the PDF, in points from the page's top-left corner,
  // from a fine rendering of the whole slide (a box device would count the
  // white that LibreOffice paints too).
  constexpr double fine = 300;
  QString whole = pdf + ".whole.png";
  failed = run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                      "-r" + QString::number(fine), "-sOutputFile=" + whole, pdf});
  if (!failed.empty()) return failed;
  QImage slide(whole);
  QFile::remove(whole);
  QRect slideInk = inkBox(slide);
  QRect previewInk = inkBox(preview);
  if (slideInk.isEmpty() || previewInk.isEmpty()) return "a picture has no ink";
  // Pixels of the fine rendering become points: pixel 300 lies at 72. The 1 is added because
  // QRect's right side is the last ink pixel, not the edge behind it.
  double left = slideInk.left() * 72 / fine, right = (slideInk.right() + 1) * 72 / fine;
  double top = slideInk.top() * 72 / fine;
  // Pixels per point, and the page window that puts the slide's ink box on
  // the preview's: gs draws the box's top-left corner at the preview's.
  double scale = (previewInk.right() + 1 - previewInk.left()) / (right - left);
  // With slide ink from 100 to 400 points and preview ink 400 pixels wide from pixel 40, scale is
  // 1.333 and the window begins at 100 - 30 = 70. Point 100 is then drawn at 30 * 1.333 = pixel
  // 40.
  double windowLeft = left - previewInk.left() / scale;
  double windowTop = top - previewInk.top() / scale;  // from the slide's top
  double slideHeight = slide.height() * 72 / fine;
  // PDF measures upwards from the bottom, so the window's lower edge is needed. On a slide 400
  // points high, a window from 60 that is 180 high has its bottom at 400 - 60 - 180 = 160.
  double windowBottom = slideHeight - windowTop - preview.height() / scale;
  QString png = pdf + ".png";
  // The resolution is pixels per point times 72, so 1.333 gives 96 dpi. -g with -dFIXEDMEDIA holds
  // the picture to the preview's size whatever the PDF's page size, and the translation moves the
  // window's lower left corner to the origin.
  failed = run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                      "-r" + QString::number(scale * 72, 'f', 6), "-dFIXEDMEDIA",
                      QStringLiteral("-g%1x%2").arg(preview.width()).arg(preview.height()),
                      "-sOutputFile=" + png, "-c",
                      QStringLiteral("<</Install{%1 %2 translate}>> setpagedevice")
                          .arg(-windowLeft, 0, 'f', 6)
                          .arg(-windowBottom, 0, 'f', 6),
                      "-f", pdf});
  if (!failed.empty()) return failed;
  QImage image(png);
  QFile::remove(png);
  if (image.isNull()) return "Ghostscript drew no picture of LibreOffice's PDF";
  picture = sized(image, preview.width(), preview.height());
  return "";
}

}  // namespace ReaderPictures
