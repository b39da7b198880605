// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// render-sheet: fills the label sheet from a sheet plan and writes its page to a PDF or PNG file;
// or writes the printers' alignment test page.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "declaration_list/entry_rule.h"
#include "declaration_list/sheet_plan.h"
#include "label_sheet/alignment_test_page.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "label_sheet/sheet_fill.h"
#include "page_renderer/units.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "report/quick_report.h"
#include "symbologies/digits.h"
#include "variants/variant_names.h"

namespace {

// Turns one command line into one output file. Arguments are parsed into Options first, before any
// Qt application object exists, and a wrong command line ends there with status 2. The test page
// then takes its own branch, while a sheet has its numbers and its plan checked before a
// LabelSheet is filled and written. Whatever draws runs after QGuiApplication is constructed, and
// refusals and write errors end with status 1.
constexpr std::string_view kUsage =
    "usage: render-sheet --variant de|di|due|duimp --kind TEXT --copies TEXT --start-row TEXT\n"
    "                    [--out FILE.pdf|FILE.png] [--dpi N] NUMBER...\n"
    "       render-sheet --alignment-test-page [--printer NAME] [--out FILE.pdf|FILE.png]\n"
    "                    [--dpi N]\n"
    "Builds the sheet plan as \"Gerar códigos\" does, fills the label sheet and writes its page\n"
    "(a PDF by default, sheet.pdf; a PNG at --dpi, default 300, when FILE ends in .png).\n"
    "A NUMBER is written as the program's list holds it (24BR0000170788 for a DU-E); one that\n"
    "the program's number field would refuse, a refused plan or a conversion error prints its\n"
    "message and exits 1, writing nothing.\n"
    "The file is written whole or not at all: when it cannot be (a full disk, say), the reason\n"
    "goes to standard error, the exit status is 1 and an existing FILE stays as it was.\n"
    "--alignment-test-page writes the printers' alignment test page instead (default\n"
    "alinhamento.pdf), its scales and the corners of every label of the stock, as \"Imprimir\n"
    "folha de teste\" prints it with no offset; it names NAME (default: the system's default\n"
    "printer) as the printer.\n";

constexpr int kDefaultDpi = 300;
constexpr int kMaxDpi = 2400;
// The test page's PDF resolution, that of the sheet's own PDF.
constexpr int kTestPagePdfDpi = 1200;

// Writes by length, so the view needs no terminating null, and a percent sign in a number or path
// is not read as a format.
void printText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Status 2 is kept for a wrong command line; refused numbers, refused plans and failed writes give
// 1.
int usageError(std::string_view problem) {
  printText(stderr, "render-sheet: ");
  printText(stderr, problem);
  printText(stderr, "\n");
  printText(stderr, kUsage);
  return 2;
}

// An empty optional means the option was not given, which parse tells apart from one given with
// empty text. After a successful parse, variant, kind, copies and startRow are set for a sheet and
// unset for the test page. The output name stays unset when not given, because each mode has its
// own default.
struct Options {
  const Variant* variant = nullptr;
  std::optional<std::string> kind;
  std::optional<std::string> copies;
  std::optional<std::string> startRow;
  bool alignmentTestPage = false;
  std::optional<std::string> printer;
  std::optional<std::string> out;
  int dpi = kDefaultDpi;
  std::vector<std::string> numbers;
};

// Local 8-bit is also how argv is read, so a file or printer name goes back through fromLocal8Bit
// unchanged.
std::string toStd(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Parses the arguments; the problem to report when they are wrong.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
  // Only words after two dashes are options: any other word is a declaration number ("-5"
  // too, as it always was), unless it is an option's value.
  const QStringList withValues{QStringLiteral("--variant"), QStringLiteral("--kind"),
                               QStringLiteral("--copies"),  QStringLiteral("--start-row"),
                               QStringLiteral("--out"),     QStringLiteral("--dpi"),
                               QStringLiteral("--printer")};
  // Receives what Qt's parser is to see: the program name, which the parser skips, the options and
  // their values.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    // A word belongs to the option just before it: in "--copies 2 -5" the 2 stays with --copies
    // and -5 becomes a number. "--copies=2" carries its value itself and is not in the list, so
    // the word after it is not taken as a value.
    const bool isValue = i > 1 && withValues.contains(QString::fromLocal8Bit(argv[i - 1]));
    if (i > 0 && !isValue && !argument.startsWith(QStringLiteral("--"))) {
      options.numbers.push_back(toStd(argument));
    } else {
      arguments << argument;
    }
  }
  QCommandLineParser parser;
  // Every option is a word after two dashes; anything else is a declaration number.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption variantOption(QStringLiteral("variant"), {}, fromLatin1(kVariantNames));
  const QCommandLineOption kind(QStringLiteral("kind"), {}, QStringLiteral("TEXT"));
  const QCommandLineOption copies(QStringLiteral("copies"), {}, QStringLiteral("TEXT"));
  const QCommandLineOption startRow(QStringLiteral("start-row"), {}, QStringLiteral("TEXT"));
  const QCommandLineOption out(QStringLiteral("out"), {}, QStringLiteral("FILE"));
  const QCommandLineOption dpi(QStringLiteral("dpi"), {}, QStringLiteral("N"));
  // Given no value name, so it is a plain flag, unlike the others.
  const QCommandLineOption testPage(QStringLiteral("alignment-test-page"));
  const QCommandLineOption printer(QStringLiteral("printer"), {}, QStringLiteral("NAME"));
  parser.addOptions({variantOption, kind, copies, startRow, out, dpi, testPage, printer});
  // parse() reports failure to the caller, where process() would print its own message and end the
  // program.
  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      return "unknown option --" + toStd(parser.unknownOptionNames().constFirst());
    }
    // Qt's text names the option ("Missing value after '--kind'."); the tool says it its way.
    const QString text = parser.errorText();
    // Cuts out what stands between the first and last apostrophe. In the example they are at 20
    // and 27, so mid(21, 6) gives "--kind" and the message becomes "--kind needs a value". Text
    // without such a pair is passed on whole.
    const qsizetype from = text.indexOf(QLatin1Char('\''));
    const qsizetype to = text.lastIndexOf(QLatin1Char('\''));
    if (from >= 0 && to > from) return toStd(text.mid(from + 1, to - from - 1)) + " needs a value";
    return toStd(text);
  }
  if (parser.isSet(variantOption)) {
    const std::string value = toStd(parser.value(variantOption));
    options.variant = variantNamed(value);
    if (options.variant == nullptr) return "--variant is one of " + std::string(kVariantNames);
  }
  if (parser.isSet(kind)) options.kind = toStd(parser.value(kind));
  if (parser.isSet(copies)) options.copies = toStd(parser.value(copies));
  if (parser.isSet(startRow)) options.startRow = toStd(parser.value(startRow));
  if (parser.isSet(out)) options.out = toStd(parser.value(out));
  if (parser.isSet(dpi)) {
    const std::string value = toStd(parser.value(dpi));
    // The digit and length tests must come before std::stoi, which throws on text that is no
    // number or is too large for an int. "0300" passes as 300, "2401" fails the range and "00300"
    // fails the length.
    if (!isDigitRun(value) || value.size() > 4 || std::stoi(value) < 1 ||
        std::stoi(value) > kMaxDpi) {
      return "--dpi is a whole number from 1 to " + std::to_string(kMaxDpi);
    }
    options.dpi = std::stoi(value);
  }
  // The default here serves both modes, since only the suffix matters and both defaults end in
  // .pdf. Lower-casing lets "Sheet.PNG" through.
  const QString suffix =
      QFileInfo(QString::fromLocal8Bit(options.out.value_or("sheet.pdf"))).suffix().toLower();
  if (suffix != QStringLiteral("pdf") && suffix != QStringLiteral("png")) {
    return "--out ends in .pdf or .png";
  }
  options.alignmentTestPage = parser.isSet(testPage);
  if (parser.isSet(printer)) options.printer = toStd(parser.value(printer));
  if (options.alignmentTestPage) {
    // The test page is the same in every program and carries no declaration.
    if (options.variant != nullptr || options.kind || options.copies || options.startRow ||
        !options.numbers.empty()) {
      return "--alignment-test-page takes only --printer, --out and --dpi";
    }
    // Leaves variant null, so the caller must branch on alignmentTestPage before using it.
    return std::nullopt;
  }
  if (options.printer) return "--printer names the printer of --alignment-test-page";
  if (options.variant == nullptr) return "--variant is missing";
  if (!options.kind) return "--kind is missing";
  if (!options.copies) return "--copies is missing";
  if (!options.startRow) return "--start-row is missing";
  const Variant& variant = *options.variant;
  // An empty second caption marks a variant with a single kind. The text must equal a caption
  // exactly, case included. Copies and start row are only checked for presence here; their text
  // goes to buildSheetPlan as typed.
  if (variant.secondKindCaption.empty()) {
    if (*options.kind != variant.firstKindCaption) {
      return "--kind is " + std::string(variant.firstKindCaption) + " in this variant";
    }
  } else if (*options.kind != variant.firstKindCaption &&
             *options.kind != variant.secondKindCaption) {
    return "--kind is " + std::string(variant.firstKindCaption) + " or " +
           std::string(variant.secondKindCaption) + " in this variant";
  }
  return std::nullopt;
}

// The first number that the program's number field would not let into its list, with the
// field's message; the field holds digits and the mask's letters only, so anything else is
// no number.
std::optional<std::string> refusedNumber(const Options& options) {
  // Needs a successful parse in sheet mode, which guarantees the variant.
  const Variant& variant = *options.variant;
  // How many numbers the list would already hold: the third one is judged with 2.
  int listed = 0;
  for (const std::string& number : options.numbers) {
    const bool typeable = std::ranges::all_of(
        number, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
    // Lower-case letters, spaces and signs never reach decideEntry, so the "-5" that parse kept as
    // a number is refused here. An empty argument has no character to fail the test and does reach
    // it.
    const EntryDecision decision =
        typeable ? decideEntry(number, listed, variant) : EntryDecision::NotANumber;
    if (const Result<void, EntryDecision> entered = entryAnswer(variant, decision); !entered) {
      return "render-sheet: " + number + ": " + entered.error().message();
    }
    ++listed;
  }
  return std::nullopt;
}

Result<void> writePng(const QString& out, const QImage& page) {
  return writeFileWhole(out, [&page](QIODevice& file) -> Result<void> {
    // The format is named because the writer gets a device, not a file name whose ending could
    // tell it.
    QImageWriter writer(&file, "png");
    if (!writer.write(page)) return Error(writer.errorString().toStdString());
    return {};
  });
}

// Since parse lets only the two suffixes through, whatever is not PNG here is PDF.
bool isPng(const QString& out) {
  return QFileInfo(out).suffix().toLower() == QStringLiteral("png");
}

// The alignment test page on the sheet's paper, as "Imprimir folha de teste" prints it to a
// printer without an offset: a PDF file carries none.
Result<void> writeTestPage(const Options& options, const QString& out) {
  // Never filled: it only supplies the paper layout, so the test page has the sheet's paper.
  LabelSheet report;
  const QPageLayout layout = report.sheetReport().pageLayout();
  const QString printer = options.printer ? QString::fromLocal8Bit(*options.printer)
                                          : QPrinterInfo::defaultPrinterName();
  if (isPng(out)) {
    QImage page(layout.fullRectPixels(options.dpi).size(), QImage::Format_Grayscale8);
    // Set before the painter opens, because QPainter takes its resolution from the image. 300 dpi
    // is 11811 dots per metre after rounding.
    const int perMetre = static_cast<int>(std::lround(dotsPerMeter(options.dpi)));
    page.setDotsPerMeterX(perMetre);
    page.setDotsPerMeterY(perMetre);
    // A new QImage holds uninitialised memory, so the paper has to be painted white first.
    page.fill(Qt::white);
    QPainter painter(&page);
    drawAlignmentTestPage(painter, printer, {});
    // The painter has to let go of the image before it is encoded.
    painter.end();
    return writePng(out, page);
  }
  return writeFileWhole(out, [&](QIODevice& file) -> Result<void> {
    QPdfWriter writer(&file);
    // Layout and resolution have to be set before the painter begins, as that starts the first
    // page.
    writer.setPageLayout(layout);
    writer.setResolution(kTestPagePdfDpi);
    writer.setCreator(QStringLiteral("Rotulex"));
    QPainter painter;
    if (painter.begin(&writer)) {
      drawAlignmentTestPage(painter, printer, {});
      // The PDF is completed when painting ends, so success needs both begin and end to succeed;
      // otherwise control falls through to the error.
      if (painter.end()) return {};
    }
    return Error("não foi possível gerar o PDF");
  });
}

// Returns the exit status, so that main can report and leave in one expression.
int reportWriteError(const QString& out, const Error<>& error) {
  printText(stderr, "render-sheet: cannot write " + out.toLocal8Bit().toStdString() + ": " +
                        error.message() + "\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<std::string> problem = parse(argc, argv, options)) {
    return usageError(*problem);
  }
  // A tool without windows: the offscreen platform, unless another one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Must return before the code below, which dereferences the variant that this mode leaves null.
  if (options.alignmentTestPage) {
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(options.out.value_or("alinhamento.pdf"));
    const Result<void> written = writeTestPage(options, out);
    return written ? 0 : reportWriteError(out, written.error());
  }
  if (const std::optional<std::string> refusal = refusedNumber(options)) {
    printText(stderr, *refusal);
    printText(stderr, "\n");
    return 1;
  }

  // Copies and start row go in as text; a refusal's message is printed as it comes, without the
  // tool's name.
  const SheetPlanResult result = buildSheetPlan(options.numbers, *options.copies, *options.startRow,
                                                *options.kind, *options.variant);
  if (!result) {
    printText(stderr, result.error().message());
    printText(stderr, "\n");
    return 1;
  }
  // Refers into result, which has to outlive the filling below.
  const SheetPlan& plan = *result;

  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationDisplayName(fromUtf8(options.variant->applicationTitle));

  LabelSheet report(options.variant->sheetBarcode);
  // The callback only writes a line to standard error; it does not change the exit status.
  fillSheetFromPlan(report, plan,
                    [] { printText(stderr, "render-sheet: a cell outside the sheet\n"); });

  const QString out = QString::fromLocal8Bit(options.out.value_or("sheet.pdf"));
  // The resolution from --dpi reaches only the PNG; savePdf is not given one. Both ways yield the
  // same Result type, so one line reports either failure.
  const Result<void> written =
      isPng(out)
          ? writePng(out, report.sheetReport().renderImage(options.dpi, QImage::Format_Grayscale8))
          : report.sheetReport().savePdf(out);
  return written ? 0 : reportWriteError(out, written.error());
}
