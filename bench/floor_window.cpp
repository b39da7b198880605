// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a start-up: a bare Qt widgets window of the main window's size, shown; with
// --text, one line of text in it, which the bare window never lays out (the fonts found, the
// first face loaded).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.resize(383, 444);
  if (argc == 2 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel(QStringLiteral("Gerar códigos"), &window);
    label->move(100, 390);
  }
  window.show();
  return QApplication::exec();
}
