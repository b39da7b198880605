// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files given to the real program: dropped on its window or opened with Ctrl+O, read off the
// window's thread, their numbers into the list with one message naming the files not read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "platform/text.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_documents.h"
#include "variants/variant.h"

namespace {

class OpenFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    prepareApplication(application(), duimpVariant());
    windows_ = std::make_unique<RotulexWindows>(duimpVariant());
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    ASSERT_TRUE(folder_.isValid());
  }
  void TearDown() override { windows_.reset(); }

  MainWindow& form() { return windows_->mainWindow(); }
  QString path(const QString& name) const { return folder_.filePath(name); }
  QString extract(const QString& name, const QString& number) {
    const QString file = path(name);
    EXPECT_TRUE(writeExtractPdf(file, "Extrato da Duimp " + number,
                                {{"Declaração:", "26/0153278-4"}, {"Data:", "02/01/2027"}}));
    return file;
  }
  // Waits until the reading has ended with its message.
  bool messageShown(const MessageRecorder& recorder) {
    return QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 20000);
  }

  QTemporaryDir folder_;
  std::unique_ptr<RotulexWindows> windows_;
};

void dropFiles(QWidget* target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

// Extracts dropped where the clerk drops them, on the number field or the list: their numbers in
// the files' order, a scan, a file of another kind and one gone named with their reasons.
TEST_F(OpenFilesTest, DroppedOnTheWindow) {
  const QStringList files{extract("a.pdf", "26BR0000258971-1"), path("digitalizado.pdf"),
                          extract("b.pdf", "26BR00012791360"), path("sumiu.pdf"),
                          path("notas.txt")};
  ASSERT_TRUE(writePicturePdf(files[1], "26BR0000258971-1"));
  writeFile(files[4], "Bom dia, segue a DU-E 25BR001936066-3.");
  for (QWidget* target :
       {static_cast<QWidget*>(form().numberField), form().declarationList->viewport()}) {
    SCOPED_TRACE(target->objectName().toStdString());
    form().declarationList->clear();
    MessageRecorder recorder(form());
    dropFiles(target, files);
    ASSERT_TRUE(messageShown(recorder));
    EXPECT_EQ(listEntries(form()), (QStringList{"26BR00002589711", "26BR00012791360"}));
    EXPECT_EQ(recorder.messages,
              QStringList{"Incluídos na lista: 2 de 2.\n"
                          "O arquivo «digitalizado.pdf» não tem texto para ler.\n"
                          "O arquivo «sumiu.pdf» não foi encontrado.\n"
                          "O arquivo «notas.txt» não tem número de DUIMP."});
    EXPECT_EQ(form().numberField->numberText(), QString()) << "a file's path is never pasted";
    EXPECT_EQ(QApplication::focusWidget(), form().numberField);
  }
}

// Ctrl+O: "Abrir…" for text, CSV and PDF files; the files chosen are read as dropped ones.
TEST_F(OpenFilesTest, CtrlOOpensTheDialog) {
  const QString table = path("tabela.pdf");
  ASSERT_TRUE(writeTablePdf(table, "DUIMP", {"26BR0000258971-1", "19BR00000004677"}));
  const QString sheet = path("planilha.csv");
  writeFile(sheet, "Processo;DUIMP\r\n1;26br00012791360\r\n");
  form().numberField->setFocus();
  QTest::keyClick(form().numberField, Qt::Key_O, Qt::ControlModifier);
  auto* dialog = form().findChild<QFileDialog*>(QStringLiteral("OpenDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Abrir…"));
  EXPECT_EQ(dialog->nameFilters().value(0),
            "Textos, planilhas CSV e PDF (*.txt *.csv *.pdf *.TXT *.CSV *.PDF)");
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  MessageRecorder recorder(form());
  emit dialog->filesSelected({table, sheet});
  dialog->close();
  ASSERT_TRUE(messageShown(recorder));
  EXPECT_EQ(listEntries(form()),
            (QStringList{"26BR00002589711", "19BR00000004677", "26BR00012791360"}));
  EXPECT_EQ(recorder.messages, QStringList{"Incluídos na lista: 3 de 3."});
}

// "Cancelar" in the progress window: the files read so far add nothing.
TEST_F(OpenFilesTest, CancelledReadingChangesNothing) {
  QStringList files;
  for (int k = 0; k < 40; ++k)
    files << extract(QStringLiteral("e%1.pdf").arg(k), "26BR0000258971-1");
  MessageRecorder recorder(form());
  form().openFiles(files);
  auto* progress = form().findChild<QProgressDialog*>(QStringLiteral("ReadingProgress"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->maximum(), 40);
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
  cancel->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return form().findChild<QProgressDialog*>(QStringLiteral("ReadingProgress")) == nullptr;
      },
      20000));
  QTest::qWait(50);
  EXPECT_TRUE(listEntries(form()).isEmpty());
  EXPECT_TRUE(recorder.messages.isEmpty());
}

}  // namespace
