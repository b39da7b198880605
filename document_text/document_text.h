// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a file a clerk gives the program: a text or CSV file, or a PDF such as an extract.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/result.h"

// A file larger than this is not read: an extract PDF is some hundred KB, a spreadsheet of
// numbers exported as text far less; anything larger is no file of numbers for one sheet, and
// reading it would only keep the clerk waiting.
inline constexpr qint64 kLargestDocumentBytes = 20 * 1024 * 1024;

enum class DocumentProblem {
  kNotFound,
  kNoPermission,
  kNotAFile,  // a folder, a device
  kTooLarge,
  kNotText,  // neither text nor PDF: a picture, a spreadsheet in its own format
  kNoText,   // a PDF without text, such as a scanned page
  kDamaged,  // a PDF that poppler cannot open
  kLocked,   // a PDF that asks for a password
  kUnreadable,
};

// The file's text: a PDF's pages' text in order, a text file decoded from UTF-8 (with or without
// its byte-order mark), UTF-16 with its mark, or else Latin-1. Or the problem, with the message
// that names the file (by its name, not its folder) and says what is wrong.
Result<QString, DocumentProblem> ReadDocumentText(const QString& path);
