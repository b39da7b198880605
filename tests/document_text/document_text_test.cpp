// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the files a clerk gives the program: PDF files made here as extracts, tables and
// scans lay them out, text files in the encodings spreadsheets and mail programs write.
#include "document_text/document_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "declaration_list/text_numbers.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_permissions.h"
#include "tests/support/test_documents.h"
#include "variants/variant.h"

namespace {

// Checks ReadDocumentText by making real files in a temporary folder and reading them back. Each
// row of the main table brings a function that creates its file, then either the numbers to be
// found in the text or the problem and message to be reported. The extracted text is not compared
// literally: numbersIn passes it through findNumbersInText, so the tests hold as long as the
// numbers survive, whatever the layout. A separate test covers a file without read permission.
std::vector<std::string> numbersIn(const QString& text, const Variant& variant) {
  const std::string utf8 = text.toStdString();
  std::vector<std::string> found;
  for (const std::string_view number : findNumbersInText(utf8, variant.inputMask)) {
    found.emplace_back(number);
  }
  return found;
}

// A row expects either a text or a problem. When problem is set, numbers is not looked at; when it
// is empty, message is not.
struct FileCase {
  const char* note;
  // The bare file name. The messages quote it without its folder, so it has to match the name
  // inside message.
  QString name;
  // Creates the file at the path and returns false if that fails, so that a broken setup is not
  // mistaken for a reading error.
  std::function<bool(const QString& path)> make;
  const Variant* variant;
  std::vector<std::string> numbers;  // found in the text, when it is read
  std::optional<DocumentProblem> problem;
  QString message;  // the problem's message
};

// True only when the file opened and took all the bytes. The QFile is closed and flushed as it
// goes out of scope, so the content is on disk before the reader opens it.
bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(ReadDocumentText, FilesAsClerksGetThem) {
  // Declared first and so destroyed last; its destructor removes the folder with the files made in
  // it.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::vector<FileCase> cases{
      {"an extract PDF: the heading's DUIMP, the other kinds among its fields left alone",
       "extrato.pdf",
       [](const QString& path) {
         // The page also carries a DI, a DU-E, a CNPJ and a date. Reading with the DUIMP mask must
         // return the heading's number alone.
         return writeExtractPdf(path, "Extrato da Duimp 26BR0000258971-1",
                                {{"Declaração:", "26/0153278-4"},
                                 {"DU-E vinculada:", "25BR001936066-3"},
                                 {"Importador (CNPJ):", "12.345.678/0001-90"},
                                 {"Data do registro:", "02/01/2027"}});
       },
       &duimpVariant(),
       {"26BR0000258971-1"},
       {},
       {}},
      {"the same extract read for its DI",
       "extrato-di.pdf",
       [](const QString& path) {
         // The telephone number has digits and a hyphen much like a DI, yet must not be reported
         // beside the real one.
         return writeExtractPdf(path, "Extrato da Declaração de Importação",
                                {{"Declaração:", "26/0153278-4"}, {"Telefone:", "(11) 3456-7890"}});
       },
       &importVariant(),
       {"26/0153278-4"},
       {},
       {}},
      {"a page of numbers in a table, with a header row and other columns",
       "tabela.pdf",
       [](const QString& path) {
         // The third number has no hyphen, and all three must come back in the order of the
         // table's rows.
         return writeTablePdf(path, "DU-E",
                              {"25BR001936066-3", "24BR000017078-8", "21BR0166131863"});
       },
       &dueVariant(),
       {"25BR001936066-3", "24BR000017078-8", "21BR0166131863"},
       {},
       {}},
      {"a scanned extract has no text to read",
       "digitalizado.pdf",
       [](const QString& path) { return writePicturePdf(path, "26BR0000258971-1"); },
       &duimpVariant(),
       {},
       DocumentProblem::kNoText,
       "O arquivo «digitalizado.pdf» não tem texto para ler."},
      {"a PDF cut off after its header",
       "danificado.pdf",
       [](const QString& path) { return write(path, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<"); },
       &duimpVariant(),
       {},
       DocumentProblem::kDamaged,
       "O arquivo «danificado.pdf» está danificado e não pôde ser lido."},
      {"a spreadsheet exported as UTF-8 CSV",
       "planilha.csv",
       [](const QString& path) {
         // Semicolons and CRLF line ends touch the numbers here, and the second number keeps its
         // lower-case br, since reading does not normalise it.
         return write(path,
                      "Processo;Declaração;Observação\r\n1;25BR001936066-3;ação\r\n"
                      "2;24br000017078-8;\r\n");
       },
       &dueVariant(),
       {"25BR001936066-3", "24br000017078-8"},
       {},
       {}},
      {"a text file in Latin-1, as older Windows programs write it",
       "latin1.txt",
       [](const QString& path) {
         // The bytes e7 e3 are not valid UTF-8: e7 opens a three-byte sequence that e3 cannot
         // continue. The reader therefore has to fall back to another encoding. The letter o may
         // follow the escape directly because it is not a hex digit.
         return write(path, QByteArray("Declara\xe7\xe3o n\xba 26/0153278-4, "
                                       "registrada em 02/01/2027"));
       },
       &importVariant(),
       {"26/0153278-4"},
       {},
       {}},
      {"a spreadsheet saved as Unicode text (UTF-16 with its mark)",
       "unicode.txt",
       [](const QString& path) {
         // WriteBom puts the byte order mark in front. In UTF-16 every second byte of plain ASCII
         // text is zero, so a reader that ignored the mark would see something close to binary
         // data.
         QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
         return write(path, encode(QStringLiteral("DU-E\tData\r\n25BR001936066-3\t02/01/2027")));
       },
       &dueVariant(),
       {"25BR001936066-3"},
       {},
       {}},
      {"a picture is no text",
       "foto.png",
       [](const QString& path) {
         // A genuine PNG, if a tiny one, so the reader meets the real signature and compressed
         // bytes, not just a misleading name.
         QImage picture(8, 8, QImage::Format_RGB32);
         picture.fill(Qt::white);
         return picture.save(path, "PNG");
       },
       &dueVariant(),
       {},
       DocumentProblem::kNotText,
       "O arquivo «foto.png» não é um texto, uma planilha CSV nem um PDF."},
      {"a file over the limit is not read",
       "enorme.txt",
       [](const QString& path) {
         QFile file(path);
         // Growing the file with resize gives it a size one byte over the limit without building
         // that much content in memory. Size alone must lead to the refusal.
         return file.open(QIODevice::WriteOnly) && file.resize(kLargestDocumentBytes + 1);
       },
       &dueVariant(),
       {},
       DocumentProblem::kTooLarge,
       "O arquivo «enorme.txt» tem mais de 20 MB e não foi lido."},
      {"a file just at the limit is read",
       "grande.txt",
       [](const QString& path) {
         QByteArray text = "25BR001936066-3 ";
         // Pads with blanks to exactly kLargestDocumentBytes; the number's own 16 bytes are taken
         // off first. Together with the row above, this fixes the limit as the last size still
         // accepted.
         text += QByteArray(kLargestDocumentBytes - text.size(), ' ');
         return write(path, text);
       },
       &dueVariant(),
       {"25BR001936066-3"},
       {},
       {}},
      {"a file that is gone",
       "sumiu.pdf",
       [](const QString&) { return true; },
       &dueVariant(),
       {},
       DocumentProblem::kNotFound,
       "O arquivo «sumiu.pdf» não foi encontrado."},
      {"a folder",
       "pasta",
       [](const QString& path) { return QDir().mkdir(path); },
       &dueVariant(),
       {},
       DocumentProblem::kNotAFile,
       "«pasta» não é um arquivo."},
  };
  for (const FileCase& row : cases) {
    SCOPED_TRACE(row.note);
    const QString path = folder.filePath(row.name);
    // Stops the test if the file could not be made. The row for a vanished file creates nothing
    // and returns true, so it passes this point.
    ASSERT_TRUE(row.make(path));
    const Result<QString, DocumentProblem> text = ReadDocumentText(path);
    if (row.problem) {
      ASSERT_FALSE(text);
      // Kind and text are both checked: the kind is what code can branch on, the message is what
      // the clerk reads.
      EXPECT_EQ(text.error().kind(), *row.problem);
      EXPECT_EQ(QString::fromStdString(text.error().message()), row.message);
      continue;
    }
    // The message is streamed only if the assertion fails, so error() is not touched on a
    // successful read.
    ASSERT_TRUE(text) << text.error().message();
    EXPECT_EQ(numbersIn(*text, *row.variant), row.numbers);
  }
}

// A file the clerk may not read, also when the tests run as root.
TEST(ReadDocumentText, AFileWithoutPermission) {
  QTemporaryDir folder;
  const QString path = folder.filePath("sigiloso.txt");
  ASSERT_TRUE(write(path, "25BR001936066-3"));
  // Leaves the owner the right to write but not to read. It has to come after write(), and a
  // failure here ends the test, because the file would otherwise still be readable.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  // Stays alive until the end of the test and so covers the call to ReadDocumentText. It is
  // destroyed before folder, in reverse order of declaration.
  const ScopedPermissionsBind bind;
  const Result<QString, DocumentProblem> text = ReadDocumentText(path);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().kind(), DocumentProblem::kNoPermission);
  EXPECT_EQ(text.error().message(), "Sem permissão para ler o arquivo «sigiloso.txt».");
}

}  // namespace
