// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// window-pictures: grabs each window of one program as the screen it runs on paints it (main
// window, help, start-line preview, the sheet preview's toolbar) and writes them as PNGs, so
// that a test can set the screen's scale in the environment and compare the pictures.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <array>
#include <cstdio>
#include <string_view>

#include "app/startup.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "preview/preview_window.h"
#include "preview/save_dialog.h"
#include "report/quick_report.h"
#include "variants/variant.h"

namespace {

bool save(QWidget& widget, const QDir& folder, const char* name) {
  (void)QTest::qWaitForWindowExposed(widget.window());
  QApplication::processEvents();
  const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  if (widget.grab().toImage().save(path)) return true;
  std::fprintf(stderr, "could not write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[1]) != "de" && std::string_view(argv[1]) != "di")) {
    std::fprintf(stderr, "usage: %s de|di FOLDER\n", argv[0]);
    return 2;
  }
  const bool import = std::string_view(argv[1]) == "di";
  const Variant& variant = import ? importVariant() : exportVariant();
  prepareScreenScaling();
  QApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  prepareApplication(app, variant);
  RotulexWindows windows(variant);
  MainWindow& form = windows.mainWindow();
  form.show();
  (void)QTest::qWaitForWindowActive(&form);

  // A list with entries, one of them selected, and a number half typed.
  for (const char* number :
       import ? std::array{"2112345678", "2287654321"} : std::array{"43210987654", "12345678901"}) {
    QTest::keyClicks(form.numberField, QString::fromLatin1(number));
    QTest::keyClick(form.numberField, Qt::Key_Return);
  }
  QTest::keyClicks(form.numberField, QStringLiteral("4321"));
  bool saved = save(form, folder, "main");

  windows.helpWindow().show();
  saved = save(windows.helpWindow(), folder, "help") && saved;

  windows.startRowPreview().showRowsFrom(3);
  windows.startRowPreview().show();
  saved = save(windows.startRowPreview(), folder, "start-line-preview") && saved;

  SheetReport& quickRep = windows.report().sheetReport();
  PdfSaveDialog saveDialog;
  PreviewWindow preview(quickRep, quickRep, quickRep.alignment, saveDialog);
  preview.resize(1200, 600);
  preview.show();
  QToolBar* toolBar = preview.findChild<QToolBar*>();
  saved = toolBar != nullptr && save(*toolBar, folder, "preview-toolbar") && saved;
  return saved ? 0 : 1;
}
