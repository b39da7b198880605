// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PDF files as clerks get them, made by the tests themselves: an extract's page with its text
// laid out in labelled fields, a page of numbers in a table, and a scanned page (a picture);
// pages turned or cut by a PDF tool (qpdf), and files made to break the reader.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// An A4 page at 300 dpi, Liberation Sans of `pixelSize` pixels set, handed to `draw` (which may
// turn new pages on the writer); false when the file could not be written or `draw` failed.
inline bool writeA4Pdf(const QString& path, int pixelSize,
                       const std::function<bool(QPdfWriter&, QPainter&)>& draw) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  QFont body(QStringLiteral("Liberation Sans"));
  body.setPixelSize(pixelSize);
  painter.setFont(body);
  if (!draw(writer, painter)) return false;
  return painter.end();
}

// The first page's dictionary given `entries` ("/CropBox [50 400 560 842]", "/Rotate 45") in the
// file's own bytes; the cross-reference's offsets past it then no longer match.
inline bool insertFirstPageEntries(const QString& path, const QByteArray& entries) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = file.readAll();
  file.close();
  const qsizetype page = bytes.indexOf("/Type /Page\n");
  if (page < 0) return false;
  bytes.insert(page + 12, entries + "\n");
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An extract's first page: its heading with the number, then label and value pairs in two
// columns, as the Receita's extracts print a declaration's data.
inline bool writeExtractPdf(const QString& path, const QString& heading,
                            const std::vector<std::pair<QString, QString>>& fields) {
  return writeA4Pdf(path, 40, [&](QPdfWriter&, QPainter& painter) {
    const QFont body = painter.font();
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(60);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QPoint(150, 250), heading);
    painter.setFont(body);
    int top = 400;
    for (const auto& [label, value] : fields) {
      painter.drawText(QPoint(150, top), label);
      painter.drawText(QPoint(1000, top), value);
      top += 70;
    }
    painter.drawText(QPoint(150, 3300), QStringLiteral("Página 1 de 1"));
    return true;
  });
}

// A page of numbers in a table: a header row, then one row per number with other columns.
inline bool writeTablePdf(const QString& path, const QString& kindHeader,
                          const QStringList& numbers) {
  return writeA4Pdf(path, 40, [&](QPdfWriter&, QPainter& painter) {
    const std::vector<int> columns{150, 350, 1100, 1600, 2300};
    const QStringList header{QStringLiteral("Nº"), kindHeader, QStringLiteral("Registro"),
                             QStringLiteral("Valor (R$)")};
    for (int row = 0; row <= numbers.size(); ++row) {
      const int top = 200 + row * 80;
      const QStringList cells = row == 0
                                    ? header
                                    : QStringList{QString::number(row), numbers[row - 1],
                                                  QStringLiteral("0%1/01/2027").arg(row % 9 + 1),
                                                  QStringLiteral("%1.234,56").arg(row)};
      for (int column = 0; column < cells.size(); ++column) {
        painter.drawRect(columns[column], top, columns[column + 1] - columns[column], 80);
        painter.drawText(QPoint(columns[column] + 15, top + 55), cells[column]);
      }
    }
    return true;
  });
}

// A table a word processor laid out with a narrow number column: a cell's text wider than its
// column goes on in lines below ("\n" in a cell), as the word processor breaks it, the row as
// tall as its tallest cell.
inline bool writeNarrowColumnPdf(const QString& path, const QStringList& header,
                                 const std::vector<QStringList>& rows,
                                 const std::vector<int>& columnWidths) {
  return writeA4Pdf(path, 40, [&](QPdfWriter&, QPainter& painter) {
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
    return true;
  });
}

// A document of several pages, each page's lines from its top, as a listing or an extract of
// several pages prints them (a page's heading repeated on every page).
inline bool writePagesPdf(const QString& path, const std::vector<QStringList>& pages) {
  return writeA4Pdf(path, 40, [&](QPdfWriter& writer, QPainter& painter) {
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (page > 0 && !writer.newPage()) return false;
      int top = 250;
      for (const QString& line : pages[page]) {
        painter.drawText(QPoint(150, top), line);
        top += 70;
      }
    }
    return true;
  });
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

// Pages of several extracts, one heading each, as a PDF tool joins them into one file.
inline bool writeExtractPagesPdf(const QString& path, const QStringList& headings) {
  return writeA4Pdf(path, 50, [&](QPdfWriter& writer, QPainter& painter) {
    for (int page = 0; page < headings.size(); ++page) {
      if (page > 0 && !writer.newPage()) return false;
      painter.drawText(QPoint(150, 250), headings[page]);
      painter.drawText(QPoint(150, 3300),
                       QStringLiteral("Página %1 de %2").arg(page + 1).arg(headings.size()));
    }
    return true;
  });
}

// A landscape listing as an office program writes it onto a portrait page turned by the file's
// own /Rotate 90: the text drawn turned a quarter to the left, upright once the page is shown;
// the numbers' column stands past the portrait page's width (595 pt), at 700 pt from the left
// as shown.
inline bool writeTurnedListingPdf(const QString& path, const QStringList& numbers) {
  const bool written = writeA4Pdf(path, 40, [&](QPdfWriter&, QPainter& painter) {
    // Portrait A4 at 300 dpi is 2480 x 3508: the listing's x runs up the left edge.
    painter.translate(0, 3508);
    painter.rotate(-90);
    painter.drawText(QPoint(150, 200), QStringLiteral("Relação de embarques"));
    for (int row = 0; row < numbers.size(); ++row) {
      const int top = 350 + row * 80;
      painter.drawText(QPoint(150, top), QStringLiteral("Processo %1").arg(row + 1));
      painter.drawText(QPoint(1200, top), QStringLiteral("0%1/01/2027").arg(row % 9 + 1));
      painter.drawText(QPoint(2920, top), numbers[row]);  // 700 pt
    }
    return true;
  });
  return written && insertFirstPageEntries(path, "/Rotate 90");
}

// qpdf run on the file in place with its arguments, as a clerk's PDF tool rewrites it; qpdf's
// warnings (exit 3) about a file it mended are no failure.
inline bool runQpdf(const QString& path, const QStringList& arguments) {
  const QString out = path + QStringLiteral(".qpdf");
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"), QStringList{path} + arguments + QStringList{out});
  if (!qpdf.waitForFinished(60000) || qpdf.exitStatus() != QProcess::NormalExit) return false;
  if (qpdf.exitCode() != 0 && qpdf.exitCode() != 3) return false;
  QFile::remove(path);
  return QFile::rename(out, path);
}

// Pages turned by a PDF tool: "+90:1", "+270:2-3" (qpdf's --rotate).
inline bool turnPdfPages(const QString& path, const QStringList& turns) {
  QStringList arguments;
  for (const QString& turn : turns) arguments << QStringLiteral("--rotate=") + turn;
  return runQpdf(path, arguments);
}

// The first page's dictionary given `entries` ("/CropBox [50 400 560 842]", "/Rotate 45"), then
// the file written anew by qpdf, whose cross-reference then matches again.
inline bool setFirstPageEntries(const QString& path, const QByteArray& entries) {
  return insertFirstPageEntries(path, entries) && runQpdf(path, {});
}

// A PDF of one page of text whose content stream is `content`, stored compressed (FlateDecode),
// as a small file can carry a huge page; its page tree claims `pageCount` pages.
inline QByteArray pdfWithContent(const QByteArray& content, qint64 pageCount = 1) {
  // qCompress puts the length before the zlib stream that FlateDecode takes.
  const QByteArray stream = qCompress(content, 9).mid(4);
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  const auto object = [&](const QByteArray& body) {
    offsets << pdf.size();
    pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count " + QByteArray::number(pageCount) + " >>");
  object(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>");
  object("<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n" +
         stream + "\nendstream");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// A page of text that opens graphics states, one inside the other, `depth` deep, before its
// text: a 78 KB file of this kind took 5 GB of memory to read.
inline QByteArray nestedStatesPdf(int depth, const QByteArray& text) {
  QByteArray content;
  content.reserve(depth * 2 + 100);
  for (int k = 0; k < depth; ++k) content += "q\n";
  content += "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET\n";
  return pdfWithContent(content);
}
