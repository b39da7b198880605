// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Rotulex DE/DSE as a clerk does (the window shown, 27 numbers typed, "Gerar códigos",
// the preview closed) and marks each moment in the system calls it makes, as a look-up of
// /rotulex-lookup-mark/NAME, so that scripts/check_file_lookups.sh can count, under strace,
// the files the program looks for in vain after each. Prints the resident memory at each
// moment (Linux).
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "variants/variant.h"

namespace {

// The process's resident memory now, from /proc; 0 where there is none.
double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

void mark(const char* moment) {
  const std::string path = std::string("/rotulex-lookup-mark/") + moment;
  (void)access(path.c_str(), F_OK);
  std::printf("%s: resident %.1f MB\n", moment, residentMb());
  std::fflush(stdout);
}

QWidget* shownPreview() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == QStringLiteral("Visualizar impressão")) {
      return window;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  prepareScreenScaling();
  QApplication app(argc, argv);
  prepareApplication(app, exportVariant());
  RotulexWindows windows(exportVariant());
  MainWindow& form = windows.mainWindow();
  int failures = 0;

  // While the preview is open: let it settle, close it as the clerk does, and end the program a
  // moment later.
  QTimer previewWatch;
  previewWatch.setInterval(20);
  QObject::connect(&previewWatch, &QTimer::timeout, &form, [&] {
    QWidget* preview = shownPreview();
    if (preview == nullptr) return;
    previewWatch.stop();
    (void)QTest::qWaitForWindowExposed(preview);
    QTest::qWait(600);
    mark("preview-shown");
    preview->close();
    QTimer::singleShot(600, &form, [&] {
      mark("preview-closed");
      form.close();
    });
  });

  QTimer::singleShot(0, &form, [&] {
    if (!QTest::qWaitForWindowExposed(&form)) {
      std::fprintf(stderr, "lookup-tour: the main window was never shown\n");
      ++failures;
      form.close();
      return;
    }
    mark("mapped");
    // Long enough for what start-up leaves for later to have run.
    QTest::qWait(900);
    mark("settled");
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"));
    auto* generate = form.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    if (field == nullptr || generate == nullptr) {
      std::fprintf(stderr, "lookup-tour: the number field or \"Gerar códigos\" is missing\n");
      ++failures;
      form.close();
      return;
    }
    for (long long k = 0; k < 27; ++k) {
      QTest::keyClicks(field, QString::number(10000000000LL + k * 123456789LL));
      QTest::keyClick(field, Qt::Key_Return);
    }
    mark("typed");
    previewWatch.start();
    QTest::mouseClick(generate, Qt::LeftButton);
  });
  QTimer::singleShot(20000, &form, [&] {
    std::fprintf(stderr, "lookup-tour: the preview never opened\n");
    ++failures;
    form.close();
  });
  form.show();
  const int code = QApplication::exec();
  mark("ended");
  return code != 0 || failures != 0 ? 1 : 0;
}
