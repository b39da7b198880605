// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring rendered pages: ink in device pixels, millimetres, and PDFs read back with poppler.
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// A pixel darker than mid-grey is ink.
inline bool isInk(const QImage& image, int x, int y) {
  if (image.format() == QImage::Format_Grayscale8) return image.constScanLine(y)[x] < 128;
  return qGray(image.pixel(x, y)) < 128;
}

inline double mmToPx(double mm, int dpi) { return mm * dpi / 25.4; }
inline double pxToMm(double px, int dpi) { return px * 25.4 / dpi; }

// The smallest rectangle holding every ink pixel of the region, if there is any.
inline std::optional<QRect> inkBounds(const QImage& image, QRect region) {
  region &= image.rect();
  int left = region.right() + 1;
  int right = region.left() - 1;
  int top = region.bottom() + 1;
  int bottom = region.top() - 1;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (!isInk(image, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (left > right) return std::nullopt;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pixels in which two pages of one size differ, as grey levels, leaving out the given
// rectangles; -1 when their sizes differ.
inline qint64 differingPixels(const QImage& a, const QImage& b,
                              const std::vector<QRect>& leftOut = {}) {
  if (a.size() != b.size()) return -1;
  const QImage first = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage second = b.convertToFormat(QImage::Format_Grayscale8);
  qint64 differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    const uchar* rowA = first.constScanLine(y);
    const uchar* rowB = second.constScanLine(y);
    for (int x = 0; x < first.width(); ++x) {
      if (rowA[x] == rowB[x]) continue;
      const bool out = std::any_of(leftOut.begin(), leftOut.end(),
                                   [x, y](const QRect& r) { return r.contains(x, y); });
      differing += out ? 0 : 1;
    }
  }
  return differing;
}

// The grey levels that occur in the region.
inline QList<int> greyLevels(const QImage& image, QRect region) {
  QList<int> levels;
  region &= image.rect();
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const int level = qGray(image.pixel(x, y));
      if (!levels.contains(level)) levels.append(level);
    }
  }
  return levels;
}

struct ToolRun {
  int exitCode = -1;
  QString output;  // standard output and standard error
};

inline ToolRun runTool(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ToolRun run;
  if (!process.waitForFinished(120000)) {
    run.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromLocal8Bit(process.readAll());
  return run;
}

// An 8-bit binary PGM (P5) as pdftoppm writes it, read straight into a grey image: Qt's
// reader would go through 32 bits per pixel and refuse a 600 dpi page.
inline QImage readPgm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  QList<QByteArray> header;
  qsizetype at = 0;
  while (header.size() < 4 && at < data.size()) {
    while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    const qsizetype start = at;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    header << data.mid(start, at - start);
  }
  ++at;  // the single blank after the maximum value
  if (header.size() < 4 || header[0] != "P5" || header[3] != "255") return {};
  const int width = header[1].toInt();
  const int height = header[2].toInt();
  if (data.size() - at < qsizetype(width) * height) return {};
  QImage image(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), data.constData() + at + qsizetype(y) * width, width);
  }
  return image;
}

// The first page of a PDF as a grey image at the given resolution (poppler's pdftoppm).
inline QImage rasterisePdf(const QString& pdfPath, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  const ToolRun run = runTool(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
       QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdfPath, prefix});
  if (run.exitCode != 0) return {};
  return readPgm(prefix + QStringLiteral(".pgm"));
}

// pdfinfo's "Pages:" and "Page size:" lines, e.g. "1" and "595.276 x 841.89 pts (A4)".
struct PdfFacts {
  int pages = 0;
  QString pageSize;
};

inline PdfFacts readPdfFacts(const QString& pdfPath) {
  PdfFacts facts;
  const ToolRun run = runTool(QStringLiteral("pdfinfo"), {pdfPath});
  for (const QString& line : run.output.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("Pages:"))) {
      facts.pages = line.mid(6).trimmed().toInt();
    } else if (line.startsWith(QStringLiteral("Page size:"))) {
      facts.pageSize = line.mid(10).trimmed();
    }
  }
  return facts;
}

// A page size of pdfinfo's that is A4 portrait to the point (Qt writes whole points: 595 x 842).
inline bool isA4Portrait(const QString& pageSize) {
  const QStringList fields = pageSize.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (fields.size() < 3 || fields[1] != QStringLiteral("x")) return false;
  return std::abs(fields[0].toDouble() - 595.276) < 1.0 &&
         std::abs(fields[2].toDouble() - 841.89) < 1.0;
}

// The "enc" column of `pdfimages -list`, one entry per image of the PDF.
inline QStringList pdfImageEncodings(const QString& pdfPath) {
  const ToolRun run = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath});
  QStringList encodings;
  const QStringList lines = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Two header lines, then: page num type width height color comp bpc enc ...
  for (qsizetype k = 2; k < lines.size(); ++k) {
    const QStringList fields = lines[k].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() > 8) encodings << fields[8];
  }
  return encodings;
}

// One row of `pdfimages -list`: where a picture is drawn and how it is stored.
struct PdfImageRow {
  int page = 0;
  QString color;  // "gray", "rgb", …
  int bitsPerComponent = 0;
  QString interpolated;  // "no" or "yes"
  int object = 0;        // the stored picture's object number
};

inline QList<PdfImageRow> pdfImageRows(const QString& pdfPath) {
  const ToolRun run = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath});
  QList<PdfImageRow> rows;
  const QStringList lines = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype k = 2; k < lines.size(); ++k) {
    const QStringList fields = lines[k].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() > 10) {
      rows.append({fields[0].toInt(), fields[5], fields[7].toInt(), fields[9], fields[10].toInt()});
    }
  }
  return rows;
}
