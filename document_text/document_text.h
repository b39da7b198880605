// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a file a clerk gives the program: a text or CSV file, or a PDF such as an extract.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>

#include "platform/result.h"

// A file larger than this is not read: an extract PDF is some hundred KB, a spreadsheet of
// numbers exported as text far less; anything larger is no file of numbers for one sheet, and
// reading it would only keep the clerk waiting.
inline constexpr qint64 kLargestDocumentBytes = 20 * 1024 * 1024;

enum class DocumentProblem {
  NotFound,
  NoPermission,
  NotAFile,  // a folder, a device
  TooLarge,
  NotText,  // neither text nor PDF: a picture, a spreadsheet in its own format
  NoText,   // a PDF without text, such as a scanned page
  Damaged,  // a PDF that poppler cannot open, or whose page tree holds no page
  Locked,   // a PDF that asks for a password
  Unreadable,
};

// The file's text: a PDF's pages' text in order, each page as it is shown (turned by its rotation,
// within its crop box) and ended by a form feed, a text file decoded as decodedPlainText tells.
// Or the problem, with the message that names the file (by its name, not its folder) and says
// what is wrong.
Result<QString, DocumentProblem> ReadDocumentText(const QString& path);

// The message that names the file (by its name, not its folder) and says what is wrong.
std::string documentProblemMessage(DocumentProblem problem, const QString& path);
