// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PDF files as clerks get them, made by the tests themselves: an extract's page with its text
// laid out in labelled fields, a page of numbers in a table, and a scanned page (a picture).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// An extract's first page: its heading with the number, then label and value pairs in two
// columns, as the Receita's extracts print a declaration's data.
inline bool writeExtractPdf(const QString& path, const QString& heading,
                            const std::vector<std::pair<QString, QString>>& fields) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont title(QStringLiteral("Liberation Sans"));
  title.setPixelSize(60);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QPoint(150, 250), heading);
  QFont body(QStringLiteral("Liberation Sans"));
  body.setPixelSize(40);
  painter.setFont(body);
  int top = 400;
  for (const auto& [label, value] : fields) {
    painter.drawText(QPoint(150, top), label);
    painter.drawText(QPoint(1000, top), value);
    top += 70;
  }
  painter.drawText(QPoint(150, 3300), QStringLiteral("Página 1 de 1"));
  return painter.end();
}

// A page of numbers in a table: a header row, then one row per number with other columns.
inline bool writeTablePdf(const QString& path, const QString& kindHeader,
                          const QStringList& numbers) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont body(QStringLiteral("Liberation Sans"));
  body.setPixelSize(40);
  painter.setFont(body);
  const std::vector<int> columns{150, 350, 1100, 1600, 2300};
  const QStringList header{QStringLiteral("Nº"), kindHeader, QStringLiteral("Registro"),
                           QStringLiteral("Valor (R$)")};
  for (int row = 0; row <= numbers.size(); ++row) {
    const int top = 200 + row * 80;
    const QStringList cells = row == 0 ? header
                                       : QStringList{QString::number(row), numbers[row - 1],
                                                     QStringLiteral("0%1/01/2027").arg(row % 9 + 1),
                                                     QStringLiteral("%1.234,56").arg(row)};
    for (int column = 0; column < cells.size(); ++column) {
      painter.drawRect(columns[column], top, columns[column + 1] - columns[column], 80);
      painter.drawText(QPoint(columns[column] + 15, top + 55), cells[column]);
    }
  }
  return painter.end();
}

// A scanned page: the number is in the picture's pixels, the page holds no text.
inline bool writePicturePdf(const QString& path, const QString& shownNumber) {
  QImage scan(1240, 1754, QImage::Format_RGB32);
  scan.fill(Qt::white);
  {
    QPainter onScan(&scan);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    onScan.setFont(font);
    onScan.drawText(QPoint(100, 150), QStringLiteral("Extrato da Duimp ") + shownNumber);
  }
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(150);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  painter.drawImage(QPoint(0, 0), scan);
  return painter.end();
}
