// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document reader's answers as the program reads them, and the text files' encodings, on any
// bytes: the answers are the same however the bytes arrive, and each taken answer is one the
// reader could have sent; a text's encoding gives back the file's own bytes.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "document_text/reader_protocol.h"
#include "document_text/text_encoding.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Taken {
  std::vector<ReaderAnswer> answers;
  bool broken = false;
};

// The bytes given `step` at a time, as the reader's pipe hands them over.
Taken takeAll(const QByteArray& bytes, qsizetype step) {
  ReaderAnswers reading;
  Taken taken;
  for (qsizetype at = 0; at < bytes.size(); at += step) {
    reading.append(bytes.mid(at, step));
    while (std::optional<ReaderAnswer> answer = reading.next())
      taken.answers.push_back(*std::move(answer));
  }
  taken.broken = reading.broken();
  return taken;
}

bool same(const ReaderAnswer& a, const ReaderAnswer& b) {
  return a.kind == b.kind && a.text == b.text &&
         (a.kind != ReaderAnswerKind::Problem || a.problem == b.problem);
}

QByteArray frameOf(const ReaderAnswer& answer) {
  switch (answer.kind) {
    case ReaderAnswerKind::Text:
      return textAnswerFrame(answer.text);
    case ReaderAnswerKind::Problem:
      return problemAnswerFrame(answer.problem);
    case ReaderAnswerKind::TooComplex:
      return tooComplexAnswerFrame();
  }
  return {};
}

void checkAnswers(const QByteArray& bytes, qsizetype step) {
  const Taken whole = takeAll(bytes, bytes.size() + 1);
  const Taken pieces = takeAll(bytes, step);
  require(whole.broken == pieces.broken, "broken however the bytes arrive");
  require(whole.answers.size() == pieces.answers.size(), "as many answers however they arrive");
  for (std::size_t k = 0; k < whole.answers.size(); ++k)
    require(same(whole.answers[k], pieces.answers[k]), "the same answers however they arrive");
  // Each answer taken, written again as the reader writes it, reads back as itself.
  QByteArray again;
  for (const ReaderAnswer& answer : whole.answers) again += frameOf(answer);
  const Taken reread = takeAll(again, again.size() + 1);
  require(!reread.broken && reread.answers.size() == whole.answers.size(),
          "the answers written again read back");
  for (std::size_t k = 0; k < whole.answers.size(); ++k)
    require(same(whole.answers[k], reread.answers[k]), "an answer written again reads as itself");
}

void checkEncoding(const QByteArray& bytes) {
  const std::optional<QString> text = decodedPlainText(bytes);
  const bool nul = bytes.contains('\0');
  require(nul || text.has_value(), "a file without a NUL byte is a text");
  if (!text || !nul) return;
  // With a NUL byte only UTF-16 reads, and its mark and characters give the file back.
  const bool little = bytes.startsWith("\xff\xfe");
  require(little || bytes.startsWith("\xfe\xff"), "a text with a NUL byte has a UTF-16 mark");
  QStringEncoder encode(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                        QStringConverter::Flag::WriteBom);
  const QByteArray written = encode(*text);
  require(written == bytes, "the UTF-16 text gives the file's bytes back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte: the pieces the pipe hands over (1 to 64 bytes); the rest, the bytes.
  const qsizetype step = data[0] % 64 + 1;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  checkAnswers(bytes, step);
  checkEncoding(bytes);
  return 0;
}
