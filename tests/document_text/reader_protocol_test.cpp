// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document reader's answers as the program takes them: whole, in pieces, and broken ones.
#include "document_text/reader_protocol.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds framed answers to ReaderAnswers and checks what it takes from them. A frame is a four-byte
// length, lowest byte first, followed by the payload, whose first byte tells the kind. Good frames
// come from the reader's own writing functions, while frame() builds the malformed ones by hand;
// answersIn then appends the bytes in steps and turns the answers into strings that can be
// compared.
QByteArray frame(const QByteArray& payload) {
  const auto length = static_cast<quint32>(payload.size());
  QByteArray bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((length >> shift) & 0xff);
  return bytes + payload;
}

// The answers in the bytes, handed over `step` bytes at a time; "broken" last when they broke.
std::vector<std::string> answersIn(const QByteArray& bytes, qsizetype step) {
  // One object takes all the pieces, since it must keep an unfinished frame from one append to the
  // next.
  ReaderAnswers reading;
  std::vector<std::string> taken;
  for (qsizetype at = 0; at < bytes.size(); at += step) {
    // mid() cuts the last piece short when fewer than step bytes remain.
    reading.append(bytes.mid(at, step));
    // A single append can complete several answers, so next() is called until it has none left.
    // With one byte at a time it mostly returns nothing.
    while (const std::optional<ReaderAnswer> answer = reading.next()) {
      switch (answer->kind) {
        case ReaderAnswerKind::Text:
          taken.push_back("text " + answer->text.toStdString());
          break;
        case ReaderAnswerKind::Problem:
          taken.push_back("problem " + std::to_string(static_cast<int>(answer->problem)));
          break;
        case ReaderAnswerKind::TooComplex:
          taken.push_back("too complex");
          break;
      }
    }
  }
  // Asked after all bytes are in, so answers taken before the break stay in the list and broken
  // comes last.
  if (reading.broken()) taken.emplace_back("broken");
  return taken;
}

struct AnswerCase {
  const char* note;
  QByteArray bytes;
  std::vector<std::string> answers;
};

TEST(ReaderAnswers, TakenAsTheReaderSentThem) {
  // A frame cut short is not broken, merely unfinished, and yields nothing. The bytes ff ff ff 7f
  // declare 2147483647 bytes and must be refused with just one byte of payload present, not waited
  // for. After a bad frame nothing more is taken, even if a good one follows, because the frame
  // boundaries can no longer be relied on.
  const std::vector<AnswerCase> cases{
      {"a text, a problem and a file too complex, as the reader writes them",
       textAnswerFrame(QStringLiteral("Extrato da Duimp 26BR0000258971-1 ação")) +
           problemAnswerFrame(DocumentProblem::Damaged) + tooComplexAnswerFrame(),
       {"text Extrato da Duimp 26BR0000258971-1 ação",
        "problem " + std::to_string(static_cast<int>(DocumentProblem::Damaged)), "too complex"}},
      {"an empty text", textAnswerFrame(QString()), {"text "}},
      {"an answer cut short: the reader died in it, nothing taken",
       textAnswerFrame(QStringLiteral("26BR0000258971-1")).chopped(3),
       {}},
      {"a kind the reader never sends", frame("X"), {"broken"}},
      {"an empty frame", frame(""), {"broken"}},
      {"a length past the largest answer, told before any of it came",
       QByteArray("\xff\xff\xff\x7fT", 5),
       {"broken"}},
      {"a problem that does not exist", frame("P\x63"), {"broken"}},
      {"a problem without its code", frame("P"), {"broken"}},
      {"a text that is no UTF-8", frame("T\xff\xfe"), {"broken"}},
      {"a good answer, then nonsense, then a good one: only the first is taken",
       tooComplexAnswerFrame() + frame("Q") + tooComplexAnswerFrame(),
       {"too complex", "broken"}},
  };
  for (const AnswerCase& row : cases) {
    // The first step is larger than the input and hands it over whole. Steps of 1 and 3 split the
    // four-byte length and the payload at different places, and the outcome must not change.
    for (const qsizetype step : {row.bytes.size() + 1, qsizetype{1}, qsizetype{3}}) {
      SCOPED_TRACE(std::string(row.note) + ", " + std::to_string(step) + " bytes at a time");
      EXPECT_EQ(answersIn(row.bytes, step), row.answers);
    }
  }
}

// A text longer than any answer may be is answered as a file too complex.
TEST(ReaderAnswers, AnOverlongTextIsTooComplex) {
  // A 9 is one byte in UTF-8, so the characters alone take up kLargestAnswerBytes and the kind
  // byte comes on top.
  const QString text(static_cast<qsizetype>(kLargestAnswerBytes), QLatin1Char('9'));
  // The frames are compared byte for byte: an overlong text is replaced as a whole, not shortened
  // to fit.
  EXPECT_EQ(textAnswerFrame(text), tooComplexAnswerFrame());
}

}  // namespace
