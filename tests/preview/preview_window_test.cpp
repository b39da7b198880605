// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's preview: a top-level window of its own, shown and left to the clerk, that leaves
// other windows usable, its keyboard actions, printing and saving while it stays open, and
// afterPreview.
#include "preview/preview_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "preview/save_dialog.h"
#include "report/sheet_report.h"
#include "tests/platform/page_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"

namespace {

// Opens a real preview window over a one-picture report and checks what the window, the report's
// printer and the written PDF files show. The fixture owns the report; most tests hand their steps
// to runPreview, which runs them while the window shows and returns after it has closed, so checks
// after the call see the closed state. The picture counts its own paints, which tells a test when
// a page was rendered, and a counter follows afterPreview. Tests that print send the output to a
// file beforehand and then read that file back.
struct CountingImage : ImageElement {
  void print(QPainter& painter, QPointF corner) override {
    ++prints;
    ImageElement::print(painter, corner);
  }
  // Goes up for the rendering on the screen as well as for a print, so tests take the value before
  // a print and compare with the difference.
  int prints = 0;
};

// Googletest builds a new fixture for each test, so the counters start afresh and the picture is
// black again, whatever another test painted into it.
class PreviewTest : public testing::Test {
 protected:
  PreviewTest() {
    band.width = 718;
    band.height = 1043;
    report.addBand(band);
    image.setLeft(22);
    image.setTop(8);
    image.setWidth(40);
    image.setHeight(30);
    // Black gives the page the ink that the printing test looks for with inkBounds; tests that
    // count red pixels paint the picture over.
    image.pictureBitmap().fill(Qt::black);
    band.add(image);
    // The window takes this name, which lets a test find and count preview windows among the
    // program's top-level widgets.
    report.previewObjectName = QStringLiteral("TestPreview");
    QObject::connect(&report, &SheetReport::afterPreview, &report, [this] {
      ++afterPreviews;
      // Recorded inside the signal, because the order of closing and afterPreview can no longer be
      // told once runPreview has returned.
      windowVisibleAtAfterPreview = report.previewWindow() != nullptr;
    });
  }

  // Opens the preview and runs `whileOpen` in it once it shows; closes the window afterwards
  // unless `whileOpen` did, and waits for its closing.
  bool runPreview(const std::function<void(PreviewWindow&)>& whileOpen) {
    // Stays false when preview() refuses, so the caller can tell a refusal from a preview that
    // opened and closed.
    bool previewed = false;
    runInPreview(
        report, [&] { previewed = report.preview().hasValue(); }, whileOpen,
        std::chrono::minutes(1));
    return previewed;
  }

  // Answers the file dialog the last step opened with `path` (or cancels it when `path` is
  // empty) and records its title.
  static void answerFileDialog(const QString& path, QString& title) {
    auto* dialog = shownModal<QFileDialog>();
    // Without a dialog the title stays as it was and no file is written, so the callers' later
    // checks of either one fail.
    if (dialog == nullptr) return;
    title = dialog->windowTitle();
    if (path.isEmpty()) return dialog->reject();
    dialog->selectFile(path);
    // The call is virtual, so the cast changes only which declaration is looked up; QFileDialog's
    // own accept still runs and takes the selected file.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it, QDialog does not
  }

  // Points the report's printer at the PDF file `name` in `dir`, as the printer setup leaves it
  // when the operator chose a PDF file there; returns the file's path.
  QString printToPdfFile(const QTemporaryDir& dir, const QString& name) {
    // A reference to the report's own printer: the format and file set here are the ones a later
    // print from the window uses.
    QPrinter& printer = report.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(name);
    printer.setOutputFileName(path);
    return path;
  }

  // 999 copies into "copias.pdf" in `dir`: a print long enough to be watched and stopped midway.
  QString printManyCopiesToPdfFile(const QTemporaryDir& dir) {
    const QString path = printToPdfFile(dir, QStringLiteral("copias.pdf"));
    // Each copy of the one-page report is a page of the PDF, so a file with fewer than 999 pages
    // shows that the print was stopped.
    report.printer().setCopyCount(999);
    return path;
  }

  // What the status line says of a print of 999 copies into `path` stopped after `pages` pages.
  static QString cancelledStatus(int pages, const QString& path) {
    // With 7 pages the text reads "Impressão cancelada: 7 de 999 cópias…". The number goes in
    // first and the path last, so a percent sign in the path is never taken for a placeholder.
    return QStringLiteral("Impressão cancelada: %1 de 999 cópias impressas no arquivo «%2».")
        .arg(pages)
        .arg(QDir::toNativeSeparators(path));
  }

  // Shortcuts reach only the active window, so tests call this before they send keys. The ASSERT
  // leaves this helper alone; the calling test goes on after a failure.
  static void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  SheetReport report;
  ReportBand band;
  CountingImage image;
  int afterPreviews = 0;
  // Starts true, so that a signal that never came fails the check just as one fired while the
  // report still had its window.
  bool windowVisibleAtAfterPreview = true;
};

TEST_F(PreviewTest, IsATopLevelWindowFittedToThePageWidthAndFiresAfterPreviewOnceOnClosing) {
  // Shows that the steps ran at all; the checks inside them could not fail if the window had never
  // come up.
  bool checked = false;
  const bool opened = runPreview([&](PreviewWindow& window) {
    checked = true;
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("TestPreview"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.previewWidget().zoomMode(), QPrintPreviewWidget::FitToWidth);
    // Lets pending events through first, so that the page count and the paint count are read after
    // the window has laid out its page.
    QApplication::processEvents();
    EXPECT_EQ(window.previewWidget().pageCount(), 1);
    EXPECT_GE(image.prints, 1) << "the preview renders the page through the report";
    EXPECT_EQ(afterPreviews, 0) << "nothing resets while the preview is open";
    EXPECT_TRUE(report.previewOpen());
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(opened);
  EXPECT_EQ(afterPreviews, 1) << "once, before PreviewTest returned";
  EXPECT_FALSE(windowVisibleAtAfterPreview) << "fired as the window closed";
  EXPECT_FALSE(report.previewOpen());
  EXPECT_EQ(report.previewWindow(), nullptr);

  // The same report previews again: the count must go from 1 to 2. A signal connected anew for
  // each preview would take it to 3.
  runPreview([](PreviewWindow&) {});
  EXPECT_EQ(afterPreviews, 2) << "once per preview";
}

TEST_F(PreviewTest, OtherWindowsStayUsableWhileItIsOpen) {
  // Has no parent and no tie to the report, so it stands for any other window of the program.
  QWidget other;
  auto* button = new QPushButton(QStringLiteral("Gerar códigos"), &other);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  runPreview([&](PreviewWindow& window) {
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    // Checked besides the window's own modality, since a modal dialog opened along with the
    // preview would block the button too.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no modal window blocks the others";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
  });
}

TEST_F(PreviewTest, ASecondPreviewWhileOneIsOpenReturnsAtOnceAndOpensNothing) {
  runPreview([&](PreviewWindow& window) {
    const Result<void, SheetReport::PreviewRefusal> second = report.preview();
    // error() may be read only on a refusal, so this check has to stop the steps when a second
    // preview did open.
    ASSERT_FALSE(second.hasValue());
    EXPECT_EQ(second.error().kind(), SheetReport::PreviewRefusal::AlreadyOpen);
    EXPECT_EQ(report.previewWindow(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(afterPreviews, 0);
    // topLevelWidgets lists hidden windows too, so a second preview that was made but never shown
    // would also be counted.
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("TestPreview")) ++windows;
    }
    EXPECT_EQ(windows, 1);
  });
  EXPECT_EQ(afterPreviews, 1);
}

TEST_F(PreviewTest, EscClosesAndControlPlusAndMinusZoom) {
  runPreview([&](PreviewWindow& window) {
    activate(window);
    // The zoom fitted to the page width is the starting point. After the minus key the zoom is
    // compared with the enlarged one, not with this, so the two steps need not cancel out exactly.
    const qreal fitted = window.previewWidget().zoomFactor();
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    const qreal enlarged = window.previewWidget().zoomFactor();
    EXPECT_GT(enlarged, fitted);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(window.previewWidget().zoomFactor(), enlarged);
    EXPECT_EQ(afterPreviews, 0);
    QTest::keyClick(&window, Qt::Key_Escape);
    // The window is still read after Esc has closed it, so closing must not delete the object
    // before the steps have returned.
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_EQ(afterPreviews, 1);
}

TEST_F(PreviewTest, PrintsAsOftenAsAskedFreshEachTimeAndStaysOpen) {
  QTemporaryDir dir;
  QPrinter& printer = report.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  runPreview([&](PreviewWindow& window) {
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      // A new file for each round, set while the preview is open: the print must take up the
      // printer's settings of that moment.
      printer.setOutputFileName(dir.filePath(QStringLiteral("print%1.pdf").arg(run)));
      // The screen has already painted the picture, so only the growth counts: one page in one
      // copy adds exactly one.
      const int before = image.prints;
      EXPECT_TRUE(printAndWait(window));
      EXPECT_EQ(image.prints, before + 1) << "every print renders the page afresh";
      EXPECT_TRUE(window.isVisible()) << "the preview stays open after printing";
    }
    EXPECT_EQ(afterPreviews, 0);
  });
  EXPECT_EQ(afterPreviews, 1);
  const QImage first = rasterisePdf(dir.filePath(QStringLiteral("print1.pdf")), 100);
  const QImage second = rasterisePdf(dir.filePath(QStringLiteral("print2.pdf")), 100);
  // Two files that could not be read would give two null images, and those compare equal, so the
  // first is checked before the comparison.
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, second) << "two prints from one preview give the same page";
  // Two blank pages would be equal as well; this makes sure that the picture is on the page.
  EXPECT_TRUE(inkBounds(first, first.rect()).has_value());
}

TEST_F(PreviewTest, PrintThatCannotStartSaysSoAndTheWindowStaysOpen) {
  MessageRecorder recorder(report);
  QPrinter& printer = report.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the file cannot be created and the print fails at its start.
  printer.setOutputFileName(QStringLiteral("/nonexistent-folder/print.pdf"));
  runPreview([&](PreviewWindow& window) {
    EXPECT_FALSE(printAndWait(window));
    EXPECT_TRUE(window.isVisible());
  });
  // The whole list is compared, so a missing message and a repeated one both fail.
  EXPECT_EQ(recorder.messages, QStringList{QStringLiteral("Não foi possível imprimir a página.")});
}

TEST_F(PreviewTest, SavePdfWritesThePageAndLeavesThePrinterAlone) {
  MessageRecorder recorder(report);
  QTemporaryDir dir;
  QPrinter& printer = report.printer();
  // Saving a PDF must not go through the printer's own settings; the file and format noted here
  // are compared after the saves.
  const QString printerFile = printer.outputFileName();
  const QPrinter::OutputFormat printerFormat = printer.outputFormat();
  runPreview([&](PreviewWindow& window) {
    // Three names, three cases: "etiquetas" becomes "etiquetas.pdf", "copia.PDF" keeps its name
    // because capitals count as the ending, and a missing folder makes the save return false.
    EXPECT_TRUE(window.savePdf(dir.filePath(QStringLiteral("etiquetas"))));
    EXPECT_TRUE(window.savePdf(dir.filePath(QStringLiteral("copia.PDF"))));
    EXPECT_FALSE(window.savePdf(dir.filePath(QStringLiteral("missing/etiquetas.pdf"))));
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("etiquetas.pdf")))) << ".pdf is added";
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("copia.PDF"))))
      << "an ending in capitals counts";
  EXPECT_EQ(readPdfFacts(dir.filePath(QStringLiteral("etiquetas.pdf"))).pages, 1);
  EXPECT_EQ(printer.outputFileName(), printerFile);
  EXPECT_EQ(printer.outputFormat(), printerFormat);
  // Exactly one message for three saves, the one from the missing folder. It also guards the
  // indexing below.
  ASSERT_EQ(recorder.messages.size(), 1);
  // Checked piece by piece because the middle holds the path of the temporary folder, which
  // differs from run to run.
  EXPECT_TRUE(recorder.messages[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
  EXPECT_TRUE(recorder.messages[0].contains(QStringLiteral("etiquetas.pdf")));
  EXPECT_TRUE(recorder.messages[0].endsWith(QStringLiteral("\nMotivo: a pasta não existe")))
      << recorder.messages[0].toStdString();
}

TEST_F(PreviewTest, ControlSAsksWhereToSaveThePdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("folha.pdf"));
  QString title;
  QString status;
  runPreview([&](PreviewWindow& window) {
    activate(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // The key click returns with the dialog open instead of waiting in it, which is why the answer
    // can simply follow on the next line.
    answerFileDialog(path, title);
    EXPECT_TRUE(window.isVisible());
    // Copied out while the window is there; after runPreview it can no longer be asked.
    status = window.statusText();
  });
  EXPECT_EQ(title, QStringLiteral("Salvar PDF"));
  EXPECT_EQ(readPdfFacts(path).pages, 1);
  EXPECT_EQ(status, QStringLiteral("Página salva em «%1».").arg(QDir::toNativeSeparators(path)));
}

// The dialog is kept for the run: one made for every save would leave its icons' pixmaps in
// the style's pixmap cache, and the program's memory would grow with every sheet saved. Each
// save still starts at "etiquetas.pdf" in the documents folder.
TEST_F(PreviewTest, EverySaveOfTheRunAsksInTheSameDialogStartingAfresh) {
  QTemporaryDir dir;
  // A QPointer turns null when its dialog is deleted, so after both previews it tells whether the
  // first dialog is still alive.
  std::vector<QPointer<QFileDialog>> dialogs;
  QStringList offered;
  for (const char* name : {"primeira.pdf", "segunda.pdf"}) {
    SCOPED_TRACE(name);
    runPreview([&](PreviewWindow& window) {
      activate(window);
      QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
      auto* dialog = shownModal<QFileDialog>();
      ASSERT_NE(dialog, nullptr);
      dialogs.emplace_back(dialog);
      // Read before selectFile changes it. In the second round the dialog was last left at
      // "primeira.pdf", so finding "etiquetas.pdf" again shows that the name was reset.
      offered << dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->selectFile(dir.filePath(QString::fromLatin1(name)));
      static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(readPdfFacts(dir.filePath(QString::fromLatin1(name))).pages, 1);
  }
  // The ASSERT in the steps ends only those steps and the loop goes on, so the number of dialogs
  // is checked before they are indexed.
  ASSERT_EQ(dialogs.size(), 2U);
  // Comes before the comparison, as two deleted dialogs would both be null and pass for the same
  // one.
  EXPECT_NE(dialogs[0].data(), nullptr) << "the first preview's dialog outlives its window";
  EXPECT_EQ(dialogs[0].data(), dialogs[1].data());
  EXPECT_EQ(offered, QStringList({"etiquetas.pdf", "etiquetas.pdf"}));
}

// The preview may close (the program ending, the desktop's session) while "Salvar PDF…" or the
// printer setup asks over it: nothing is saved, no dialog is left on the screen, and the save
// dialog stays for the next preview, which asks in it again.
TEST_F(PreviewTest, QuestionsOpenWhenThePreviewClosesGoWithItAndTheSaveDialogStays) {
  QTemporaryDir dir;
  QPointer<QFileDialog> asked;
  runPreview([&](PreviewWindow& window) {
    activate(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    asked = shownModal<QFileDialog>();
    ASSERT_NE(asked, nullptr);
    // A file is chosen but not confirmed: if closing the window accepted the dialog instead of
    // dropping it, "nunca.pdf" would appear.
    asked->selectFile(dir.filePath(QStringLiteral("nunca.pdf")));
    window.close();
  });
  ASSERT_NE(asked, nullptr) << "the dialog outlives the window it asked over";
  EXPECT_FALSE(asked->isVisible());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nunca.pdf"))));

  QPointer<QPrintDialog> setup;
  runPreview([&](PreviewWindow& window) {
    window.findChild<QAction*>(QStringLiteral("printerSetupAction"))->trigger();
    setup = shownModal<QPrintDialog>();
    ASSERT_NE(setup, nullptr);
    window.close();
    // Either state will do here: the dialog may be deleted already, or hidden and waiting for its
    // deletion.
    EXPECT_TRUE(setup == nullptr || !setup->isVisible()) << "no dialog over a closed preview";
  });
  // Turning the event loop lets a postponed deletion happen. Unlike the save dialog, the setup
  // dialog is not kept for the next preview.
  EXPECT_TRUE(QTest::qWaitFor([&setup] { return setup == nullptr; }));

  QString title;
  const QString path = dir.filePath(QStringLiteral("folha.pdf"));
  runPreview([&](PreviewWindow& window) {
    activate(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), asked.data()) << "the same dialog asks again";
    answerFileDialog(path, title);
  });
  EXPECT_EQ(readPdfFacts(path).pages, 1);
  // One signal for each of the three previews, also for the two that closed under an open dialog.
  EXPECT_EQ(afterPreviews, 3);
}

TEST_F(PreviewTest, ControlPWithNoPrinterInstalledOffersAPdfFileInstead) {
  // Ctrl+P takes another way when a printer is installed, so this case can be checked only on a
  // machine without one.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
    GTEST_SKIP() << "this machine has a printer; the print dialog is shown instead";
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("impressa.pdf"));
  QString title;
  runPreview([&](PreviewWindow& window) {
    activate(window);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    answerFileDialog(path, title);
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_TRUE(title.startsWith(QStringLiteral("Nenhuma impressora instalada")));
  EXPECT_EQ(readPdfFacts(path).pages, 1);
  EXPECT_EQ(afterPreviews, 1);
}

TEST_F(PreviewTest, PrinterSetupKeepsTheOperatorsChoicesAndTheExactPage) {
  QString okText;
  runPreview([&](PreviewWindow& window) {
    window.findChild<QAction*>(QStringLiteral("printerSetupAction"))->trigger();
    {
      auto* dialog = shownModal<QPrintDialog>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowModality(), Qt::WindowModal) << "modal to the preview alone";
      if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        // Noted while the dialog is there and compared after the preview has closed.
        okText = buttons->button(QDialogButtonBox::Ok)->text();
      }
      // The operator chooses two copies in the dialog's own box.
      if (auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"))) {
        copies->setValue(2);
      } else {
        ADD_FAILURE() << "no copies box";
      }
      // Accepting hands the copies to the printer. The block around these steps ends here, so the
      // dialog pointer cannot be used once the dialog is done.
      dialog->accept();
    }
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_EQ(okText, QStringLiteral("OK")) << "setting up prints nothing, so the button says so";
  QPrinter& printer = report.printer();
  EXPECT_EQ(printer.copyCount(), 2) << "the choice stays in the shared printer";
  // The dialog could also have changed the page, so orientation, size and full-page mode are
  // checked separately from the copies, which are meant to change.
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_TRUE(printer.fullPage());
}

// Pixels of a grab that are a blend of the test picture's red and the paper's white: red
// strongly ahead of the other two, which are neither 0 nor 255. Nothing else in the window is
// such a colour (the frame and the shadow are grey).
int blendedRedPixels(const QImage& grab) {
  int blended = 0;
  for (int y = 0; y < grab.height(); ++y) {
    for (int x = 0; x < grab.width(); ++x) {
      const QColor c = grab.pixelColor(x, y);
      // An even blend of red and white, (255, 127, 127), counts: red is above 200, green lies
      // between 40 and 215, and green and blue are equal. Pure red drops out with green 0, white
      // with green 255.
      if (c.red() > 200 && c.green() > 40 && c.green() < 215 &&
          std::abs(c.green() - c.blue()) < 8) {
        ++blended;
      }
    }
  }
  return blended;
}

int pureRedPixels(const QImage& grab) {
  int red = 0;
  for (int y = 0; y < grab.height(); ++y) {
    // Compares the whole pixel value, alpha included, and qRgb is opaque; the grabs are therefore
    // converted to RGB32 first, where each pixel reads as opaque.
    for (int x = 0; x < grab.width(); ++x) red += grab.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  }
  return red;
}

// Adds only a new picture to the fixture: the base constructor has already sized the image and put
// it into the band, so just its pixels are replaced.
class PreviewOfStripes : public PreviewTest {
 protected:
  PreviewOfStripes() {
    // One-pixel red and white columns: shrunk pixel by pixel they break up.
    QImage& picture = image.pictureBitmap();
    for (int x = 0; x < picture.width(); ++x) {
      for (int y = 0; y < picture.height(); ++y) {
        picture.setPixelColor(x, y, x % 2 == 0 ? QColor(255, 0, 0) : QColor(Qt::white));
      }
    }
  }
  QImage grabPage(PreviewWindow& window) {
    // A change of zoom reaches the screen through events; grabbing at once could still show the
    // page at the earlier zoom.
    QApplication::processEvents();
    QTest::qWait(50);
    return window.previewWidget().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(PreviewOfStripes, TheScreenIsSmoothedWhereTheZoomShrinksThePageAndExactElsewhere) {
  QImage wholePage;
  QImage pageWidth;
  qreal wholePageZoom = 0;
  qreal pageWidthZoom = 0;
  runPreview([&](PreviewWindow& window) {
    // The preview opens maximized, so that state is taken away before a fixed size can hold. On a
    // screen of 96 dots per inch an A4 page is about 794 by 1123 pixels: a height of 1000 shrinks
    // the whole page, while a width of 1700 enlarges it.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1700, 1000);
    QApplication::processEvents();
    window.findChild<QAction*>(QStringLiteral("fitPageAction"))->trigger();
    wholePage = grabPage(window);
    wholePageZoom = window.previewWidget().zoomFactor();
    window.findChild<QAction*>(QStringLiteral("fitWidthAction"))->trigger();
    pageWidth = grabPage(window);
    pageWidthZoom = window.previewWidget().zoomFactor();
  });
  // The colour checks mean something only when one zoom shrinks and the other enlarges, so both
  // are asserted first.
  ASSERT_LT(wholePageZoom, 1.0) << "the whole page shrinks it on this screen";
  ASSERT_GT(pageWidthZoom, 1.0) << "the page width enlarges it";
  EXPECT_GT(blendedRedPixels(wholePage), 200) << "the shrunk stripes are drawn smoothed";
  EXPECT_EQ(blendedRedPixels(pageWidth), 0) << "enlarged, every picture pixel stays as it is";
  // Half of the 40 by 30 picture is red, 600 pixels at its own size; enlarged, it must show more
  // than that.
  EXPECT_GT(pureRedPixels(pageWidth), 40 * 30 / 2);
}

TEST_F(PreviewTest, ImprimirPrintsAtOnceWithoutADialogAndTheStatusLineSaysWhere) {
  MessageRecorder recorder(report);
  QTemporaryDir dir;
  const QString path = printToPdfFile(dir, QStringLiteral("folha.pdf"));
  QString text;
  QString status;
  QString before;
  runPreview([&](PreviewWindow& window) {
    activate(window);
    auto* status_line = window.findChild<QLabel*>(QStringLiteral("statusLine"));
    ASSERT_NE(status_line, nullptr);
    EXPECT_TRUE(status_line->isVisible());
    before = window.statusText();
    QAction* print = window.findChild<QAction*>(QStringLiteral("printAction"));
    text = print->text();
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // A dialog would stop here; none may come.
    QTimer::singleShot(0, [] {
      // Runs at the first turn of the event loop after the key click. The progress window is modal
      // too and is let through; another dialog is reported and closed, so that the test does not
      // wait for an answer.
      if (QWidget* modal = QApplication::activeModalWidget();
          modal != nullptr && qobject_cast<QProgressDialog*>(modal) == nullptr) {
        ADD_FAILURE() << "a dialog opened: " << modal->metaObject()->className();
        modal->close();
      }
    });
    EXPECT_TRUE(
        printAndWait(window, [&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); }));
    // Taken from the label itself, so the check covers what the operator sees and not only what
    // statusText returns.
    status = status_line->text();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
  });
  EXPECT_EQ(text, QStringLiteral("Imprimir"));
  EXPECT_TRUE(before.isEmpty()) << "nothing printed yet";
  EXPECT_EQ(status,
            QStringLiteral("Página impressa no arquivo «%1».").arg(QDir::toNativeSeparators(path)));
  EXPECT_TRUE(recorder.messages.isEmpty());
  EXPECT_EQ(readPdfFacts(path).pages, 1);
}

TEST_F(PreviewTest, ManyCopiesToAFileShowProgressAndEscStopsWithTheFileWhole) {
  QTemporaryDir dir;
  const QString path = printManyCopiesToPdfFile(dir);
  int maximumSeen = 0;
  // -1 means that Esc has not been pressed yet, which keeps the timer from pressing it a second
  // time.
  int valueAtEsc = -1;
  QString status;
  runPreview([&](PreviewWindow& window) {
    // Watches the progress window while the copies are being written, as the operator would.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (progress == nullptr || !progress->isVisible()) return;
      maximumSeen = progress->maximum();
      if (progress->value() >= 5 && valueAtEsc < 0) {
        valueAtEsc = progress->value();
        QTest::keyClick(progress, Qt::Key_Escape);
      }
    });
    // The timer can fire during the print because the print lets the event loop turn between
    // pages.
    watch.start(1);
    EXPECT_FALSE(printAndWait(window)) << "a cancelled print is not a print";
    watch.stop();
    status = window.statusText();
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_EQ(maximumSeen, 999);
  ASSERT_GE(valueAtEsc, 5) << "the progress advanced while the copies were written";
  const int pages = readPdfFacts(path).pages;
  // The page in hand when Esc arrives may still be finished, so the file can hold more pages than
  // the progress showed, but not fewer.
  EXPECT_GE(pages, valueAtEsc);
  EXPECT_LT(pages, 999) << "Esc stopped it long before the end";
  // The status line must name the number of pages really in the file, so the expected text is
  // built from the PDF that was read back.
  EXPECT_EQ(status, cancelledStatus(pages, path));
}

TEST_F(PreviewTest, APrintGoesAPagePerTurnOfTheWindowsLoopAndNothingElseStartsMeanwhile) {
  QTemporaryDir dir;
  const QString path = printManyCopiesToPdfFile(dir);
  int outcomes = 0;
  // Empty until the signal comes, so "no outcome" and "failed" stay apart.
  std::optional<Result<void, PagePrintProblem>> outcome;
  int turns = 0;
  int mostPagesInATurn = 0;
  bool modalMeanwhile = true;
  runPreview([&](PreviewWindow& window) {
    QObject::connect(&window, &PreviewWindow::printFinished, &window,
                     [&](const Result<void, PagePrintProblem>& told) {
                       ++outcomes;
                       outcome = told;
                     });
    const int before = image.prints;
    window.printPage();
    // Started and back at once: no page yet, the progress window over the whole program.
    EXPECT_TRUE(window.isPrinting());
    EXPECT_EQ(image.prints, before) << "printPage printed in the call";
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    // Another timer of the same loop sees every page come: one at most between two of its turns.
    int seen = image.prints;
    // With an interval of 0 it fires whenever the loop turns, between the steps of the print.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ++turns;
      // With 4 paints at the last turn and 5 now, this turn saw one page; two pages printed
      // without a turn between them would raise the maximum to 2.
      mostPagesInATurn = std::max(mostPagesInATurn, image.prints - seen);
      seen = image.prints;
      // The progress window goes away when the print ends, so the lines below, which use its
      // pointer, must not run after that.
      if (!window.isPrinting()) return;
      if (QApplication::activeModalWidget() != progress) modalMeanwhile = false;
      // A second "Imprimir" meanwhile starts nothing.
      if (image.prints - before == 3) window.printPage();
      // Cancelling at ten paints or more is what lets the file be expected to hold at least ten
      // pages.
      if (image.prints - before >= 10) {
        if (auto* cancel = progress->findChild<QPushButton*>()) cancel->click();
      }
    });
    watch.start(0);
    EXPECT_TRUE(preview_run::runUntil(
        [&](QObject& context, const std::function<void()>& done) {
          QObject::connect(&window, &PreviewWindow::printFinished, &context, done);
        },
        std::chrono::minutes(1)));
    watch.stop();
    EXPECT_FALSE(window.isPrinting());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
  });
  // The second "Imprimir" would show here: a print of its own would bring an outcome of its own.
  EXPECT_EQ(outcomes, 1) << "one print, one outcome";
  ASSERT_TRUE(outcome.has_value());
  EXPECT_FALSE(*outcome);
  EXPECT_EQ(outcome->error().kind(), PagePrintProblem::Cancelled);
  EXPECT_GE(turns, 10);
  EXPECT_EQ(mostPagesInATurn, 1) << "pages printed without the loop turning between them";
  EXPECT_TRUE(modalMeanwhile);
  const int pages = readPdfFacts(path).pages;
  EXPECT_GE(pages, 10);
  EXPECT_LT(pages, 999);
}

TEST_F(PreviewTest, ClosingThePreviewDuringAPrintEndsItAfterThePageInHand) {
  struct Case {
    std::string note;
    int closeAfterPages;  // pages printed when the window closes; 0: before the first step
  };
  const std::vector<Case> cases = {
      {"closed as soon as the print started: its first page is still whole", 0},
      {"closed among the copies: the pages done, whole", 5},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    QTemporaryDir dir;
    const QString path = printManyCopiesToPdfFile(dir);
    QStringList order;
    QString status;
    std::optional<Result<void, PagePrintProblem>> outcome;
    runPreview([&](PreviewWindow& window) {
      QObject::connect(&window, &PreviewWindow::printFinished, &window,
                       [&](const Result<void, PagePrintProblem>& told) {
                         order << QStringLiteral("outcome");
                         outcome = told;
                         status = window.statusText();
                       });
      QObject::connect(&window, &PreviewWindow::closed, &window,
                       [&] { order << QStringLiteral("closed"); });
      const int before = image.prints;
      window.printPage();
      // Closes before the event loop has turned, so no page is printed yet. The print still owes
      // one whole page, and runPreview waits for the window to finish closing.
      if (row.closeAfterPages == 0) {
        window.close();
        return;
      }
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        // The window is hidden once it has been closed, so the visibility check keeps later ticks
        // from closing it again while the closed signal is awaited.
        if (image.prints - before >= row.closeAfterPages && window.isVisible()) window.close();
      });
      watch.start(0);
      preview_run::runUntil(
          [&](QObject& context, const std::function<void()>& done) {
            QObject::connect(&window, &PreviewWindow::closed, &context, done);
          },
          std::chrono::minutes(1));
    });
    // The outcome has to come first: its handler still reads the status line, which a window
    // already closed might no longer keep.
    EXPECT_EQ(order, (QStringList{QStringLiteral("outcome"), QStringLiteral("closed")}));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
    const int pages = readPdfFacts(path).pages;
    // For the row with 0 this asks for max(1, 0) = 1 page, for the row with 5 it asks for 5.
    EXPECT_GE(pages, std::max(1, row.closeAfterPages));
    EXPECT_LT(pages, 999);
    EXPECT_EQ(status, cancelledStatus(pages, path));
    report.printer().setCopyCount(1);
  }
}

TEST_F(PreviewTest, APreviewDeletedDuringAPrintLeavesTheFileWholeAndThePrinterAsItWas) {
  QTemporaryDir dir;
  const QString path = printManyCopiesToPdfFile(dir);
  QPrinter& printer = report.printer();
  const QString documentName = printer.docName();
  // Made outside the block, so that it outlives the window that refers to it.
  PdfSaveDialog saveDialog;
  {
    // Built here directly and not by report.preview(), so that the end of the block destroys it in
    // the middle of the print.
    PreviewWindow window(report, report, report.alignment, saveDialog);
    window.show();
    window.printPage();
    QTimer watch;
    const int before = image.prints;
    preview_run::runUntil(
        [&](QObject& context, const std::function<void()>& done) {
          // `done` is captured by value because the timer calls this after the surrounding setup
          // function has returned.
          QObject::connect(&watch, &QTimer::timeout, &context, [&, done] {
            if (image.prints - before >= 3) done();
          });
          watch.start(0);
        },
        std::chrono::minutes(1));
    // Makes sure that the print is still running when the window is destroyed; otherwise the
    // checks below would prove nothing.
    EXPECT_TRUE(window.isPrinting());
  }
  EXPECT_GE(readPdfFacts(path).pages, 3);
  EXPECT_EQ(printer.docName(), documentName);
  // A painter still active on the printer would keep the next print from starting and leave the
  // PDF without its end.
  EXPECT_FALSE(printer.paintingActive());
  // The printer prints again as before.
  printer.setCopyCount(1);
  const QString next = dir.filePath(QStringLiteral("depois.pdf"));
  printer.setOutputFileName(next);
  EXPECT_TRUE(report.print());
  EXPECT_EQ(readPdfFacts(next).pages, 1);
}

TEST_F(PreviewTest, OpensScrolledSoThatTheGivenPlaceOnThePaperIsInView) {
  // A picture near the bottom of the page, at page width far below the window's first view.
  image.setTop(932);
  image.pictureBitmap().fill(QColor(255, 0, 0));
  // Calls runInPreview itself because runPreview has no way to pass a starting place.
  const auto redRowsSeen = [this](std::optional<QPointF> start) {
    // -1 stands for steps that never ran, as neither a pixel count nor a scroll distance can be
    // negative.
    int red = -1;
    int scrolled = -1;
    runInPreview(
        report, [&] { report.preview(start); },
        [&](PreviewWindow& window) {
          window.setWindowState(Qt::WindowNoState);
          window.resize(1200, 700);
          QApplication::processEvents();
          QTest::qWait(50);
          red = pureRedPixels(
              window.previewWidget().grab().toImage().convertToFormat(QImage::Format_RGB32));
          const QScrollBar* bar =
              window.previewWidget().findChild<QGraphicsView*>()->verticalScrollBar();
          // Measured from the bar's minimum, which need not be 0, so that 0 means the top of the
          // page.
          scrolled = bar->value() - bar->minimum();
        });
    return std::pair{red, scrolled};
  };
  const auto [atTop, notScrolled] = redRowsSeen(std::nullopt);
  EXPECT_EQ(notScrolled, 0);
  EXPECT_EQ(atTop, 0) << "at the page's top the picture is out of view";
  // Turns the picture's left 22 and top 932, at 96 to the inch, into tenths of a millimetre and
  // adds 100 on each axis: 22 gives 58.2 and so 158.2, 932 gives 2466.0 and so 2566.0.
  const auto [atPicture, scrolled] =
      redRowsSeen(QPointF(100 + 22 * 254 / 96.0, 100 + 932 * 254 / 96.0));
  EXPECT_GT(scrolled, 0);
  // At its own size the picture has 40 * 30 = 1200 red pixels; the enlarged page must show more
  // than that.
  EXPECT_GT(atPicture, 40 * 30) << "scrolled to it, the whole picture is in view (page width "
                                   "enlarges it)";
}

}  // namespace
