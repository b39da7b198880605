// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a text file's encoding from its bytes: the byte-order mark only where the rest agrees.
#include "document_text/text_encoding.h"

#include <QStringConverter>
#include <QStringDecoder>

namespace {

// A text in UTF-16 holds a NUL byte for every character of the Latin script (digits and
// separators included); two bytes "ÿþ" or "þÿ" before a Latin-1 or UTF-8 text without one are
// its first letters, not a mark.
std::optional<QString> markedUtf16(const QByteArray& bytes, QStringConverter::Encoding encoding) {
  if (bytes.size() % 2 != 0 || !bytes.sliced(2).contains('\0')) return std::nullopt;
  QStringDecoder decode(encoding);
  QString text = decode(bytes);
  if (decode.hasError()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<QString> decodedPlainText(const QByteArray& bytes) {
  const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
  if (marked && (*marked == QStringConverter::Utf16LE || *marked == QStringConverter::Utf16BE)) {
    if (std::optional<QString> text = markedUtf16(bytes, *marked)) return text;
  }
  if (bytes.contains('\0')) return std::nullopt;
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}
