// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Ajustar alinhamento…": the dialog driven through its widgets (the range it accepts,
// Restaurar, the test page with the boxes' values, OK and Cancelar), what is kept afterwards,
// and the preview's command and status line.
#include "alignment/alignment_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "preview/preview_window.h"
#include "preview/save_dialog.h"
#include "report/sheet_report.h"
#include "tests/platform/page_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"

namespace {

const QString kQueue = QStringLiteral("Sala_2");

// Finds a widget by type and object name. A missing one is recorded as a failure but does not stop
// the test, and null is returned, so callers that dereference the result at once depend on the
// names in the dialog staying as they are.
template <typename T>
T* child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << "no " << name;
  return child;
}

// Looks the button up by its standard role, so the tests can check its Portuguese text separately.
QPushButton* dialogButton(QWidget& dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = child<QDialogButtonBox>(dialog, "buttons");
  return buttons == nullptr ? nullptr : buttons->button(which);
}

// Types into a box as the clerk would: everything selected first, then the keys.
void typeInto(QDoubleSpinBox& box, const QString& text) {
  box.setFocus();
  // Without the selection the keys would be inserted into the text already in the box.
  box.selectAll();
  // Sent key by key, so the box accepts or refuses each character on its own; setting the value
  // directly would bypass that.
  QTest::keyClicks(&box, text);
}

// Runs `inside` on the alignment dialog just opened, then closes it unless `inside` did; the
// dialog is gone when this returns.
void withShownDialog(const std::function<void(AlignmentDialog&)>& inside) {
  // A QPointer turns null when the dialog is destroyed, which lets the code below notice a dialog
  // that `inside` closed. With no dialog to drive, `inside` is not run.
  const QPointer<AlignmentDialog> dialog = shownModal<AlignmentDialog>();
  if (dialog == nullptr) return;
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal) << "modal to the preview alone";
  inside(*dialog);
  // Both tests are needed: `inside` may have closed the dialog, and by now it may be either hidden
  // or already destroyed.
  if (dialog != nullptr && dialog->isVisible()) dialog->reject();
  // Waiting runs the event loop, which a deferred deletion needs in order to happen.
  EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog == nullptr; })) << "closed, it goes";
}

TEST(AlignmentDialog, ShowsTheQueueAndTakesOnlyOffsetsInTheRangeWithADecimalComma) {
  // Offsets are whole tenths of a millimetre, so 15 and -20 must show as 1,5 and -2,0. The null
  // callback is what leaves the test page button disabled.
  AlignmentDialog dialog(kQueue, {15, -20}, nullptr);
  dialog.show();
  EXPECT_EQ(child<QLabel>(dialog, "queueName")->text(), QStringLiteral("Impressora: «Sala_2»"));
  QDoubleSpinBox& horizontal = *child<QDoubleSpinBox>(dialog, "horizontalOffset");
  QDoubleSpinBox& vertical = *child<QDoubleSpinBox>(dialog, "verticalOffset");
  EXPECT_EQ(horizontal.text(), QStringLiteral("1,5 mm")) << "the printer's offset now";
  EXPECT_EQ(vertical.text(), QStringLiteral("-2,0 mm"));
  EXPECT_DOUBLE_EQ(horizontal.minimum(), -10.0);
  EXPECT_DOUBLE_EQ(horizontal.maximum(), 10.0);
  EXPECT_DOUBLE_EQ(horizontal.singleStep(), 0.1);
  EXPECT_FALSE(child<QPushButton>(dialog, "testPageButton")->isEnabled())
      << "nothing to print the test page with";

  // One line of typing and the horizontal offset it must leave; the note names the row in a
  // failure.
  struct TypedCase {
    QString typed;
    int tenthsMm;
    const char* note;
  };
  // A refused key does not end the typing. In "-12,5" the 2 would make -12 and is dropped, then
  // the comma and the 5 still go in: -1,5 mm, or -15 tenths.
  const std::vector<TypedCase> cases = {
      {QStringLiteral("2,5"), 25, "a value in the range"},
      {QStringLiteral("-0,3"), -3, "a negative one"},
      {QStringLiteral("15"), 10, "beyond the range: the 5 is not taken, 1 mm stays"},
      {QStringLiteral("-12,5"), -15, "below the range: the 2 is not taken, -1,5 mm stays"},
      {QStringLiteral("10,5"), 100, "the largest value, the 5 not taken"},
      {QStringLiteral("3,456"), 34, "only one decimal is taken"},
  };
  for (const TypedCase& row : cases) {
    SCOPED_TRACE(row.note);
    typeInto(horizontal, row.typed);
    // Leaving the box finishes the edit before the offset is read, also where the text was left
    // incomplete, as in "10,".
    QTest::keyClick(&horizontal, Qt::Key_Tab);
    EXPECT_EQ(dialog.offset().xTenthsMm, row.tenthsMm);
    EXPECT_TRUE(isPrintOffsetInRange(dialog.offset()));
  }
  // The last row left 3,4 mm and the vertical box still has its initial -2,0 mm, so this shows
  // that both boxes are reset.
  QTest::mouseClick(child<QPushButton>(dialog, "restoreButton"), Qt::LeftButton);
  EXPECT_EQ(dialog.offset(), PrintOffset{}) << "Restaurar: back to 0, 0";
  EXPECT_EQ(dialogButton(dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialogButton(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

TEST(AlignmentDialog, TheTestPagePrintsWithTheValuesTheBoxesShowNow) {
  std::vector<PrintOffset> printed;
  // Captured by reference below, so the test can make the same dialog's printing fail later on.
  bool printerStarts = true;
  AlignmentDialog dialog(kQueue, {}, [&](PrintOffset offset) -> Result<void> {
    // Recorded before the failure check, so a failed attempt is added too. The list is therefore
    // compared before the third click.
    printed.push_back(offset);
    if (!printerStarts) return Error("a impressora não começou");
    return {};
  });
  MessageRecorder recorder(dialog);
  dialog.show();
  QDoubleSpinBox& horizontal = *child<QDoubleSpinBox>(dialog, "horizontalOffset");
  QDoubleSpinBox& vertical = *child<QDoubleSpinBox>(dialog, "verticalOffset");
  QPushButton& testPage = *child<QPushButton>(dialog, "testPageButton");
  QTest::mouseClick(&testPage, Qt::LeftButton);
  // The error read on the first page, typed in, and the second page printed straight away.
  typeInto(horizontal, QStringLiteral("1,5"));
  typeInto(vertical, QStringLiteral("-2"));
  QTest::mouseClick(&testPage, Qt::LeftButton);
  // The first click sees the initial zeros, the second the typed values: 1,5 mm is 15 tenths and
  // -2 mm is -20. No Tab is sent after typing here, so the values must count without it.
  EXPECT_EQ(printed, (std::vector<PrintOffset>{{0, 0}, {15, -20}}));
  EXPECT_TRUE(recorder.messages.isEmpty());
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open for another try";
  printerStarts = false;
  QTest::mouseClick(&testPage, Qt::LeftButton);
  // Exactly one message, from the failed click alone, and the text of the callback's Error is not
  // part of it.
  EXPECT_EQ(recorder.messages,
            QStringList{QStringLiteral("Não foi possível imprimir a folha de teste.")});
}

// Gives each test its own report and an alignment file path in a fresh temporary folder, so no
// test sees the offsets another one kept. The tests read the offset in force from
// report.alignment; store afterwards serves for its file path.
class AdjustAlignmentTest : public testing::Test {
 protected:
  AdjustAlignmentTest() : store(scratch.filePath(QStringLiteral("alinhamento.ini"))) {
    report.alignment = store;
    band.width = 718;
    band.height = 1043;
    report.addBand(band);
  }

  // Declared before store because members are initialised in declaration order and the path of
  // store comes from this folder.
  QTemporaryDir scratch;
  PrinterAlignmentStore store;
  SheetReport report;
  ReportBand band;
};

TEST_F(AdjustAlignmentTest, OkKeepsTheOffsetForTheQueueAndCancelarChangesNothing) {
  MessageRecorder recorder(report);
  // Returns while the dialog is still open, which is why the typing and clicking can follow as
  // ordinary statements.
  adjustPrinterAlignment(report, kQueue, nullptr);
  withShownDialog([](AlignmentDialog& dialog) {
    typeInto(*child<QDoubleSpinBox>(dialog, "horizontalOffset"), QStringLiteral("1,5"));
    typeInto(*child<QDoubleSpinBox>(dialog, "verticalOffset"), QStringLiteral("-2"));
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(report.alignment.offsetFor(kQueue), (PrintOffset{15, -20}));
  // A second store built from the path alone knows nothing of the report's memory, so it finds the
  // offset only if OK wrote the file.
  EXPECT_EQ(PrinterAlignmentStore(store.filePath()).offsetFor(kQueue), (PrintOffset{15, -20}))
      << "in the file, for the next run and the other program";
  EXPECT_EQ(report.alignment.offsetFor(QStringLiteral("Outra")), PrintOffset{});

  adjustPrinterAlignment(report, kQueue, nullptr);
  withShownDialog([](AlignmentDialog& dialog) {
    EXPECT_EQ(dialog.offset(), (PrintOffset{15, -20})) << "opens at the kept offset";
    // Puts 0, 0 in the boxes first, so that Cancelar has a change to discard. Without it the final
    // check would hold even if Cancelar saved.
    QTest::mouseClick(child<QPushButton>(dialog, "restoreButton"), Qt::LeftButton);
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_EQ(report.alignment.offsetFor(kQueue), (PrintOffset{15, -20}));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(AdjustAlignmentTest, AFileThatCannotBeWrittenGetsAMessageAndTheOffsetStillApplies) {
  MessageRecorder recorder(report);
  // Where the folder should be there is a file: nothing can be written there.
  QFile blocker(scratch.filePath(QStringLiteral("Rotulex")));
  // Opening for writing creates the empty file, and that is all it is needed for.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // This path needs "Rotulex" to be a folder. A file in its place blocks the write whatever rights
  // the test runs with, which a read-only folder would not do for an administrator.
  report.alignment = PrinterAlignmentStore(scratch.filePath(QStringLiteral("Rotulex/a.ini")));
  adjustPrinterAlignment(report, kQueue, nullptr);
  withShownDialog([](AlignmentDialog& dialog) {
    typeInto(*child<QDoubleSpinBox>(dialog, "horizontalOffset"), QStringLiteral("0,8"));
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  });
  // Fatal on purpose: the lines below index the list.
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(QStringLiteral("Não foi possível gravar")));
  EXPECT_TRUE(recorder.messages[0].contains(QStringLiteral("Rotulex/a.ini")));
  // The failed save must not undo the choice: 0,8 mm is 8 tenths, and the vertical box was not
  // touched.
  EXPECT_EQ(report.alignment.offsetFor(kQueue), (PrintOffset{8, 0})) << "for this run";
}

// A huge or damaged file (10 MB) is not read: the clerk is told what is wrong with it and what
// to do before the dialog opens at 0, 0, and saving leaves the file as it is.
TEST_F(AdjustAlignmentTest, AHugeDamagedFileIsToldAndLeftAsItIs) {
  MessageRecorder recorder(report);
  // Starts with a well-formed section header, so the first line alone does not give the damage
  // away. The size is far beyond the 64 KB named in the message.
  const QByteArray huge = "[impressoras]\n" + QByteArray(10 * 1024 * 1024, 'x');
  {
    // The inner block ends this object's life, which flushes and closes the file before the
    // alignment code opens the same path.
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(huge), huge.size());
  }
  adjustPrinterAlignment(report, kQueue, nullptr);
  withShownDialog([](AlignmentDialog& dialog) {
    EXPECT_EQ(dialog.offset(), PrintOffset{});
    typeInto(*child<QDoubleSpinBox>(dialog, "horizontalOffset"), QStringLiteral("0,8"));
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  });
  // One message from opening and one from OK. The indexes below fix that order.
  ASSERT_EQ(recorder.messages.size(), 2);
  EXPECT_TRUE(recorder.messages[0].contains(store.filePath()));
  EXPECT_TRUE(recorder.messages[0].contains(QStringLiteral("tem mais de 64 KB")));
  EXPECT_TRUE(recorder.messages[0].contains(QStringLiteral("Apague o arquivo"))) << "what to do";
  EXPECT_TRUE(recorder.messages[1].contains(QStringLiteral("grande demais")));
  EXPECT_EQ(report.alignment.offsetFor(kQueue), (PrintOffset{8, 0})) << "for this run";
  QFile file(store.filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compares every byte, so a save that shortened the file or added the new offset to it would be
  // noticed.
  EXPECT_EQ(file.readAll(), huge) << "the file is left as it was";
}

// A lock file that is no lock, or one another program holds: the clerk hears of it within a
// second, with the lock file's name and what to do, and the offset applies for this run.
TEST_F(AdjustAlignmentTest, ALockInTheWayIsToldAtOnceWithTheLockFileAndWhatToDo) {
  // A way to obstruct the lock file and the words the message must then contain. Both cases run
  // through the same steps and must end alike: one message, nothing written, offset in force.
  struct LockCase {
    const char* note;
    // Puts the obstacle at lockPath. A lock that must last through the dialog is handed out in
    // held, since a local one would be released on return. The return type is void because
    // ASSERT_TRUE leaves its function with a plain return.
    std::function<void(const QString& lockPath, std::unique_ptr<QLockFile>& held)> prepare;
    QStringList says;  // in the message
  };
  const std::vector<LockCase> cases = {
      {"a folder where the lock file goes",
       [](const QString& lockPath, std::unique_ptr<QLockFile>&) {
         // With a folder of that name in place, no lock file can be created there.
         ASSERT_TRUE(QDir().mkpath(lockPath));
       },
       {QStringLiteral("há uma pasta. Apague-a")}},
      {"a fresh lock another program holds",
       [](const QString& lockPath, std::unique_ptr<QLockFile>& held) {
         held = std::make_unique<QLockFile>(lockPath);
         // A timeout of 0 tries once without waiting. QLockFile refuses a second lock object in
         // the same process too, so this test can play the other program.
         ASSERT_TRUE(held->tryLock(0));
       },
       // Whose the lock is: this test's own process.
       {QStringLiteral("está em uso ("),
        QStringLiteral(", processo %1 em ").arg(QCoreApplication::applicationPid())}},
  };
  for (const LockCase& row : cases) {
    SCOPED_TRACE(row.note);
    // A new folder for each case, so the obstacle of one does not reach the next.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("alinhamento.ini"));
    report.alignment = PrinterAlignmentStore(file);
    // Declared after folder and so destroyed before it: the lock is released before the temporary
    // folder is removed.
    std::unique_ptr<QLockFile> held;
    row.prepare(report.alignment.lockFilePath(), held);
    MessageRecorder recorder(report);
    QElapsedTimer clock;
    // The time runs over opening, typing and saving, not just the wait for the lock, so the limit
    // below leaves some room above one second.
    clock.start();
    adjustPrinterAlignment(report, kQueue, nullptr);
    withShownDialog([](AlignmentDialog& dialog) {
      typeInto(*child<QDoubleSpinBox>(dialog, "horizontalOffset"), QStringLiteral("0,8"));
      QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_LT(clock.elapsed(), 1500) << "no long freeze";
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].contains(file + QStringLiteral(".lock")))
        << recorder.messages[0].toStdString();
    for (const QString& part : row.says) {
      EXPECT_TRUE(recorder.messages[0].contains(part)) << recorder.messages[0].toStdString();
    }
    // The offset applies in memory only; without the lock the alignment file must not even be
    // created.
    EXPECT_FALSE(QFile::exists(file)) << "nothing written";
    EXPECT_EQ(report.alignment.offsetFor(kQueue), (PrintOffset{8, 0})) << "for this run";
  }
}

TEST_F(AdjustAlignmentTest, NoQueueNoDialog) {
  MessageRecorder recorder(report);
  // An empty queue name ends in the message alone, so there is no dialog to drive or close here.
  adjustPrinterAlignment(report, QString(), nullptr);
  EXPECT_EQ(
      recorder.messages,
      QStringList{QStringLiteral("Nenhuma impressora escolhida: não há alinhamento a ajustar.")});
}

TEST_F(AdjustAlignmentTest, TheTestPageGoesThroughTheSheetsPrinterWithTheBoxesOffset) {
  const QTemporaryDir out;
  QPrinter& printer = report.printer();
  // Printing to a PDF runs the real printer path and leaves a page that can be measured below.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out.filePath(QStringLiteral("teste.pdf")));
  QString paintedFor;
  // A value the dialog is never given here, so a failure shows whether the page was not painted at
  // all or painted at 0, 0.
  PrintOffset paintedWith{-1, -1};
  // A sheet whose test page is one 1 mm square at 20 mm, 20 mm.
  struct SquareSheet : PrintedSheet {
    // References to the test's variables, because the paint method is const and could not assign
    // to plain members.
    QString& paintedFor;
    PrintOffset& paintedWith;
    SquareSheet(QString& queue, PrintOffset& offset) : paintedFor(queue), paintedWith(offset) {}
    QString pageDescription() const override { return QStringLiteral("a folha de teste"); }
    void paintAlignmentTestPage(QPainter& painter, const QString& queue,
                                PrintOffset offset) const override {
      paintedFor = queue;
      paintedWith = offset;
      // Device pixels per millimetre: the resolution is in dots per inch and an inch is 25.4 mm.
      const double px = painter.device()->logicalDpiX() / 25.4;
      // The offset is recorded but not added to the position. The shift measured in the PDF must
      // therefore come from the code that calls this method.
      painter.fillRect(QRectF(20 * px, 20 * px, 1 * px, 1 * px), Qt::black);
    }
  } sheet(paintedFor, paintedWith);
  report.setSheet(&sheet);
  adjustPrinterAlignment(report, kQueue, nullptr);
  withShownDialog([](AlignmentDialog& dialog) {
    typeInto(*child<QDoubleSpinBox>(dialog, "horizontalOffset"), QStringLiteral("1,5"));
    typeInto(*child<QDoubleSpinBox>(dialog, "verticalOffset"), QStringLiteral("-2"));
    // Printed before anything is saved, so the offset can only come from the boxes.
    QTest::mouseClick(child<QPushButton>(dialog, "testPageButton"), Qt::LeftButton);
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_EQ(paintedFor, kQueue);
  EXPECT_EQ(paintedWith, (PrintOffset{15, -20}));
  // At 600 dpi a pixel is about 0.042 mm, so the tolerance of 0.05 mm below allows little more
  // than one pixel.
  const QImage page = rasterisePdf(out.filePath(QStringLiteral("teste.pdf")), 600);
  ASSERT_FALSE(page.isNull());
  // The square is the only thing its sheet paints, so the bounds of all ink on the page are its
  // edges.
  const auto square = inkBounds(page, page.rect());
  ASSERT_TRUE(square.has_value());
  // 20 mm + 1.5 mm = 21.5 mm, and for the top 20 mm - 2.0 mm = 18.0 mm: positive offsets move
  // right and down.
  EXPECT_NEAR(pxToMm(square->left(), 600), 21.5, 0.05) << "moved right by 1.5 mm";
  EXPECT_NEAR(pxToMm(square->top(), 600), 18.0, 0.05) << "and up by 2.0 mm";
  EXPECT_EQ(report.alignment.offsetFor(kQueue), PrintOffset{}) << "Cancelar kept nothing";
}

TEST_F(AdjustAlignmentTest, ThePreviewOffersTheCommandAndAStatusLine) {
  PdfSaveDialog saveDialog;
  PreviewWindow preview(report, report, report.alignment, saveDialog);
  auto* action = preview.findChild<QAction*>(QStringLiteral("alignmentAction"));
  // Fatal, unlike the check in child(), so the test stops before the pointer is used.
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QStringLiteral("Ajustar alinhamento…"));
  auto* status = preview.findChild<QLabel*>(QStringLiteral("statusLine"));
  ASSERT_NE(status, nullptr);
  // Gives the status line a text about alignment, which the check after printing also relies on.
  preview.showStatus(alignmentStatusText({15, -20}));
  EXPECT_EQ(
      status->text(),
      QStringLiteral("Impressa com alinhamento de +1,5 mm na horizontal e -2,0 mm na vertical."));
  EXPECT_EQ(alignmentStatusText({}), QString()) << "0, 0 is not worth a word";
  // Printing to a file has no queue and so no offset, and says nothing of one.
  const QTemporaryDir out;
  report.printer().setOutputFormat(QPrinter::PdfFormat);
  report.printer().setOutputFileName(out.filePath(QStringLiteral("p.pdf")));
  // Confirms the premise of the print below: with PDF output the report names no queue, so no kept
  // offset can be looked up.
  EXPECT_EQ(report.queueName(), QString());
  EXPECT_TRUE(printAndWait(preview));
  // The line still held the alignment text from above, so this passes only if printing replaced or
  // cleared it.
  EXPECT_FALSE(status->text().contains(QStringLiteral("alinhamento")))
      << status->text().toStdString();
}

}  // namespace
