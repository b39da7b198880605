// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pdf-text-probe [FILE]: writes a page of an extract's lines with QPdfWriter into FILE or into a
// file whose name is not ASCII, reads its text back through poppler's Qt 6 binding and prints
// it; exit status 0 when every line came back. The Windows checks run it under Wine to show
// that the poppler DLLs laid out beside the programs read PDF files.
#include <poppler-qt6.h>
#include <poppler-version.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

const QStringList kLines = {
    QStringLiteral("Extrato da Duimp 26BR0000258971-1"),
    QStringLiteral("DU-E 25BR001936066-3"),
    QStringLiteral("Declaração: 26/0153278-4"),
};

bool writePage(const QString& path, const QString& family) {
  QPdfWriter writer(path);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont font(family);
  font.setPointSize(11);
  painter.setFont(font);
  int y = 300;
  for (const QString& line : kLines) {
    painter.drawText(200, y, line);
    y += 80;
  }
  return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int font = QFontDatabase::addApplicationFont(
      QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/LiberationSans-Regular.ttf"));
  if (font < 0) {
    std::fprintf(stderr, "fonts/LiberationSans-Regular.ttf is not beside the program\n");
    return 1;
  }
  // A path given is where the page is written and left, for the checks to open in a program.
  const QTemporaryDir dir;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : dir.filePath(QStringLiteral("extrato de declaração.pdf"));
  if (!writePage(path, QFontDatabase::applicationFontFamilies(font).value(0))) {
    std::fprintf(stderr, "QPdfWriter wrote no page\n");
    return 1;
  }
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (document == nullptr || document->isLocked() || document->numPages() != 1) {
    std::fprintf(stderr, "poppler did not open %s\n",
                 qUtf8Printable(QDir::toNativeSeparators(path)));
    return 1;
  }
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  const QString text = page->text(QRectF());
  std::printf("poppler %s read: %s\n", qUtf8Printable(Poppler::Version::string()),
              qUtf8Printable(QString(text).replace(QLatin1Char('\n'), QLatin1String(" | "))));
  int missing = 0;
  for (const QString& line : kLines) {
    if (!text.contains(line)) {
      std::fprintf(stderr, "the line \"%s\" did not come back\n", qUtf8Printable(line));
      ++missing;
    }
  }
  return missing == 0 ? 0 : 1;
}
