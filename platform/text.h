// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts between the program's byte strings and Qt's: the program's own texts are UTF-8, the
// barcode element's and the design's names are 8-bit (Latin-1), one byte a character.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <utility>

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString fromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The barcode element's 8-bit text: what its text holds, the encoders read and its legend
// shows, one Latin-1 byte a character. Its one conversion from and to the windows' QString.
class Latin1Text {
 public:
  Latin1Text() = default;
  explicit Latin1Text(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit Latin1Text(std::string_view bytes) : bytes_(bytes) {}

  // Each character outside Latin-1 becomes '?'.
  static Latin1Text fromQString(const QString& text) {
    return Latin1Text(text.toLatin1().toStdString());
  }
  QString toQString() const { return fromLatin1(bytes_); }

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
