// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, one a line, every text a program's main window sets in bold, as the object name and
// the box it is drawn in (x y width height in the window's client area): scripts/check-windows.sh
// measures their ink under Wine against the Linux program's.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "variants/variant_names.h"

int main(int argc, char** argv) {
  const Variant* named = argc == 2 ? variantNamed(argv[1]) : nullptr;
  if (named == nullptr) {
    std::fprintf(stderr, "usage: %s %.*s\n", argv[0], static_cast<int>(kVariantNames.size()),
                 kVariantNames.data());
    return 2;
  }
  const Variant& variant = *named;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prepareApplication(app, variant);
  RotulexWindows windows(variant);
  MainWindow& form = windows.mainWindow();
  for (QWidget* control : form.findChildren<QWidget*>()) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    if (text.isEmpty() || !control->font().bold()) continue;
    const QRect box(control->mapTo(&form, QPoint(0, 0)), control->size());
    std::printf("%s %d %d %d %d\n", qPrintable(control->objectName()), box.x(), box.y(),
                box.width(), box.height());
  }
  return 0;
}
