// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts either program's windows on a real display, walks through them as an operator would
// and saves a PNG of each: scripts/screenshots.sh runs it under Xvfb.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "app/startup.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "preview/preview_window.h"
#include "report/sheet_report.h"
#include "tests/support/main_window_controls.h"
#include "variants/variant_names.h"

namespace {

bool save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool saved = image.save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

void settle(QWidget& window) {
  (void)QTest::qWaitForWindowExposed(&window);
  QTest::qWait(150);
}

}  // namespace

int main(int argc, char** argv) {
  const Variant* chosen = argc == 3 ? variantNamed(argv[1]) : nullptr;
  if (chosen == nullptr) {
    std::fprintf(stderr, "usage: %s %.*s FOLDER\n", argv[0], static_cast<int>(kVariantNames.size()),
                 kVariantNames.data());
    return 2;
  }
  const Variant& variant = *chosen;
  const std::string_view which = argv[1];
  const QString prefix = QString::fromLatin1(argv[1]) + QLatin1Char('-');

  prepareScreenScaling();
  QApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  prepareApplication(app, variant);
  RotulexWindows windows(variant);
  MainWindow& form = windows.mainWindow();
  form.show();
  int failures = 0;
  const auto shot = [&](QWidget& window, const char* name) {
    settle(window);
    if (!save(window.grab().toImage(), folder, prefix + QString::fromLatin1(name))) ++failures;
  };

  QTimer::singleShot(0, &form, [&] {
    settle(form);
    // Typed as the clerk types them: digits only, the field holds the letters.
    const QStringList numbers =
        which == "di"      ? QStringList{"2112345678", "2287654321", "2310203040"}
        : which == "due"   ? QStringList{"240000170788", "190003000299", "170000451567"}
        : which == "duimp" ? QStringList{"1900000004677", "2400001058587", "2600012791360"}
                           : QStringList{"43210987654", "12345678901", "10293847560"};
    for (const QString& number : numbers) {
      QTest::keyClicks(numberField(form), number);
      QTest::keyClick(numberField(form), Qt::Key_Return);
    }
    QTest::keyClicks(numberField(form), numbers.front().left(4));  // a number half typed
    shot(form, "main");

    // The confirmation of "Excluir tudo", answered with Cancel: the list stays. The box shows
    // and the click returns.
    QTest::mouseClick(deleteAllButton(form), Qt::LeftButton);
    if (QWidget* box = QApplication::activeModalWidget()) {
      shot(*box, "confirmation");
      box->close();
    } else {
      std::fprintf(stderr, "the confirmation did not show\n");
      ++failures;
    }

    startRowBox(form)->lineEdit()->setText(QStringLiteral("3"));
    QTest::mouseClick(startRowPreviewButton(form), Qt::LeftButton);
    shot(windows.startRowPreview(), "start-line-preview");

    QTest::mouseClick(helpButton(form), Qt::LeftButton);
    shot(windows.helpWindow(), "help");
    // All windows where the design puts them, as the screen shows them.
    if (!save(form.screen()->grabWindow(0).toImage(), folder, prefix + "screen")) ++failures;
    QTest::mouseClick(windows.helpWindow().okButton, Qt::LeftButton);
    windows.startRowPreview().close();

    // The preview shows and the click returns; the pictures are taken while it is open.
    QTest::keyClick(numberField(form), Qt::Key_Escape);
    numberField(form)->clear();
    QTest::mouseClick(generateButton(form), Qt::LeftButton);
    if (QWidget* preview = windows.report().previewWindow()) {
      // Xvfb has no window manager to maximise the preview: give it the screen as one would.
      preview->setGeometry(preview->screen()->availableGeometry());
      QTest::qWait(300);
      shot(*preview, "sheet-preview");
      shot(form, "main-during-preview");
      if (!save(windows.report().sheetReport().renderImage(96, QImage::Format_RGB32), folder,
                prefix + "sheet-page")) {
        ++failures;
      }
      preview->close();
    } else {
      std::fprintf(stderr, "the sheet preview did not open\n");
      ++failures;
    }
    shot(form, "main-after-preview");

    // Start row 4: the preview opens at the first filled row; then the whole page, drawn
    // smoothed; then a print (to a PDF file, as the printer setup can choose) and the status
    // line saying where it went.
    for (const QString& number : numbers) {
      QTest::keyClicks(numberField(form), number);
      QTest::keyClick(numberField(form), Qt::Key_Return);
    }
    startRowBox(form)->lineEdit()->setText(QStringLiteral("4"));
    generateButton(form)->click();
    if (PreviewWindow* preview = windows.report().sheetReport().previewWindow()) {
      preview->setGeometry(preview->screen()->availableGeometry());
      QTest::qWait(300);
      shot(*preview, "sheet-preview-row4");
      preview->findChild<QAction*>(QStringLiteral("fitPageAction"))->trigger();
      shot(*preview, "sheet-preview-whole-page");
      QPrinter& printer = windows.report().sheetReport().printer();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(folder.absoluteFilePath(prefix + QStringLiteral("printed.pdf")));
      preview->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
      (void)QTest::qWaitFor([&] { return !preview->isPrinting(); }, 60000);
      shot(*preview, "sheet-preview-after-print");
      preview->close();
    } else {
      std::fprintf(stderr, "the sheet preview did not open\n");
      ++failures;
    }
    form.close();
  });
  const int code = QApplication::exec();
  return code != 0 || failures != 0 ? 1 : 0;
}
