// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report page on paper: where elements land at each resolution, clipping, band order,
// captions, PDF output and the shared printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "page_renderer/report_element.h"
#include "report/quick_report.h"
#include "tests/platform/page_probe.h"

namespace {

// The element's corner in the band, and the band's corner on the paper (the margins).
constexpr int kLeftPx = 22;
constexpr int kTopPx = 8;
// The margin is in millimetres, while the element's corner is in reference pixels of 1/96 inch;
// deviceX and deviceY join the two units.
constexpr double kMarginMm = 10.0;

// Device x or y of a picture coordinate of an element at kLeftPx, kTopPx.
double deviceX(double picturePx, int dpi) {
  // Reference pixels become millimetres before the margin is added, and only the sum is turned
  // into device pixels. Picture column 10 at 300 dpi: 32 reference pixels are 8.47 mm, plus 10 mm
  // is 18.47 mm, or about 218.1 device pixels. The fraction is kept, so callers compare with a
  // tolerance.
  return mmToPx(kMarginMm + (kLeftPx + picturePx) * 25.4 / 96.0, dpi);
}
double deviceY(double picturePx, int dpi) {
  return mmToPx(kMarginMm + (kTopPx + picturePx) * 25.4 / 96.0, dpi);
}

// A 40 x 30 element whose picture has one black column (x 10, rows 5 to 24) and a black block
// (x 30 to 34, rows 10 to 12).
void paintTestPicture(ImageElement& image) {
  image.setLeft(kLeftPx);
  image.setTop(kTopPx);
  image.setWidth(40);
  image.setHeight(30);
  QImage& picture = image.pictureBitmap();
  // Both ends are included, so the column is 20 rows high and its lower edge lies at picture row
  // 25, the value the tests compare bottom() + 1 with.
  for (int y = 5; y <= 24; ++y) picture.setPixel(10, y, qRgb(0, 0, 0));
  for (int y = 10; y <= 12; ++y) {
    for (int x = 30; x <= 34; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
  }
}

// The element's rectangle on a page image.
QRect elementRect(int dpi, int widthPx = 40, int heightPx = 30) {
  // A QRect built from two points includes both of them, and the casts drop fractions. At 96 dpi
  // the x range runs from 59.8 to 99.8, giving columns 59 to 99: 41 columns for a 40-pixel
  // element. Tests that need an exact edge therefore measure the ink and not this rectangle.
  return QRect(
      QPoint(static_cast<int>(deviceX(0, dpi)), static_cast<int>(deviceY(0, dpi))),
      QPoint(static_cast<int>(deviceX(widthPx, dpi)), static_cast<int>(deviceY(heightPx, dpi))));
}

// The band is added to the report while still empty, and each test puts its elements in
// afterwards, so rendering has to read the band's contents at that time. At 96 dpi, 718 x 1043
// pixels are about 190 x 276 mm, which fits an A4 page inside 10 mm margins.
class ReportPageTest : public testing::Test {
 protected:
  ReportPageTest() {
    band.width = 718;
    band.height = 1043;
    report.addBand(band);
  }

  SheetReport report;
  ReportBand band;
};

struct ResolutionCase {
  int dpi;
  const char* note;
};

TEST_F(ReportPageTest, PicturePixelIsOneNinetySixthOfAnInchAtTheElementsCornerOnEveryDevice) {
  ImageElement image;
  paintTestPicture(image);
  band.add(image);
  const std::vector<ResolutionCase> cases = {
      {96, "one device pixel per picture pixel"},
      {203, "a label printer's 8 dots per millimetre: 2.11 device pixels each"},
      {300, "an office printer: 3.125 device pixels each"},
      {600, "the resolution the sheet is measured at: 6.25 device pixels each"},
  };
  for (const ResolutionCase& row : cases) {
    SCOPED_TRACE(row.note);
    const QImage page = report.renderImage(row.dpi);
    // Device pixels per picture pixel, for instance 203 / 96 = 2.11. A column one picture pixel
    // wide then covers two or three whole device pixels, hence the tolerance of 1.
    const double scale = row.dpi / 96.0;
    // The column alone: the part of the element left of the block.
    const QRect columnRegion =
        elementRect(row.dpi).adjusted(0, 0, -static_cast<int>(15 * scale), 0);
    // Taking 15 picture pixels off the right ends the region near picture column 25, so the block
    // starting at 30 cannot widen the measured bounds.
    const auto column = inkBounds(page, columnRegion);
    ASSERT_TRUE(column.has_value());
    EXPECT_NEAR(column->left(), deviceX(10, row.dpi), 1.0);
    EXPECT_NEAR(column->width(), scale, 1.0);
    EXPECT_NEAR(column->top(), deviceY(5, row.dpi), 1.0);
    EXPECT_NEAR(column->height(), 20 * scale, 1.0);
    // Here the left edge moves in by 20 picture pixels, past the column at 10, which leaves the
    // block as the only ink.
    const auto block =
        inkBounds(page, elementRect(row.dpi).adjusted(static_cast<int>(20 * scale), 0, 0, 0));
    ASSERT_TRUE(block.has_value());
    EXPECT_NEAR(block->left(), deviceX(30, row.dpi), 1.0);
    EXPECT_NEAR(block->width(), 5 * scale, 1.0);
    EXPECT_NEAR(block->top(), deviceY(10, row.dpi), 1.0);
    EXPECT_NEAR(block->height(), 3 * scale, 1.0);
    // Whole pixels repeated or dropped: no grey edge anywhere, also at fractional scales.
    for (int level : greyLevels(page, elementRect(row.dpi).adjusted(-4, -4, 4, 4))) {
      EXPECT_TRUE(level == 0 || level == 255) << "grey level " << level;
    }
  }
}

TEST_F(ReportPageTest, PictureIsClippedToTheElementsRectangle) {
  // A picture wider and higher than its element, as a barcode's 2000-pixel picture is.
  ImageElement image;
  image.setLeft(kLeftPx);
  image.setTop(kTopPx);
  image.setWidth(60);
  image.setHeight(45);
  // The picture is fetched while the element is still 60 x 45, so column 45 and row 35 can be
  // drawn; they fall outside only when the element is made smaller below.
  QImage& picture = image.pictureBitmap();
  for (int y = 0; y < 45; ++y) {
    picture.setPixel(39, y, qRgb(0, 0, 0));  // last column inside
    picture.setPixel(45, y, qRgb(0, 0, 0));  // outside once Width is 40
  }
  for (int x = 0; x < 60; ++x) picture.setPixel(x, 35, qRgb(0, 0, 0));  // below Height 30
  // Shrinking the element must leave the pixels already drawn in place. If the picture were cut
  // here as well, the test would no longer show that printing does the clipping.
  image.setWidth(40);
  image.setHeight(30);
  band.add(image);
  constexpr int kDpi = 300;
  const QImage page = report.renderImage(kDpi);
  // The search area has the old 60 x 45 size plus 10 device pixels on each side, so ink that
  // escapes the 40 x 30 element is found instead of being overlooked.
  const auto ink = inkBounds(page, elementRect(kDpi, 60, 45).adjusted(-10, -10, 10, 10));
  ASSERT_TRUE(ink.has_value());
  EXPECT_NEAR(ink->left(), deviceX(39, kDpi), 1.0);
  // QRect::right() is the last column inside the rectangle, so one is added to get the edge
  // itself. The same holds for bottom().
  EXPECT_NEAR(ink->right() + 1, deviceX(40, kDpi), 1.0) << "nothing right of the element";
  EXPECT_NEAR(ink->top(), deviceY(0, kDpi), 1.0);
  EXPECT_NEAR(ink->bottom() + 1, deviceY(30, kDpi), 1.0) << "nothing below the element";
}

TEST_F(ReportPageTest, BandIsWhiteAndDisabledElementsPrintNothing) {
  ImageElement image;
  paintTestPicture(image);
  image.setEnabled(false);
  band.add(image);
  constexpr int kDpi = 96;
  QImage page(report.pageLayout().fullRectPixels(kDpi).size(), QImage::Format_Grayscale8);
  // 96 dpi is 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780. Setting it makes the painter's
  // device report the resolution that the test's coordinates assume.
  page.setDotsPerMeterX(3780);
  page.setDotsPerMeterY(3780);
  // Mid-grey marks paper that nothing has painted. On a white page the band's own white could not
  // be told from untouched margin. For an 8-bit image fill() takes the lowest byte of the value,
  // here 128.
  page.fill(qRgb(128, 128, 128));
  {
    // The painter lives in its own block so that painting has ended before the image's pixels are
    // read.
    QPainter painter(&page);
    report.renderPage(painter);
  }
  EXPECT_FALSE(inkBounds(page, elementRect(kDpi)).has_value());
  // Margins 10 mm = 37.8 px; the band 718 x 1043 px.
  EXPECT_EQ(qGray(page.pixel(36, 36)), 128) << "the margin stays as the paper is";
  EXPECT_EQ(qGray(page.pixel(39, 39)), 255) << "the band's corner";
  // The band ends at about 37.8 + 718 = 755.8 across and 37.8 + 1043 = 1080.8 down. The pixel at
  // 754, 1079 is therefore just inside it, and the one at 757, 1082 just outside.
  EXPECT_EQ(qGray(page.pixel(37 + 717, 37 + 1042)), 255) << "the band's far corner";
  EXPECT_EQ(qGray(page.pixel(37 + 720, 37 + 1045)), 128) << "past the band";

  // The element is enabled without being added again, so the flag has to be read at each
  // rendering. Finding ink now also shows that the blank result above came from the flag and not
  // from a wrong search area.
  image.setEnabled(true);
  EXPECT_TRUE(inkBounds(report.renderImage(kDpi), elementRect(kDpi)).has_value());
}

TEST_F(ReportPageTest, NothingPrintsWithoutPrintIfEmpty) {
  ImageElement image;
  paintTestPicture(image);
  band.add(image);
  // The band does hold a picture, yet with this off the page is expected to have no ink at all.
  report.printIfEmpty = false;
  EXPECT_FALSE(inkBounds(report.renderImage(96), elementRect(96)).has_value());
}

// A caption over the lower part of a black picture, as a label cell's caption lies over its
// barcode element.
struct OverlapCase {
  // Chooses the order in which the two elements are added to the band, which is also the order
  // they are painted in: the later one covers the earlier.
  bool captionLast;
  bool transparent;
  bool blackUnderCaption;  // whether the picture still shows inside the caption's rectangle
  const char* note;
};

TEST_F(ReportPageTest, CaptionPrintsAsAWhiteRectangleWithItsTextInBandOrder) {
  const std::vector<OverlapCase> cases = {
      {true, false, false, "printed after the picture, the caption's white rectangle covers it"},
      {false, false, true, "printed before it, the picture covers the caption"},
      {true, true, true, "a transparent caption leaves the picture under its text"},
  };
  for (const OverlapCase& row : cases) {
    SCOPED_TRACE(row.note);
    // Each row builds its own report and band, because elements added for one row would otherwise
    // still be printed in the next.
    SheetReport rep;
    ReportBand sheetBand;
    sheetBand.width = 718;
    sheetBand.height = 1043;
    rep.addBand(sheetBand);
    ImageElement image;
    image.setLeft(kLeftPx);
    image.setTop(kTopPx);
    image.setWidth(100);
    image.setHeight(40);
    image.pictureBitmap().fill(Qt::black);
    TextElement caption;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    caption.setFont(font);
    caption.setCaption(QStringLiteral("DE"));
    caption.setLeft(kLeftPx + 20);
    // The caption covers rows 30 to 48 of the picture's coordinates and the picture ends at row
    // 40, so they overlap in rows 30 to 40.
    caption.setTop(kTopPx + 30);
    caption.setHeight(18);
    caption.setTransparent(row.transparent);
    if (row.captionLast) {
      sheetBand.add(image);
      sheetBand.add(caption);
    } else {
      sheetBand.add(caption);
      sheetBand.add(image);
    }
    constexpr int kDpi = 300;
    const QImage page = rep.renderImage(kDpi);
    // A point inside the caption's rectangle and the picture, between the glyphs' rows and
    // the rectangle's top.
    const int x = static_cast<int>(deviceX(20 + caption.width() / 2.0, kDpi));
    // Half a reference pixel below the caption's top. At 300 dpi that is device row 238, while the
    // caption starts at about 236.9, so the probe is inside the rectangle but above the letters.
    const int y = static_cast<int>(deviceY(30.5, kDpi));
    EXPECT_EQ(isInk(page, x, y), row.blackUnderCaption);
  }
}

TEST_F(ReportPageTest, CaptionWidthFollowsItsTextAndItsInkStartsAtItsCorner) {
  TextElement caption;
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(15);
  caption.setFont(font);
  caption.setLeft(kLeftPx);
  caption.setTop(kTopPx);
  caption.setHeight(18);
  // A single blank gives a base width to compare with, so the test needs no exact glyph widths,
  // which depend on the fonts installed.
  caption.setCaption(QStringLiteral(" "));
  const int blank = caption.width();
  caption.setCaption(QStringLiteral("DE"));
  const int de = caption.width();
  caption.setCaption(QStringLiteral("DSE"));
  const int dse = caption.width();
  EXPECT_GT(blank, 0);
  EXPECT_GT(de, blank);
  EXPECT_GT(dse, de);
  EXPECT_EQ(caption.left(), kLeftPx) << "the left edge stays";
  // The text then set is shorter than "DSE", so a width that still followed the text would shrink
  // and be noticed.
  caption.setAutoSize(false);
  caption.setCaption(QStringLiteral("D"));
  EXPECT_EQ(caption.width(), dse) << "without AutoSize the width stays";

  // AutoSize is turned on before the text is set again, so that the width matches "DSE" once more;
  // the right-edge check below compares with the width measured earlier.
  caption.setAutoSize(true);
  caption.setCaption(QStringLiteral("DSE"));
  band.add(caption);
  for (int dpi : {96, 300, 600}) {
    SCOPED_TRACE(dpi);
    const QImage page = report.renderImage(dpi);
    // The region reaches 10 reference pixels past the caption's width, since text running over the
    // right edge could not be seen in a region that stopped there.
    const auto ink = inkBounds(page, elementRect(dpi, dse + 10, 25));
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->left(), deviceX(0, dpi) - 1);
    // The gap before the first glyph is compared in millimetres, so one limit serves all three
    // resolutions.
    EXPECT_LT(pxToMm(ink->left() - deviceX(0, dpi), dpi), 1.0);
    EXPECT_GE(ink->top(), deviceY(0, dpi) - 1);
    EXPECT_LT(pxToMm(ink->top() - deviceY(0, dpi), dpi), 1.0);
    // Capital letters of a 15-pixel font stand about 11 reference pixels high.
    EXPECT_NEAR(pxToMm(ink->height(), dpi), 11 * 25.4 / 96, 0.5);
    EXPECT_LE(ink->right(), deviceX(dse, dpi) + 1) << "the text stays inside the autosized width";
  }
}

// A colour picture, which Qt's PDF engine would store as JPEG without lossless rendering.
void paintColourPicture(ImageElement& image) {
  paintTestPicture(image);
  QImage& picture = image.pictureBitmap();
  for (int y = 0; y < 4; ++y) {
    // With x up to 39 and y up to 3, the channels stay within 0 to 255: red reaches 234, green
    // falls to 21 and blue reaches 180. Only rows 0 to 3 are coloured, so the black column from
    // row 5 stays as it was.
    for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, 255 - x * 6, y * 60));
  }
}

TEST_F(ReportPageTest, SavedPdfIsOneExactA4PageWithLosslessPictures) {
  ImageElement image;
  paintColourPicture(image);
  band.add(image);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  ASSERT_TRUE(report.savePdf(path).hasValue());
  const PdfFacts facts = readPdfFacts(path);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
  const QStringList encodings = pdfImageEncodings(path);
  // An empty list would pass the JPEG check below without proving anything, so the file must first
  // be shown to contain a picture.
  EXPECT_FALSE(encodings.isEmpty());
  EXPECT_FALSE(encodings.contains(QStringLiteral("jpeg"))) << encodings.join(' ').toStdString();

  // Poppler smooths pictures it enlarges less than four times; at 600 dpi it repeats pixels.
  constexpr int kDpi = 600;
  const QImage page = rasterisePdf(path, kDpi);
  ASSERT_FALSE(page.isNull());
  const double scale = kDpi / 96.0;
  // The top moves down by 31 device pixels, past the coloured rows, which end 25 below the
  // element's top. The column's own top is therefore not checked here, only its left edge, width
  // and lower end.
  const auto column = inkBounds(page, elementRect(kDpi).adjusted(0, static_cast<int>(5 * scale),
                                                                 -static_cast<int>(15 * scale), 0));
  ASSERT_TRUE(column.has_value());
  EXPECT_NEAR(column->left(), deviceX(10, kDpi), 1.5);
  EXPECT_NEAR(column->width(), scale, 1.5);
  EXPECT_NEAR(column->bottom() + 1, deviceY(25, kDpi), 1.5);
}

TEST_F(ReportPageTest, SavePdfReportsAFileThatCannotBeWritten) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    QString reason;
  };
  const std::vector<Case> cases = {
      {dir.filePath(QStringLiteral("missing/page.pdf")), QStringLiteral("a pasta não existe")},
      {dir.path(), QStringLiteral("já existe uma pasta com esse nome")},  // a folder, not a file
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.path.toStdString());
    const Result<void> saved = report.savePdf(row.path);
    ASSERT_FALSE(saved.hasValue());
    // The reason is compared word for word, and the UTF-8 message is converted to a QString first
    // so that the accented letters match.
    EXPECT_EQ(QString::fromStdString(saved.error().message()), row.reason);
  }
  // A failed save must not create the missing folder, nor leave anything behind in the one that
  // exists.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "no temporary file left";
}

TEST_F(ReportPageTest, SharedPrinterStartsWithTheDesignsSettingsAndStaysTheSame) {
  QPrinter& printer = report.printer();
  // The addresses are compared, since settings made through one call must still be there when
  // printing asks for the printer again.
  EXPECT_EQ(&printer, &report.printer());
  EXPECT_EQ(printer.copyCount(), 1);
  EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
  EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
  // In Qt, 0 for both the first and the last page means that no page range has been set.
  EXPECT_EQ(printer.fromPage(), 0);
  EXPECT_EQ(printer.toPage(), 0);
  EXPECT_EQ(printer.paperSource(), QPrinter::Auto);
  // With full page on, Qt measures from the paper's corner instead of the printable area's, so the
  // margins are not added twice.
  EXPECT_TRUE(printer.fullPage());
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ReportPageTest, EveryPrintSetsTheExactA4PageAgainAndPrintsAfresh) {
  // Counts the calls and then prints as usual, so the pages stay real while the test can tell
  // whether a second print painted the element again or reused earlier output.
  struct CountingImage : ImageElement {
    void print(QPainter& painter, QPointF corner) override {
      ++prints;
      ImageElement::print(painter, corner);
    }
    int prints = 0;
  } image;
  paintColourPicture(image);
  band.add(image);
  QTemporaryDir dir;
  QPrinter& printer = report.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // What a print dialog may leave behind: another paper, landscape, margins.
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    const QString path = dir.filePath(QStringLiteral("print%1.pdf").arg(run));
    // Each run writes its own file, so the second run's checks cannot pass on the first run's
    // output.
    printer.setOutputFileName(path);
    ASSERT_TRUE(report.print());
    EXPECT_EQ(image.prints, run);
    const PdfFacts facts = readPdfFacts(path);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
    EXPECT_FALSE(pdfImageEncodings(path).contains(QStringLiteral("jpeg")));
    const QImage page = rasterisePdf(path, 600);
    ASSERT_FALSE(page.isNull());
    // The 40 device pixels taken off the top pass the coloured rows, which reach the element's
    // left edge and would hide the column. The block stays in the region but lies further right,
    // so it does not affect left().
    const auto ink = inkBounds(page, elementRect(600).adjusted(0, 40, 0, 0));
    ASSERT_TRUE(ink.has_value());
    EXPECT_NEAR(ink->left(), deviceX(10, 600), 1.5) << "measured from the paper's corner";
  }
}

TEST_F(ReportPageTest, CopiesChosenForAPdfFileBecomeIdenticalPages) {
  ImageElement image;
  paintTestPicture(image);
  band.add(image);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copies.pdf"));
  QPrinter& printer = report.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setCopyCount(3);
  ASSERT_TRUE(report.print());
  // A printer that makes the copies itself is handed one page. Otherwise the page has to be
  // repeated in the file, giving 3 pages for 3 copies.
  EXPECT_EQ(readPdfFacts(path).pages, printer.supportsMultipleCopies() ? 1 : 3);
}

TEST_F(ReportPageTest, PrintReportsAPrinterThatCannotStart) {
  QPrinter& printer = report.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the file cannot be opened, and print() must say so through its
  // return value.
  printer.setOutputFileName(QStringLiteral("/nonexistent-folder/print.pdf"));
  EXPECT_FALSE(report.print());
}

}  // namespace

TEST_F(ReportPageTest, BlackAndWhitePictureIsStoredOnceInOneBitForAllCopies) {
  struct Case {
    const char* note;
    bool colour;
    // The colour space and the bits per component that the PDF lists for the stored picture.
    const char* storedColor;
    int storedBits;
  };
  const std::vector<Case> cases = {
      {"a barcode's black and white: one bit, no longer 24-bit colour", false, "gray", 1},
      {"a picture with colours stays in colour, losslessly", true, "rgb", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new report for each case brings a new printer and band, so the copy count, output file and
    // elements of one case do not reach the next.
    SheetReport copiesReport;
    ReportBand copiesBand;
    copiesBand.width = band.width;
    copiesBand.height = band.height;
    copiesReport.addBand(copiesBand);
    ImageElement image;
    if (c.colour) {
      paintColourPicture(image);
    } else {
      paintTestPicture(image);
    }
    copiesBand.add(image);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copies.pdf"));
    QPrinter& printer = copiesReport.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCopyCount(3);
    ASSERT_TRUE(copiesReport.print());
    const QList<PdfImageRow> rows = pdfImageRows(path);
    // One row is expected per drawing of the picture, not per stored picture. Stopping on a wrong
    // count also keeps rows.front() below from being used on an empty list.
    ASSERT_EQ(rows.size(), 3) << "the picture drawn on each of the 3 pages";
    for (const PdfImageRow& row : rows) {
      EXPECT_EQ(row.color, QString::fromLatin1(c.storedColor));
      EXPECT_EQ(row.bitsPerComponent, c.storedBits);
      EXPECT_EQ(row.interpolated, QStringLiteral("no"));
      // Equal object numbers mean that the pages refer to the same stored picture; three separate
      // copies would have three different numbers.
      EXPECT_EQ(row.object, rows.front().object) << "stored once, drawn on every page";
    }
    // The pages as printed: the picture's pixels where they were, black on white.
    const QImage page = rasterisePdf(path, 600);
    ASSERT_FALSE(page.isNull());
    // Whole-number arithmetic gives 5 * 600 / 96 = 31 pixels off the top, past the coloured rows,
    // and 93 off the right, which keeps the block out.
    const auto column =
        inkBounds(page, elementRect(600).adjusted(0, 5 * 600 / 96, -15 * 600 / 96, 0));
    ASSERT_TRUE(column.has_value());
    EXPECT_NEAR(column->left(), deviceX(10, 600), 1.5);
    EXPECT_NEAR(column->bottom() + 1, deviceY(25, 600), 1.5);
  }
}
