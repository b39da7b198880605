// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a one-sheet render-sheet process: a Qt process writing one A4 PDF page with a
// line of text and a rectangle to the file named by its argument.
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return 2;
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  writer.setResolution(1200);
  QPainter painter;
  if (!painter.begin(&writer)) return 1;
  painter.fillRect(QRect(1000, 1000, 2000, 800), Qt::black);
  painter.setFont(QFont(QStringLiteral("Arial"), 12));
  painter.drawText(QPoint(1000, 2500), QStringLiteral("10000000000 DE"));
  return painter.end() ? 0 : 1;
}
