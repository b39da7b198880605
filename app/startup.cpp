// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of either deliverable.
#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include "app/end_signals.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/button_pictures.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "page_renderer/bundled_fonts.h"
#include "report/quick_report.h"

void prepareApplication(QApplication& app, const Variant& variant) {
  // The title goes in as the application's name, not its display name: Qt would append a
  // display name to every other window's caption ("Visualização — Gerador ...").
  QCoreApplication::setApplicationName(QString::fromUtf8(
      variant.applicationTitle.data(), static_cast<qsizetype>(variant.applicationTitle.size())));
  installDesignFontSubstitutes();

  // Qt's own dialogs (printing, page set-up, file choice, the preview's tools) speak
  // Portuguese where the translations are installed; without them they stay in English.
  const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brazil);
  auto* translator = new QTranslator(&app);
  if (translator->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }

  QApplication::setWindowIcon(barcodePicture());
  // The main window ends the program itself, whatever other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
}

void connectMainWindow(MainWindow& mainWindow) {
  QObject::connect(mainWindow.numberField, &NumberField::keyPressed, &mainWindow,
                   &MainWindow::onNumberFieldKeyPressed);
  QObject::connect(mainWindow.numberField, &NumberField::pasted, &mainWindow,
                   &MainWindow::onNumberFieldPasted);
}

void connectRotulexWindows(MainWindow& mainWindow, LabelSheet& report, MessageBoxes& boxes) {
  connectMainWindow(mainWindow);
  mainWindow.setMessageBoxes(boxes);
  report.setMessageBoxes(boxes);
  QObject::connect(&report.sheetReport(), &SheetReport::afterPreview, &report,
                   &LabelSheet::onAfterPreview);
  QObject::connect(&report, &LabelSheet::sheetReset, &mainWindow,
                   &MainWindow::clearDeclarationList);
}

RotulexWindows::RotulexWindows(const Variant& variant)
    : mainWindow_(std::make_unique<MainWindow>(variant)),
      report_(std::make_unique<LabelSheet>(variant.sheetBarcode)),
      helpWindow_(std::make_unique<HelpWindow>(variant)),
      startRowPreview_(std::make_unique<StartRowPreview>()) {
  mainWindow_->attachWindows(report_.get(), helpWindow_.get(), startRowPreview_.get());
  connectRotulexWindows(*mainWindow_, *report_, messageBoxes_);
  QObject::connect(mainWindow_.get(), &MainWindow::closed, mainWindow_.get(),
                   [this] { endProgram(); });
}

RotulexWindows::~RotulexWindows() = default;

void RotulexWindows::setMessageBoxes(MessageBoxes& boxes) {
  mainWindow_->setMessageBoxes(boxes);
  report_->setMessageBoxes(boxes);
}

void RotulexWindows::endProgram() {
  helpWindow_->hide();
  startRowPreview_->hide();
  // Closing the sheet's preview ends its nested loop and runs the reset as usual.
  if (report_->previewOpen()) {
    if (QWidget* preview = report_->previewWindow()) preview->close();
  }
  // Without a running loop (a window closed before the program runs) there is nothing to end.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void prepareScreenScaling() {
  // The design's sizes and positions are logical pixels: on a scaled desktop (a 4K screen at
  // 2, a laptop at 1.25 or 1.5) the windows grow with it, drawn at the screen's pixel density.
  // Fractional scales are kept as they are (Qt's default), not rounded to whole ones.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int runRotulex(int& argc, char** argv, const Variant& variant) {
  prepareScreenScaling();
  chooseFontEngine();
  QApplication app(argc, argv);
  prepareApplication(app, variant);
  RotulexWindows windows(variant);
  // The desktop ending the session, or Ctrl+C in a terminal, ends the program as closing its main
  // window does, once the event loop has finished what it was doing (a PDF being saved).
  const EndSignals endSignals([&windows] { windows.quit(); });
  windows.mainWindow().show();
  return QApplication::exec();
}
