// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render-sheet tool: a sheet plan's page written through the sheet's own rendering, and
// refusals that write nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "label_sheet/sheet_design.h"
#include "tests/label_sheet/cell_reader.h"
#include "tests/label_sheet/test_page_checks.h"
#include "tests/platform/page_probe.h"
#include "tests/support/screen_environment.h"

namespace {

// Runs the render-sheet program as a separate process and judges it by its exit code, its output
// text and the files it leaves behind. The accepting tests read the written page back, as a
// rasterised PDF or a loaded PNG, and compare what scans in each cell, or where the marks lie,
// with the plan worked out by hand. The screen test writes one full sheet under several Qt scaling
// environments and compares each with a plain baseline. The refusal test feeds a table of bad
// argument lists and expects an empty folder. The program's path comes from the macro
// RENDER_SHEET_TOOL, which the build has to define as a string literal.
const QString kTool = QStringLiteral(RENDER_SHEET_TOOL);

TEST(RenderSheet, WritesThePlansPageAsAPdfWhoseLabelsScanInTheirCells) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
  // The worked example of the generate command: three numbers, two copies, from start row 2.
  const ToolRun run =
      runTool(kTool, {"--variant", "de", "--kind", "DE", "--copies", "2", "--start-row", "2",
                      "--out", out, "12345678901", "23456789012", "34567890123"});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const PdfFacts facts = readPdfFacts(out);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize));
  // JPEG compression is lossy and would smear the edges between bars and spaces, so no image in
  // the PDF may use it.
  EXPECT_FALSE(pdfImageEncodings(out).contains(QStringLiteral("jpeg")));
  const QImage page = rasterisePdf(out, 300);
  ASSERT_FALSE(page.isNull());
  // One string for each cell of the sheet. The cells not assigned below stay empty, so a label
  // drawn outside the plan fails the comparison just as a missing one does.
  std::vector<std::string> expected(kSheetCells);
  const std::vector<std::string> numbers = {"12345678901", "12345678901", "23456789012",
                                            "23456789012", "34567890123", "34567890123"};
  // Start row 2 begins at cell (2 - 1) x 3 = 3. Two copies of three numbers then take cells 3 to
  // 8, with the copies of one number side by side before the next number starts.
  for (std::size_t j = 0; j < numbers.size(); ++j) expected[3 + j] = numbers[j];
  EXPECT_EQ(readCells(page, 300), expected);
}

// The same path with PNG output and an explicit --dpi. Start row 9 is the last row, so the three
// numbers end exactly in the sheet's last cell.
TEST(RenderSheet, WritesAPngAtTheGivenResolution) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.png"));
  const ToolRun run =
      runTool(kTool, {"--variant", "di", "--kind", "DSI", "--copies", "1", "--start-row", "9",
                      "--out", out, "--dpi", "200", "1234567890", "2345678901", "3456789012"});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const QImage page(out);
  ASSERT_FALSE(page.isNull());
  // 210 mm at 200 dpi is 1653.54 px and 297 mm is 2338.58 px. The tolerance of one pixel accepts
  // the whole number on either side.
  EXPECT_NEAR(page.width(), mmToPx(210, 200), 1.0);
  EXPECT_NEAR(page.height(), mmToPx(297, 200), 1.0);
  std::vector<std::string> expected(kSheetCells);
  // Start row 9 begins at cell (9 - 1) x 3 = 24, which leaves room for just three labels.
  expected[24] = "1234567890";
  expected[25] = "2345678901";
  expected[26] = "3456789012";
  EXPECT_EQ(readCells(page, 200), expected);
}

// For a clerk without a preview at hand: the test page as a PDF, its marks where the printed
// one has them.
TEST(RenderSheet, WritesTheAlignmentTestPageWithTheStocksCornerMarks) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("alinhamento.pdf"));
  const ToolRun run =
      runTool(kTool, {"--alignment-test-page", "--printer", "Sala_2", "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const PdfFacts facts = readPdfFacts(out);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize));
  const QImage page = rasterisePdf(out, 600);
  ASSERT_FALSE(page.isNull());
  expectMarksAtTheirDistances(page, {}, 600);
  // The "-" makes pdftotext write to standard output, so the page's text arrives in text.output.
  // The test needs pdftotext on the machine that runs it.
  const ToolRun text = runTool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
  ASSERT_EQ(text.exitCode, 0);
  EXPECT_TRUE(
      text.output.contains(QString::fromUtf8("Impressora «Sala_2», deslocamento aplicado: "
                                             "horizontal 0,0 mm, vertical 0,0 mm.")))
      << text.output.toStdString();
}

// The two files written by one call of renderOnScreen. An image that could not be loaded from its
// file is null, so the baseline is checked for that before anything is compared with it.
struct SheetOnScreen {
  QImage png;  // the tool's PNG at 300 dpi
  QImage pdf;  // its PDF rasterised at 300 dpi
};

// A full sheet, nine numbers three times in both kinds' variant, written on a screen set up
// by `variables` over a plain screen of scale 1.
SheetOnScreen renderOnScreen(const QTemporaryDir& dir, const QString& name,
                             const QStringList& variables) {
  const QProcessEnvironment environment = screenEnvironment(variables);
  // Nine numbers at three copies make 27 labels, which from start row 1 fill every cell. A
  // difference between screens therefore shows wherever on the sheet it occurs.
  const QStringList plan = {
      "--variant",   "de",          "--kind",      "DSE",         "--copies",    "3",
      "--start-row", "1",           "12345678901", "23456789012", "34567890123", "45678901234",
      "56789012345", "67890123456", "78901234567", "89012345678", "90123456789"};
  SheetOnScreen sheet;
  const QString png = dir.filePath(name + QStringLiteral(".png"));
  const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
  // Both runs get the same plan, and only the suffix of the --out path tells the tool which format
  // to write.
  for (const QString& out : {png, pdf}) {
    // The plan is copied because << appends to the list on its left, and the second run must not
    // inherit the first one's --out.
    const ToolRun run = runTool(kTool, QStringList(plan) << "--out" << out, environment);
    // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, which does not
    // compile in a function that returns one.
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  }
  sheet.png = QImage(png);
  sheet.pdf = rasterisePdf(pdf, 300);
  return sheet;
}

// The variables are NAME=value strings, handed to screenEnvironment. An empty list gives the plain
// baseline.
struct ScreenCase {
  QStringList variables;
  const char* note;
};

// What is printed or saved never depends on the screen: one picture pixel is 1/96 inch and
// every glyph the same, whatever scale the program's screen has.
TEST(RenderSheet, ThePageIsTheSameOnEveryScreen) {
  QTemporaryDir dir;
  const SheetOnScreen plain = renderOnScreen(dir, QStringLiteral("plain"), {});
  ASSERT_FALSE(plain.png.isNull());
  ASSERT_FALSE(plain.pdf.isNull());
  // Proves that the baseline really carries labels. Without this, blank pages on all screens would
  // compare as equal.
  EXPECT_EQ(readCells(plain.png, 300).front(), "12345678901");
  const std::vector<ScreenCase> screens = {
      {{"QT_SCALE_FACTOR=2"}, "a screen of twice the pixel density"},
      {{"QT_SCALE_FACTOR=1.5"}, "a laptop at 150 %: a fractional ratio"},
      {{"QT_FONT_DPI=192"}, "a desktop set to scale 2 through its resolution, as Xft.dpi 192"},
      {{"QT_FONT_DPI=144", "QT_SCALE_FACTOR_ROUNDING_POLICY=Round"},
       "a desktop at 150 % rounded to scale 2: the screen's own resolution reads 72 dpi"},
      {{"QT_ENABLE_HIGHDPI_SCALING=0", "QT_FONT_DPI=192"},
       "an unscaled program on a 192-dpi desktop: pixel fonts, points read at 192 dpi"},
  };
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const ScreenCase& screen = screens[i];
    SCOPED_TRACE(screen.note);
    // The index in the name keeps each screen's files apart in the shared folder, so a run that
    // writes nothing cannot be hidden by an earlier screen's output.
    const SheetOnScreen scaled =
        renderOnScreen(dir, QStringLiteral("screen%1").arg(i), screen.variables);
    EXPECT_EQ(differingPixels(scaled.png, plain.png), 0);
    EXPECT_EQ(differingPixels(scaled.pdf, plain.pdf), 0);
  }
}

// In the table, exit code 2 goes with options that are missing or do not belong together, and 1
// with values that the plan or the number check refuses. The message needs only to occur somewhere
// in the tool's output.
struct RefusalCase {
  QStringList arguments;
  int exitCode;
  QString message;
  const char* note;
};

TEST(RenderSheet, RefusalsAndBadArgumentsWriteNothing) {
  // Each row should break one rule only, so that its message shows which check answered. In the
  // second row, two numbers at five copies need ten cells, while row 8 starts at cell 21 and
  // leaves six.
  const std::vector<RefusalCase> cases = {
      {{"--variant", "de", "--kind", "DE", "--copies", "x", "--start-row", "1", "12345678901"},
       1,
       "'x' is not a valid integer value.",
       "a copies text that is no whole number: the conversion error"},
      {{"--variant", "de", "--kind", "DE", "--copies", "5", "--start-row", "8", "12345678901",
        "23456789012"},
       1,
       QString::fromUtf8("Número máximo de DE\\DSE´s excedidos para essa configuração!"),
       "ten labels from row 8 do not fit: the variant's refusal"},
      {{"--variant", "di", "--kind", "DI", "--copies", "1", "--start-row", "0", "1234567890"},
       1,
       QString::fromUtf8("Início na linha deve ser no mínimo 1."),
       "start row 0 would lose entries"},
      {{"--variant", "de", "--kind", "DI", "--copies", "1", "--start-row", "1", "12345678901"},
       2,
       "--kind is DE or DSE",
       "a kind of the other variant"},
      {{"--variant", "de", "--kind", "DE", "--copies", "1", "--start-row", "1", "1234567890"},
       1,
       QString::fromUtf8("1234567890: Número de DE\\DSE Inválido."),
       "a 10-digit number in the export variant: the field's length message"},
      {{"--variant", "di", "--kind", "DI", "--copies", "1", "--start-row", "1", "12/3456789-0"},
       1,
       QString::fromUtf8("Número de DI/DSI inválido."),
       "a number written with the mask's literals is not the list's text"},
      {{"--variant", "due", "--kind", "DU-E", "--copies", "1", "--start-row", "1", "24BR0000170788",
        "24BR0000170787"},
       1,
       QString::fromUtf8("24BR0000170787: Número de DU-E inválido: o dígito verificador não "
                         "confere."),
       "a DU-E whose check digit does not match: nothing is drawn, not even the good one"},
      {{"--variant", "due", "--kind", "DU-E", "--copies", "1", "--start-row", "1",
        "24br0000170788"},
       1,
       QString::fromUtf8("Número de DU-E inválido."),
       "the list holds BR in capitals; a paste takes br, the tool the list's text"},
      {{"--variant", "duimp", "--kind", "DUIMP", "--copies", "1", "--start-row", "1",
        "24BR0000170788"},
       1,
       QString::fromUtf8("Número de DUIMP Inválido."),
       "a DU-E number in the DUIMP program: one digit short"},
      {{"--variant", "due", "--kind", "DU-E", "--copies", "1", "--start-row", "1",
        "26BR00012791360"},
       1,
       QString::fromUtf8("Número de DU-E Inválido."),
       "a DUIMP number in the DU-E program: one digit long"},
      {{"--variant", "duimp", "--kind", "DI", "--copies", "1", "--start-row", "1",
        "26BR00012791360"},
       2,
       "--kind is DUIMP in this variant",
       "a program of one kind takes that kind alone"},
      {{"--kind", "DE", "--copies", "1", "--start-row", "1", "12345678901"},
       2,
       "--variant is missing",
       "no variant"},
      {{"--alignment-test-page", "12345678901"},
       2,
       "--alignment-test-page takes only --printer, --out and --dpi",
       "the test page carries no declaration"},
      {{"--variant", "de", "--kind", "DE", "--copies", "1", "--start-row", "1", "--printer",
        "Sala_2", "12345678901"},
       2,
       "--printer names the printer of --alignment-test-page",
       "a sheet is printed from the preview, to the printer chosen there"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.note);
    // A new folder for each row, so that the check for emptiness below speaks of this run alone.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
    // --out is added to every row, including the test page's, where it is allowed. That row is
    // thus refused for its declaration number and not for the output path.
    const ToolRun run = runTool(kTool, QStringList(row.arguments) << "--out" << out);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_TRUE(run.output.contains(row.message)) << run.output.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // Wider than the check before it: this also catches a partial or temporary file left under
    // another name.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
}

}  // namespace
