// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program and its document reader say to each other over the reader's stdin and stdout.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "document_text/document_text.h"

// The program started with this argument first is the document reader, not a window.
inline constexpr char kDocumentReaderArgument[] = "--read-documents";

// Every message is a frame: its payload's length in four bytes, least significant first, then the
// payload. The program sends one frame a file, the path in UTF-8, and closes the reader's stdin.
// The reader answers each file in order with a frame whose payload is one byte of its kind and
// the kind's content:
//   'T' and the file's text in UTF-8;
//   'P' and one byte, the DocumentProblem why the file was not read;
//   'C' alone: the file is too large or complex to read within the reader's limits.
inline constexpr qint64 kLongestPathBytes = 64 * 1024;
// A text file within kLargestDocumentBytes in Latin-1 takes at most twice its size in UTF-8; no
// extract's text comes near. A PDF whose text is longer is too complex.
inline constexpr qint64 kLargestAnswerBytes = 2 * kLargestDocumentBytes + 1024;

enum class ReaderAnswerKind : char { Text = 'T', Problem = 'P', TooComplex = 'C' };

struct ReaderAnswer {
  ReaderAnswerKind kind = ReaderAnswerKind::TooComplex;
  QString text;                                           // of kText
  DocumentProblem problem = DocumentProblem::Unreadable;  // of kProblem
};

QByteArray pathFrame(const QString& path);
// A text whose UTF-8 is over kLargestAnswerBytes is answered as too complex.
QByteArray textAnswerFrame(const QString& text);
QByteArray problemAnswerFrame(DocumentProblem problem);
QByteArray tooComplexAnswerFrame();

// The length in a frame's first four bytes.
quint32 frameLength(const char* four);

// The reader's answers as they come in, read by the program, which trusts nothing in them: a frame
// of an unknown kind, longer than its kind allows, a problem that does not exist or a text that is
// no UTF-8 breaks the whole answer, and nothing more is taken from it.
class ReaderAnswers {
 public:
  void append(const QByteArray& bytes);
  // The next whole answer, if it has come.
  std::optional<ReaderAnswer> next();
  bool broken() const { return broken_; }

 private:
  QByteArray buffer_;
  qsizetype start_ = 0;  // where the next frame begins in buffer_
  bool broken_ = false;
};
