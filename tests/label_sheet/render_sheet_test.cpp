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
#include "tests/platform/page_probe.h"

namespace {

const QString kTool = QStringLiteral(RENDER_SHEET_TOOL);

TEST(RenderSheet, WritesThePlansPageAsAPdfWhoseLabelsScanInTheirCells) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
  // The worked example of the generate command: three numbers, two copies, from start row 2.
  const ToolRun run =
      RunTool(kTool, {"--variant", "de", "--kind", "DE", "--copies", "2", "--start-row", "2",
                      "--out", out, "12345678901", "23456789012", "34567890123"});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const PdfFacts facts = ReadPdfFacts(out);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(IsA4Portrait(facts.pageSize));
  EXPECT_FALSE(PdfImageEncodings(out).contains(QStringLiteral("jpeg")));
  const QImage page = RasterisePdf(out, 300);
  ASSERT_FALSE(page.isNull());
  std::vector<std::string> expected(kSheetCells);
  const std::vector<std::string> numbers = {"12345678901", "12345678901", "23456789012",
                                            "23456789012", "34567890123", "34567890123"};
  for (std::size_t j = 0; j < numbers.size(); ++j) expected[3 + j] = numbers[j];
  EXPECT_EQ(ReadCells(page, 300), expected);
}

TEST(RenderSheet, WritesAPngAtTheGivenResolution) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.png"));
  const ToolRun run =
      RunTool(kTool, {"--variant", "di", "--kind", "DSI", "--copies", "1", "--start-row", "9",
                      "--out", out, "--dpi", "200", "1234567890", "2345678901", "3456789012"});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const QImage page(out);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), MmToPx(210, 200), 1.0);
  EXPECT_NEAR(page.height(), MmToPx(297, 200), 1.0);
  std::vector<std::string> expected(kSheetCells);
  expected[24] = "1234567890";
  expected[25] = "2345678901";
  expected[26] = "3456789012";
  EXPECT_EQ(ReadCells(page, 200), expected);
}

struct RefusalCase {
  QStringList arguments;
  int exitCode;
  QString message;
  const char* note;
};

TEST(RenderSheet, RefusalsAndBadArgumentsWriteNothing) {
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
       2,
       "has 11 digits",
       "a 10-digit number in the export variant"},
      {{"--kind", "DE", "--copies", "1", "--start-row", "1", "12345678901"},
       2,
       "--variant is missing",
       "no variant"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.note);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
    const ToolRun run = RunTool(kTool, QStringList(row.arguments) << "--out" << out);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_TRUE(run.output.contains(row.message)) << run.output.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
}

}  // namespace
