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
#include <algorithm>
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

// A table a word processor laid out with a narrow number column: a cell's text wider than its
// column goes on in lines below ("\n" in a cell), as the word processor breaks it, the row as
// tall as its tallest cell.
inline bool writeNarrowColumnPdf(const QString& path, const QStringList& header,
                                 const std::vector<QStringList>& rows,
                                 const std::vector<int>& columnWidths) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont body(QStringLiteral("Liberation Sans"));
  body.setPixelSize(40);
  painter.setFont(body);
  constexpr int kLineHeight = 55;
  int top = 200;
  for (int row = 0; row <= static_cast<int>(rows.size()); ++row) {
    const QStringList& cells = row == 0 ? header : rows[static_cast<std::size_t>(row - 1)];
    int lines = 1;
    for (const QString& cell : cells) lines = std::max<int>(lines, cell.count('\n') + 1);
    const int height = lines * kLineHeight + 25;
    int left = 150;
    for (int column = 0; column < cells.size(); ++column) {
      const int width = columnWidths[static_cast<std::size_t>(column)];
      painter.drawRect(left, top, width, height);
      const QStringList cellLines = cells[column].split('\n');
      for (int line = 0; line < cellLines.size(); ++line) {
        painter.drawText(QPoint(left + 10, top + 50 + line * kLineHeight), cellLines[line]);
      }
      left += width;
    }
    top += height;
  }
  return painter.end();
}

// A document of several pages, each page's lines from its top, as a listing or an extract of
// several pages prints them (a page's heading repeated on every page).
inline bool writePagesPdf(const QString& path, const std::vector<QStringList>& pages) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont body(QStringLiteral("Liberation Sans"));
  body.setPixelSize(40);
  painter.setFont(body);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page > 0 && !writer.newPage()) return false;
    int top = 250;
    for (const QString& line : pages[page]) {
      painter.drawText(QPoint(150, top), line);
      top += 70;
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
