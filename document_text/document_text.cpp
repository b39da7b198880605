// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file's text: its kind from its first bytes, a PDF's text through poppler.
#include "document_text/document_text.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "document_text/text_encoding.h"

namespace {

using DocumentResult = Result<QString, DocumentProblem>;

QString quoted(const QString& path) {
  return QStringLiteral("«%1»").arg(QFileInfo(path).fileName());
}

}  // namespace

std::string documentProblemMessage(DocumentProblem kind, const QString& path) {
  const QString name = quoted(path);
  QString text;
  switch (kind) {
    case DocumentProblem::NotFound:
      text = QStringLiteral("O arquivo %1 não foi encontrado.").arg(name);
      break;
    case DocumentProblem::NoPermission:
      text = QStringLiteral("Sem permissão para ler o arquivo %1.").arg(name);
      break;
    case DocumentProblem::NotAFile:
      text = QStringLiteral("%1 não é um arquivo.").arg(name);
      break;
    case DocumentProblem::TooLarge:
      text = QStringLiteral("O arquivo %1 tem mais de %2 MB e não foi lido.")
                 .arg(name)
                 .arg(kLargestDocumentBytes / (1024 * 1024));
      break;
    case DocumentProblem::NotText:
      text = QStringLiteral("O arquivo %1 não é um texto, uma planilha CSV nem um PDF.").arg(name);
      break;
    case DocumentProblem::NoText:
      text = QStringLiteral("O arquivo %1 não tem texto para ler.").arg(name);
      break;
    case DocumentProblem::Damaged:
      text = QStringLiteral("O arquivo %1 está danificado e não pôde ser lido.").arg(name);
      break;
    case DocumentProblem::Locked:
      text = QStringLiteral("O arquivo %1 é protegido por senha e não pôde ser lido.").arg(name);
      break;
    case DocumentProblem::Unreadable:
      text = QStringLiteral("Não foi possível ler o arquivo %1.").arg(name);
      break;
  }
  return text.toStdString();
}

namespace {

DocumentResult problem(DocumentProblem kind, const QString& path) {
  return Error(kind, documentProblemMessage(kind, path));
}

// The page's text as the page shows it: poppler lays the text out on the page as displayed,
// turned by its rotation, with the crop box's corner at the origin; an empty rectangle would
// take the crop box as it stands in the file, unturned and where it lies, and lose what falls
// outside that.
QString shownText(const Poppler::Page& page) {
  const QRectF shown(QPointF(0, 0), page.pageSizeF());
  return page.text(shown.isEmpty() ? QRectF() : shown);
}

DocumentResult pdfText(const QByteArray& bytes, const QString& path) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
  if (!document) return problem(DocumentProblem::Damaged, path);
  if (document->isLocked()) return problem(DocumentProblem::Locked, path);
  // A page tree without pages, or one claiming more than the file holds (poppler then counts
  // none), is a damaged file, not one without text.
  const int pages = document->numPages();
  if (pages <= 0) return problem(DocumentProblem::Damaged, path);
  QString text;
  for (int index = 0; index < pages; ++index) {
    const std::unique_ptr<Poppler::Page> page = document->page(index);
    if (!page) return problem(DocumentProblem::Damaged, path);
    // Pages apart by a form feed, so that a number at one page's end never runs into the next
    // page's first, nor is joined with it as a number a line break cut.
    text += shownText(*page) + QLatin1Char('\f');
  }
  if (text.trimmed().isEmpty()) return problem(DocumentProblem::NoText, path);
  return text;
}

// A text file as spreadsheets and mail programs write them.
DocumentResult plainText(const QByteArray& bytes, const QString& path) {
  std::optional<QString> text = decodedPlainText(bytes);
  if (!text) return problem(DocumentProblem::NotText, path);
  return *std::move(text);
}

// A named pipe is read as a file is: a program may hand its output through one, and one that
// never answers stalls the reader as a share that stopped answering does. A device or a socket
// is no file.
bool isNamedPipe(const QString& path) {
#ifdef Q_OS_WIN
  Q_UNUSED(path);
  return false;
#else
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
#endif
}

}  // namespace

Result<QString, DocumentProblem> ReadDocumentText(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return problem(DocumentProblem::NotFound, path);
  if (!info.isFile() && !isNamedPipe(path)) return problem(DocumentProblem::NotAFile, path);
  if (info.size() > kLargestDocumentBytes) return problem(DocumentProblem::TooLarge, path);
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    // Qt says only that the open failed; the system's reason tells a permission apart.
    const bool permission = errno == EACCES || errno == EPERM;
    return problem(permission ? DocumentProblem::NoPermission : DocumentProblem::Unreadable, path);
  }
  // Never more than the limit, also when the file grows while it is read.
  const QByteArray bytes = file.read(kLargestDocumentBytes + 1);
  if (file.error() != QFileDevice::NoError) return problem(DocumentProblem::Unreadable, path);
  if (bytes.size() > kLargestDocumentBytes) return problem(DocumentProblem::TooLarge, path);
  if (bytes.startsWith("%PDF-")) return pdfText(bytes, path);
  return plainText(bytes, path);
}
