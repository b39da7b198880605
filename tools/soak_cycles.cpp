// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A day at the counter in one run: the generate cycle again and again, with the program's memory
// after each stretch of cycles, to see whether it levels off.
#include <malloc.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "page_renderer/bundled_fonts.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"
#include "variants/variant.h"

namespace {

// The sheet's 27 labels.
constexpr int kSheetNumbers = 27;
// The cycles reported besides every `every`-th one: the first stretch, where caches fill.
constexpr int kSettledCycle = 100;

long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// What the program holds on the heap, as against what the allocator keeps from the system.
long heapInUseKb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

// Pasted as a clerk pastes a spreadsheet column: one Rotulex DE/DSE number a line, new ones each
// cycle.
QString sheetOfNumbers(int cycle) {
  QStringList lines;
  for (int n = 0; n < kSheetNumbers; ++n) {
    lines << QString::number(43210000000LL + (cycle * kSheetNumbers + n) % 1000000 * 7);
  }
  return lines.join(QLatin1Char('\n'));
}

struct Soak {
  RotulexWindows& windows;
  QDir folder;
  int cycles = 0;
  int every = 0;
  int done = 0;
  long settledRssKb = 0;
  int failures = 0;
  int enterIgnored = 0;

  void report() const {
    std::printf("%6d %10.1f %10.1f %8lld\n", done, residentKb() / 1024.0, heapInUseKb() / 1024.0,
                static_cast<long long>(QApplication::allWidgets().size()));
    std::fflush(stdout);
  }

  QString pdfPath(int cycle) const {
    return folder.filePath(QStringLiteral("etiquetas-%1.pdf").arg(cycle));
  }

  void answerFileDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* name =
        dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (name == nullptr) {
      std::fprintf(stderr, "cycle %d: no file dialog with a name field\n", done);
      ++failures;
      if (dialog != nullptr) dialog->reject();
      return;
    }
    (void)QTest::qWaitForWindowExposed(dialog);
    // A new name each time, as each sheet gets its own, typed and confirmed with Enter.
    name->selectAll();
    QTest::keyClicks(name, pdfPath(done));
    // The completer's list of names would take the Enter meant for the dialog.
    if (name->completer() != nullptr) name->completer()->popup()->hide();
    // Now and then (under load, one cycle in a few hundred) Enter does not reach "Salvar" at
    // once: Enter again a moment later, as a clerk would, and in the end the dialog's own accept.
    for (int tries = 0; tries < 20 && dialog->isVisible(); ++tries) {
      if (tries > 0) QTest::qWait(50);
      if (name->completer() != nullptr) name->completer()->popup()->hide();
      QTest::keyClick(name, Qt::Key_Return);
    }
    if (!dialog->isVisible()) return;
    // Counted and told, then the name handed to the dialog directly so that the run goes on.
    ++enterIgnored;
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QAbstractButton* save = buttons != nullptr ? buttons->buttons().value(0) : nullptr;
    std::fprintf(stderr, "cycle %d: the file dialog took no Enter (name %s, button %s %s)\n", done,
                 qPrintable(name->text()), save != nullptr ? qPrintable(save->text()) : "-",
                 save != nullptr && save->isEnabled() ? "enabled" : "disabled");
    dialog->selectFile(pdfPath(done));
    static_cast<QDialog*>(dialog)->accept();
  }

  void cycle() {
    MainWindow& form = windows.mainWindow();
    QGuiApplication::clipboard()->setText(sheetOfNumbers(done));
    form.numberField->setFocus();
    QTest::keyClick(form.numberField, Qt::Key_V, Qt::ControlModifier);
    if (form.declarationList->count() != kSheetNumbers) {
      std::fprintf(stderr, "cycle %d: the paste left %d numbers in the list\n", done,
                   static_cast<int>(form.declarationList->count()));
      ++failures;
    }
    // Inside the preview's own loop: "Salvar PDF…" and its file dialog answered, then the window
    // closed by "Fechar".
    QTimer::singleShot(0, &form, [this] {
      auto* preview = qobject_cast<PreviewWindow*>(windows.report().previewWindow());
      if (preview == nullptr) {
        std::fprintf(stderr, "cycle %d: the sheet preview did not open\n", done);
        ++failures;
        return;
      }
      (void)QTest::qWaitForWindowExposed(preview);
      QTimer::singleShot(0, preview, [this] { answerFileDialog(); });
      preview->findChild<QAction*>(QStringLiteral("savePdfAction"))->trigger();
      if (!preview->statusText().startsWith(QStringLiteral("Página salva"))) {
        std::fprintf(stderr, "cycle %d: the page was not saved: %s\n", done,
                     qPrintable(preview->statusText()));
        ++failures;
      }
      QFile::remove(pdfPath(done));
      preview->findChild<QAction*>(QStringLiteral("closeAction"))->trigger();
    });
    QTest::mouseClick(form.generateButton, Qt::LeftButton);
    ++done;
    if (done == kSettledCycle) settledRssKb = residentKb();
    if (done % every == 0 || done == kSettledCycle) report();
    if (failures > 0 || done == cycles) {
      QCoreApplication::exit(failures > 0 ? 1 : 0);
      return;
    }
    // Back to the program's own loop between cycles, as between two clerks' clicks.
    QTimer::singleShot(0, &form, [this] { cycle(); });
  }
};

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--cycles N] [--every N]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = 1000;
  int every = 250;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return usage(argv[0]);
    const char* value = argv[++i];
    if (option == "--cycles") {
      cycles = std::atoi(value);
    } else if (option == "--every") {
      every = std::atoi(value);
    } else {
      return usage(argv[0]);
    }
  }
  if (cycles <= 0 || every <= 0) return usage(argv[0]);

  prepareScreenScaling();
  chooseFontEngine();
  QApplication app(argc, argv);
  prepareApplication(app, exportVariant());
  // Named here: the default name would take the application's, which holds a slash.
  const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("rotulex-soak-XXXXXX")));
  if (!scratch.isValid()) {
    std::fprintf(stderr, "no scratch folder: %s\n", qPrintable(scratch.errorString()));
    return 1;
  }
  RotulexWindows windows(exportVariant());
  windows.mainWindow().show();
  Soak soak{windows, QDir(scratch.path()), cycles, every};
  std::printf("%6s %10s %10s %8s\n", "cycle", "rss_mb", "heap_mb", "widgets");
  QTimer::singleShot(0, &windows.mainWindow(), [&soak, &windows] {
    (void)QTest::qWaitForWindowExposed(&windows.mainWindow());
    soak.report();
    soak.cycle();
  });
  const int status = QApplication::exec();
  if (soak.done > kSettledCycle) {
    if (soak.enterIgnored > 0) {
      std::printf("the file dialog took no Enter %d times\n", soak.enterIgnored);
    }
    std::printf("after cycle %d: %+.1f MB per 250 cycles\n", kSettledCycle,
                (residentKb() - soak.settledRssKb) / 1024.0 * 250 / (soak.done - kSettledCycle));
  }
  return status;
}
