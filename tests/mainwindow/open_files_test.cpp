// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files given to the real program: dropped on its window or opened with Ctrl+O, read off the
// window's thread, their numbers into the list with one message naming the files not read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <functional>
#include <memory>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "platform/text.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/reader_processes.h"
#include "tests/support/test_documents.h"
#include "variants/variant.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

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

  QString namedPipe(const QString& name) {
    const QString pipe = path(name);
    EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    return pipe;
  }

  QTemporaryDir folder_;
  std::unique_ptr<RotulexWindows> windows_;
};

// An environment variable for one test's reader, unset again after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value) : name_(name) {
    if (!value.isEmpty()) qputenv(name, value);
  }
  ~ScopedEnvironment() { qunsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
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
  EXPECT_TRUE(drop.isAccepted());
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
       {static_cast<QWidget*>(numberField(form())), declarationList(form())->viewport()}) {
    SCOPED_TRACE(target->objectName().toStdString());
    declarationList(form())->clear();
    MessageRecorder recorder(form());
    dropFiles(target, files);
    // The file manager waits on the drop's return: the message comes after it.
    EXPECT_TRUE(recorder.messages.isEmpty());
    ASSERT_TRUE(messageShown(recorder));
    EXPECT_EQ(listEntries(form()), (QStringList{"26BR00002589711", "26BR00012791360"}));
    EXPECT_EQ(recorder.messages,
              QStringList{"Incluídos na lista: 2 de 2.\n"
                          "O arquivo «digitalizado.pdf» não tem texto para ler.\n"
                          "O arquivo «sumiu.pdf» não foi encontrado.\n"
                          "O arquivo «notas.txt» não tem número de DUIMP."});
    EXPECT_EQ(numberField(form())->numberText(), QString()) << "a file's path is never pasted";
    EXPECT_EQ(QApplication::focusWidget(), numberField(form()));
  }
}

// Ctrl+O: "Abrir…" for text, CSV and PDF files; the files chosen are read as dropped ones.
TEST_F(OpenFilesTest, CtrlOOpensTheDialog) {
  const QString table = path("tabela.pdf");
  ASSERT_TRUE(writeTablePdf(table, "DUIMP", {"26BR0000258971-1", "19BR00000004677"}));
  const QString sheet = path("planilha.csv");
  writeFile(sheet, "Processo;DUIMP\r\n1;26br00012791360\r\n");
  numberField(form())->setFocus();
  QTest::keyClick(numberField(form()), Qt::Key_O, Qt::ControlModifier);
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

// Each declaration once across the files and the list: an extract's number in the heading of
// both its pages and in its body, a listing that names it again in a column a word processor
// made so narrow that it broke two numbers across lines; opened again, all are in the list.
TEST_F(OpenFilesTest, EachDeclarationOnceAndNumbersBrokenInANarrowColumn) {
  const QString pages = path("duas-paginas.pdf");
  ASSERT_TRUE(
      writePagesPdf(pages, {{"Extrato da Duimp 26BR0000258971-1",
                             "Duimp 26BR0000258971-1 registrada em 02/01/2027", "Ref. 26BR0001279"},
                            {"1360", "Extrato da Duimp 26BR0000258971-1"}}));
  const QString listing = path("tabela.pdf");
  ASSERT_TRUE(writeNarrowColumnPdf(listing, {"Nº", "DUIMP", "Registro", "Valor (R$)"},
                                   {{"1", "26BR0001279\n1360", "02/01/2027", "1.234,56"},
                                    {"2", "22BR0011223344-\n3", "03/01/2027", "99,00"},
                                    {"3", "26BR0000258971-\n1", "04/01/2027", "1,00"}},
                                   {100, 400, 400, 400}));
  MessageRecorder recorder(form());
  form().openFiles({pages, listing});
  ASSERT_TRUE(messageShown(recorder));
  EXPECT_EQ(listEntries(form()),
            (QStringList{"26BR00002589711", "26BR00012791360", "22BR00112233443"}));
  EXPECT_EQ(recorder.messages, QStringList{"Incluídos na lista: 3 de 3; 3 repetidos."})
      << "a number is never joined across a page";

  recorder.messages.clear();
  form().openFiles({listing});
  ASSERT_TRUE(messageShown(recorder));
  EXPECT_EQ(listEntries(form()).size(), 3);
  EXPECT_EQ(recorder.messages,
            QStringList{"Incluídos na lista: 0 de 3.\nNão incluídos:\n26BR00012791360, "
                        "22BR0011223344-3, 26BR0000258971-1 — já estão na lista."});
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

struct HostileCase {
  const char* note;
  QString name;
  std::function<void(const QString& path)> make;  // empty: made by the case's own steps
  const char* variable;  // the reader's environment for the case, or nullptr
  QByteArray value;
  QString line;  // the message's line on the file
};

// Files made to break the reader, each between two extracts: the file is named with why, the
// extracts' numbers are added, and the list the clerk had is kept; no reader is left running.
TEST_F(OpenFilesTest, FilesThatBreakTheReader) {
  int heldOpen = -1;
  const std::vector<HostileCase> cases{
      {"graphics states nested twenty million deep: a 40 KB file that took 5 GB to read",
       "bomba.pdf",
       [](const QString& file) { writeFile(file, nestedStatesPdf(20'000'000, "26BR00000000019")); },
       nullptr,
       {},
       "O arquivo «bomba.pdf» é grande ou complexo demais para ler."},
      {"a file on a share that stopped answering its open: a named pipe nobody writes",
       "compartilhado.txt",
       {},
       "ROTULEX_READER_SECONDS",
       "1",
       "O arquivo «compartilhado.txt» não respondeu em 1 s."},
      {"a file whose read never returns: a named pipe held open and never written", "parado.txt",
       [&heldOpen](const QString& file) {
         ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         heldOpen = ::open(QFile::encodeName(file).constData(), O_RDWR);
         ASSERT_GE(heldOpen, 0);
       },
       "ROTULEX_READER_SECONDS", "1", "O arquivo «parado.txt» não respondeu em 1 s."},
      {"a file on which the reader crashes", "quebra.pdf",
       [this](const QString& file) { extract(QFileInfo(file).fileName(), "26BR00000000019"); },
       "ROTULEX_READER_STOP_ON", "quebra.pdf", "O arquivo «quebra.pdf» fez o leitor parar."},
  };
  for (const HostileCase& row : cases) {
    SCOPED_TRACE(row.note);
    // The address sanitizer reserves more address space than the reader's limit, so under it
    // the reader runs without one, and the bomb would take the machine's memory.
    if (kAddressSanitizer && row.name == QStringLiteral("bomba.pdf")) continue;
    const QString hostile = row.make ? path(row.name) : namedPipe(row.name);
    if (row.make) row.make(hostile);
    const ScopedEnvironment environment(row.variable != nullptr ? row.variable : "ROTULEX_UNSET",
                                        row.value);
    declarationList(form())->clear();
    declarationList(form())->addItem(QStringLiteral("19BR00000004677"));
    MessageRecorder recorder(form());
    form().openFiles(
        {extract("a.pdf", "26BR0000258971-1"), hostile, extract("b.pdf", "26BR00012791360")});
    ASSERT_TRUE(messageShown(recorder));
    EXPECT_EQ(listEntries(form()),
              (QStringList{"19BR00000004677", "26BR00002589711", "26BR00012791360"}));
    EXPECT_EQ(recorder.messages.join(QStringLiteral("|")).toStdString(),
              ("Incluídos na lista: 2 de 2.\n" + row.line).toStdString());
    EXPECT_TRUE(readerProcesses(QCoreApplication::applicationPid()).isEmpty());
  }
  if (heldOpen >= 0) ::close(heldOpen);
}

// "Cancelar" while the reader waits on a file that never answers: the reader is gone when the
// click returns, the list is as it was, no message; the next files opened are read.
TEST_F(OpenFilesTest, CancelEndsAStalledReader) {
  declarationList(form())->addItem(QStringLiteral("19BR00000004677"));
  MessageRecorder recorder(form());
  form().openFiles({namedPipe("compartilhado.txt"), extract("a.pdf", "26BR0000258971-1")});
  const qint64 self = QCoreApplication::applicationPid();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !readerProcesses(self).isEmpty(); }, 20000));
  const qint64 reader = readerProcesses(self).front();
  auto* progress = form().findChild<QProgressDialog*>(QStringLiteral("ReadingProgress"));
  ASSERT_NE(progress, nullptr);
  progress->findChild<QPushButton*>()->click();
  EXPECT_FALSE(processExists(reader)) << "the reader outlived Cancelar";
  QCoreApplication::processEvents();
  EXPECT_EQ(form().findChild<QProgressDialog*>(QStringLiteral("ReadingProgress")), nullptr);
  EXPECT_EQ(listEntries(form()), QStringList{"19BR00000004677"});
  EXPECT_TRUE(recorder.messages.isEmpty());
  form().openFiles({path("a.pdf")});
  ASSERT_TRUE(messageShown(recorder));
  EXPECT_EQ(listEntries(form()), (QStringList{"19BR00000004677", "26BR00002589711"}));
  EXPECT_EQ(recorder.messages, QStringList{"Incluídos na lista: 1 de 1."});
}

// The window's list closed while a file stalls the reader: the reader ends with it.
TEST_F(OpenFilesTest, ClosingTheWindowEndsTheReader) {
  MessageRecorder recorder(form());
  form().openFiles({namedPipe("compartilhado.txt")});
  const qint64 self = QCoreApplication::applicationPid();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !readerProcesses(self).isEmpty(); }, 20000));
  const qint64 reader = readerProcesses(self).front();
  form().close();
  EXPECT_FALSE(processExists(reader)) << "the reader outlived the window";
}

// A spreadsheet's CSV export of a DE column saved as numbers, in Rotulex DE/DSE: the number
// that lost its zero and the one in scientific notation named, not added; a file whose name holds
// a line break and a right-to-left override named on one line that reads left to right.
TEST(OpenFiles, SpreadsheetDamageAndOddFileNames) {
  prepareApplication(application(), exportVariant());
  RotulexWindows windows(exportVariant());
  MainWindow& form = windows.mainWindow();
  form.show();
  // The program's name ("Rotulex DE/DSE") makes no folder name.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rotulex-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString sheet = folder.filePath("planilha.csv");
  writeFile(sheet,
            "DE;Data\r\n23456789012;02/01/2027\r\n9487151629;03/01/2027\r\n"
            "2,00891E+10;04/01/2027\r\n");
  const QString odd = folder.filePath(QStringLiteral("notas\n%1txt.txt").arg(QChar(0x202E)));
  writeFile(odd, "Bom dia, segue a planilha.");
  MessageRecorder recorder(form);
  form.openFiles({sheet, odd});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 20000));
  EXPECT_EQ(listEntries(form), QStringList{"23456789012"});
  EXPECT_EQ(recorder.messages,
            QStringList{"Incluídos na lista: 1 de 3.\nNão incluídos:\n"
                        "9487151629: tem 10 dígitos; um número de DE tem 11 (a planilha pode ter "
                        "tirado o zero do início)\n"
                        "2,00891E+10: está em notação científica; a planilha cortou os dígitos do "
                        "número\n"
                        "O arquivo «notas??txt.txt» não tem número de DE/DSE."});
}

}  // namespace
