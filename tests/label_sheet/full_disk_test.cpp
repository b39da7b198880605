// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the sheet's page on a disk that is nearly full, from the preview's "Salvar PDF…" and with
// render-sheet: afterwards the folder holds the new complete file (it opens and every label
// scans) or the old file byte for byte, never anything else, and no temporary file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"
#include "tests/label_sheet/cell_reader.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/platform/page_probe.h"
#include "tests/support/file_contents.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"
#include "tests/support/small_disk.h"

namespace {

const QString kTool = QStringLiteral(RENDER_SHEET_TOOL);
// Room for the old file, the filler and the new page, and no more.
constexpr int kDiskKib = 256;
constexpr int kDpi = 300;

enum class Format { Pdf, Png };

QString fileName(Format format) {
  return format == Format::Pdf ? QStringLiteral("etiquetas.pdf") : QStringLiteral("etiquetas.png");
}

// How much room the disk has left when the page is saved.
struct Room {
  const char* note;
  enum Kind { Kib, OneBlockShort, JustThePage, Plenty } kind;
  int kib = 0;
};

// The rows: a full disk, a few blocks, up to just short of the page (where the last
// block of the page is the one that fails), exactly the page's room, and plenty.
const std::vector<Room> kRooms = {
    {"a full disk", Room::Kib, 0},
    {"4 KiB free: the first writes fail", Room::Kib, 4},
    {"8 KiB free: the first writes fail", Room::Kib, 8},
    {"12 KiB free", Room::Kib, 12},
    {"16 KiB free: only the last flush fails", Room::Kib, 16},
    {"20 KiB free", Room::Kib, 20},
    {"24 KiB free", Room::Kib, 24},
    {"one block short of the page", Room::OneBlockShort},
    {"just the page's room", Room::JustThePage},
    {"plenty of room", Room::Plenty},
};

qint64 roundUp(qint64 bytes, qint64 block) { return (bytes + block - 1) / block * block; }

// The rows that make sense for a page of this size: the fixed rooms below it, and the rest.
std::vector<Room> roomsFor(qint64 pageBytes) {
  std::vector<Room> rooms;
  for (const Room& room : kRooms) {
    if (room.kind != Room::Kib || qint64{room.kib} * 1024 < pageBytes) rooms.push_back(room);
  }
  return rooms;
}

qint64 freeBytesFor(const Room& room, qint64 pageBytes, qint64 block) {
  switch (room.kind) {
    case Room::Kib:
      return room.kib * 1024LL;
    case Room::OneBlockShort:
      return roundUp(pageBytes, block) - block;
    case Room::JustThePage:
      return roundUp(pageBytes, block);
    case Room::Plenty:
      break;
  }
  return roundUp(pageBytes, block) + 16 * block;
}

bool writeAll(const QString& path, const QByteArray& contents) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
}

// What each cell of a page filled from cell 0 on shows.
std::vector<std::string> expectedCells(const QStringList& numbers) {
  std::vector<std::string> cells(kSheetCells);
  for (qsizetype k = 0; k < numbers.size(); ++k) cells[k] = numbers[k].toStdString();
  return cells;
}

// The cells a saved file shows; empty when the file does not open as one page.
std::vector<std::string> cellsOfFile(const QString& path, Format format) {
  if (format == Format::Pdf) {
    if (readPdfFacts(path).pages != 1) return {};
    const QImage page = rasterisePdf(path, kDpi);
    return page.isNull() ? std::vector<std::string>{} : readCells(page, kDpi);
  }
  const QImage page(path);
  return page.isNull() ? std::vector<std::string>{} : readCells(page, kDpi);
}

QStringList numbers(int count, int first) {
  QStringList list;
  for (int k = 0; k < count; ++k) list << exportNumber(first + k);
  return list;
}

QStringList toolArguments(const QStringList& labels, const QString& out) {
  return QStringList{"--variant",   "de",
                     "--kind",      "DE",
                     "--copies",    "1",
                     "--start-row", "1",
                     "--dpi",       QString::number(kDpi),
                     "--out",       out}
         << labels;
}

// One row's disk: mounted afresh, the old file written while there is room, then filled.
struct PreparedDisk {
  std::unique_ptr<SmallDisk> disk;
  QString target;
};

PreparedDisk prepareDisk(Format format, const std::optional<QByteArray>& oldFile, qint64 pageBytes,
                         const Room& room) {
  PreparedDisk prepared{std::make_unique<SmallDisk>(kDiskKib), {}};
  SmallDisk& disk = *prepared.disk;
  if (!disk.ready()) return prepared;
  prepared.target = disk.filePath(fileName(format));
  if (oldFile) {
    EXPECT_TRUE(writeAll(prepared.target, *oldFile));
  }
  const qint64 freeBytes = freeBytesFor(room, pageBytes, disk.blockBytes());
  EXPECT_TRUE(disk.leaveFree(freeBytes)) << "could not leave " << freeBytes << " bytes free";
  return prepared;
}

// After a row: the new complete page or the old file as it was, and nothing else in the folder.
void checkOutcome(const PreparedDisk& prepared, Format format, bool saved,
                  const std::optional<QByteArray>& oldFile, const QStringList& labels) {
  const QString name = fileName(format);
  if (saved) {
    EXPECT_EQ(cellsOfFile(prepared.target, format), expectedCells(labels))
        << "the new file opens and every label scans";
  } else if (oldFile) {
    EXPECT_TRUE(readAll(prepared.target) == *oldFile) << "the old file byte for byte";
  } else {
    EXPECT_FALSE(QFile::exists(prepared.target)) << "no file where there was none";
  }
  EXPECT_EQ(prepared.disk->files(), saved || oldFile ? QStringList{name} : QStringList{})
      << "no temporary file left";
}

// The old file of the existing-file rows: a good page of another sheet, one label.
QByteArray oldPage(Format format) {
  QTemporaryDir dir;
  const QString out = dir.filePath(fileName(format));
  const ToolRun run = runTool(kTool, toolArguments({exportNumber(26)}, out));
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  return readAll(out);
}

TEST(FullDisk, RenderSheetWritesTheWholePageOrLeavesTheOldFileAndSaysWhy) {
  if (const SmallDisk probe(kDiskKib); !probe.ready()) {
    GTEST_SKIP() << probe.problem().toStdString();
  }
  for (const Format format : {Format::Pdf, Format::Png}) {
    // A full sheet: the PDF, bars and text drawn, outgrows 8 KiB, the PNG 24 KiB.
    const QStringList labels = numbers(27, 0);
    QTemporaryDir reference;
    const QString referencePage = reference.filePath(fileName(format));
    ASSERT_EQ(runTool(kTool, toolArguments(labels, referencePage)).exitCode, 0);
    const qint64 pageBytes = QFileInfo(referencePage).size();
    ASSERT_GT(pageBytes, (format == Format::Pdf ? 8 : 24) * 1024)
        << "the page must outgrow the small rows";
    const QByteArray old = oldPage(format);
    ASSERT_FALSE(old.isEmpty());

    for (const Room& room : roomsFor(pageBytes)) {
      for (const bool existing : {false, true}) {
        SCOPED_TRACE(std::string(format == Format::Pdf ? "PDF, " : "PNG, ") + room.note +
                     (existing ? ", over an old file" : ", a new file"));
        const std::optional<QByteArray> oldFile =
            existing ? std::optional<QByteArray>(old) : std::nullopt;
        const PreparedDisk prepared = prepareDisk(format, oldFile, pageBytes, room);
        ASSERT_TRUE(prepared.disk->ready());
        const bool fits = freeBytesFor(room, pageBytes, prepared.disk->blockBytes()) >=
                          roundUp(pageBytes, prepared.disk->blockBytes());
        const ToolRun run = runTool(kTool, toolArguments(labels, prepared.target));
        if (fits) {
          EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        } else {
          EXPECT_EQ(run.exitCode, 1);
          EXPECT_TRUE(run.output.contains(
              QStringLiteral("render-sheet: cannot write %1: sem espaço no disco")
                  .arg(prepared.target)))
              << run.output.toStdString();
        }
        checkOutcome(prepared, format, fits, oldFile, labels);
      }
    }
  }
}

TEST(FullDisk, SavingFromThePreviewWritesTheWholePageOrKeepsTheOldFileAndTheWindowOpen) {
  if (const SmallDisk probe(kDiskKib); !probe.ready()) {
    GTEST_SKIP() << probe.problem().toStdString();
  }
  LabelSheet report;
  const QStringList labels = numbers(27, 0);
  fillSheet(report, 0, labels, QStringLiteral("DE"));
  QTemporaryDir elsewhere;
  const QString referencePage = elsewhere.filePath(QStringLiteral("reference.pdf"));
  ASSERT_TRUE(report.sheetReport().savePdf(referencePage).hasValue());
  const qint64 pageBytes = QFileInfo(referencePage).size();
  ASSERT_GT(pageBytes, 8 * 1024) << "the page must outgrow the small rows";
  const QByteArray old = oldPage(Format::Pdf);
  ASSERT_FALSE(old.isEmpty());

  const auto saveOnEveryDisk = [&](PreviewWindow& preview) {
    PreviewWindow* window = &preview;
    for (const Room& room : roomsFor(pageBytes)) {
      for (const bool existing : {false, true}) {
        SCOPED_TRACE(std::string(room.note) + (existing ? ", over an old file" : ", a new file"));
        const std::optional<QByteArray> oldFile =
            existing ? std::optional<QByteArray>(old) : std::nullopt;
        const PreparedDisk prepared = prepareDisk(Format::Pdf, oldFile, pageBytes, room);
        if (!prepared.disk->ready()) {
          ADD_FAILURE() << prepared.disk->problem().toStdString();
          continue;
        }
        const bool fits = freeBytesFor(room, pageBytes, prepared.disk->blockBytes()) >=
                          roundUp(pageBytes, prepared.disk->blockBytes());
        MessageRecorder recorder(*window);
        EXPECT_EQ(window->savePdf(prepared.target), fits);
        if (fits) {
          EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
        } else {
          EXPECT_EQ(recorder.messages,
                    QStringList{QStringLiteral("Não foi possível gravar o arquivo\n%1\nMotivo: sem "
                                               "espaço no disco")
                                    .arg(QDir::toNativeSeparators(prepared.target))});
        }
        EXPECT_TRUE(window->isVisible()) << "the preview stays open";
        checkOutcome(prepared, Format::Pdf, fits, oldFile, labels);
      }
    }
    // After all the refusals the clerk saves elsewhere from the same preview.
    const QString saved = elsewhere.filePath(QStringLiteral("etiquetas.pdf"));
    MessageRecorder recorder(*window);
    EXPECT_TRUE(window->savePdf(saved));
    EXPECT_TRUE(recorder.messages.isEmpty());
    EXPECT_EQ(cellsOfFile(saved, Format::Pdf), expectedCells(labels));
    window->close();
  };
  // Every disk in one preview, as a clerk trying one after another; slow machines take minutes.
  EXPECT_TRUE(runInPreview(
      report.sheetReport(), [&report] { report.openSheetPreview(); }, saveOnEveryDisk,
      std::chrono::minutes(5)))
      << "no preview";
}

}  // namespace
