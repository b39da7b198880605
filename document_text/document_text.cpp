// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file's text: its kind from its first bytes, a PDF's text through poppler.
#include "document_text/document_text.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <cerrno>
#include <memory>

namespace {

using DocumentResult = Result<QString, DocumentProblem>;

QString quoted(const QString& path) {
  return QStringLiteral("«%1»").arg(QFileInfo(path).fileName());
}

DocumentResult problem(DocumentProblem kind, const QString& path) {
  const QString name = quoted(path);
  QString text;
  switch (kind) {
    case DocumentProblem::kNotFound:
      text = QStringLiteral("O arquivo %1 não foi encontrado.").arg(name);
      break;
    case DocumentProblem::kNoPermission:
      text = QStringLiteral("Sem permissão para ler o arquivo %1.").arg(name);
      break;
    case DocumentProblem::kNotAFile:
      text = QStringLiteral("%1 não é um arquivo.").arg(name);
      break;
    case DocumentProblem::kTooLarge:
      text = QStringLiteral("O arquivo %1 tem mais de %2 MB e não foi lido.")
                 .arg(name)
                 .arg(kLargestDocumentBytes / (1024 * 1024));
      break;
    case DocumentProblem::kNotText:
      text = QStringLiteral("O arquivo %1 não é um texto, uma planilha CSV nem um PDF.").arg(name);
      break;
    case DocumentProblem::kNoText:
      text = QStringLiteral("O arquivo %1 não tem texto para ler.").arg(name);
      break;
    case DocumentProblem::kDamaged:
      text = QStringLiteral("O arquivo %1 está danificado e não pôde ser lido.").arg(name);
      break;
    case DocumentProblem::kLocked:
      text = QStringLiteral("O arquivo %1 é protegido por senha e não pôde ser lido.").arg(name);
      break;
    case DocumentProblem::kUnreadable:
      text = QStringLiteral("Não foi possível ler o arquivo %1.").arg(name);
      break;
  }
  return Error(kind, text.toStdString());
}

DocumentResult pdfText(const QByteArray& bytes, const QString& path) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
  if (!document) return problem(DocumentProblem::kDamaged, path);
  if (document->isLocked()) return problem(DocumentProblem::kLocked, path);
  QString text;
  for (int index = 0; index < document->numPages(); ++index) {
    const std::unique_ptr<Poppler::Page> page = document->page(index);
    if (!page) return problem(DocumentProblem::kDamaged, path);
    // Pages apart, so that a number at one page's end never runs into the next page's first.
    text += page->text(QRectF()) + QLatin1Char('\n');
  }
  if (text.trimmed().isEmpty()) return problem(DocumentProblem::kNoText, path);
  return text;
}

// A text file as spreadsheets and mail programs write them. A NUL byte outside UTF-16 means a
// file of another kind (a picture, a workbook, a program).
DocumentResult plainText(const QByteArray& bytes, const QString& path) {
  const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
  if (marked && (*marked == QStringConverter::Utf16LE || *marked == QStringConverter::Utf16BE)) {
    QStringDecoder decode(*marked);
    const QString text = decode(bytes);
    if (!decode.hasError()) return text;
    return problem(DocumentProblem::kNotText, path);
  }
  if (bytes.contains('\0')) return problem(DocumentProblem::kNotText, path);
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}

}  // namespace

Result<QString, DocumentProblem> ReadDocumentText(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return problem(DocumentProblem::kNotFound, path);
  if (!info.isFile()) return problem(DocumentProblem::kNotAFile, path);
  if (info.size() > kLargestDocumentBytes) return problem(DocumentProblem::kTooLarge, path);
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    // Qt says only that the open failed; the system's reason tells a permission apart.
    const bool permission = errno == EACCES || errno == EPERM;
    return problem(permission ? DocumentProblem::kNoPermission : DocumentProblem::kUnreadable,
                   path);
  }
  // Never more than the limit, also when the file grows while it is read.
  const QByteArray bytes = file.read(kLargestDocumentBytes + 1);
  if (file.error() != QFileDevice::NoError) return problem(DocumentProblem::kUnreadable, path);
  if (bytes.size() > kLargestDocumentBytes) return problem(DocumentProblem::kTooLarge, path);
  if (bytes.startsWith("%PDF-")) return pdfText(bytes, path);
  return plainText(bytes, path);
}
