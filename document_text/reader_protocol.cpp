// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document reader's frames, written and read back.
#include "document_text/reader_protocol.h"

#include <QStringDecoder>

namespace {

// Builds the length-prefixed frames that both ends send, and takes the reader's answers apart
// again. Every builder ends in one helper that writes the length, which frameLength reads back.
// For the receiver, append() gathers bytes as they arrive and next() takes out one whole answer a
// call; they share the buffer, the start offset and the broken flag, and once that is set neither
// does anything more.
constexpr qsizetype kHeaderBytes = 4;

QByteArray frame(const QByteArray& payload) {
  const auto length = static_cast<quint32>(payload.size());
  QByteArray bytes;
  bytes.reserve(kHeaderBytes + payload.size());
  for (int shift = 0; shift < 32; shift += 8)
    bytes.append(static_cast<char>((length >> shift) & 0xff));
  bytes.append(payload);
  return bytes;
}

// The kind byte belongs to the payload and counts in its length: problem code 8 gives the bytes 2,
// 0, 0, 0, 'P', 8.
QByteArray kindFrame(ReaderAnswerKind kind, const QByteArray& content) {
  return frame(QByteArray(1, static_cast<char>(kind)) + content);
}

// Holds only while NotFound is the enum's first value and Unreadable its last: a value added after
// Unreadable would be taken as a broken answer.
bool isProblem(int code) {
  return code >= static_cast<int>(DocumentProblem::NotFound) &&
         code <= static_cast<int>(DocumentProblem::Unreadable);
}

}  // namespace

QByteArray pathFrame(const QString& path) { return frame(path.toUtf8()); }

QByteArray textAnswerFrame(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  if (utf8.size() + 1 > kLargestAnswerBytes) return tooComplexAnswerFrame();
  return kindFrame(ReaderAnswerKind::Text, utf8);
}

QByteArray problemAnswerFrame(DocumentProblem problem) {
  return kindFrame(ReaderAnswerKind::Problem, QByteArray(1, static_cast<char>(problem)));
}

// Five bytes in all, which document_reader.cpp relies on when it copies the frame into its fixed
// array.
QByteArray tooComplexAnswerFrame() { return kindFrame(ReaderAnswerKind::TooComplex, {}); }

quint32 frameLength(const char* four) {
  quint32 length = 0;
  // From the last byte down, so that the first ends lowest: 5, 1, 0, 0 gives (1 << 8) | 5 = 261.
  // The unsigned cast keeps a byte of 128 or more from spreading its sign over the higher bits.
  for (int k = 3; k >= 0; --k) length = (length << 8) | static_cast<unsigned char>(four[k]);
  return length;
}

void ReaderAnswers::append(const QByteArray& bytes) {
  if (broken_) return;
  // Frames already taken are let go before the buffer grows.
  if (start_ > 0) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

// An empty result means that more bytes are needed or that the answers are broken; broken() tells
// which.
std::optional<ReaderAnswer> ReaderAnswers::next() {
  if (broken_) return std::nullopt;
  const qsizetype available = buffer_.size() - start_;
  if (available < kHeaderBytes) return std::nullopt;
  const char* header = buffer_.constData() + start_;
  const quint32 length = frameLength(header);
  // Every answer holds at least its kind.
  if (length == 0) {
    broken_ = true;
    return std::nullopt;
  }
  // The kind is judged before the payload is complete, so that a length too great for it is
  // refused at once, not waited for.
  if (available < kHeaderBytes + 1) return std::nullopt;
  const char kind = header[kHeaderBytes];
  qint64 longest = 0;
  switch (kind) {
    case static_cast<char>(ReaderAnswerKind::Text):
      longest = kLargestAnswerBytes;
      break;
    case static_cast<char>(ReaderAnswerKind::Problem):
      longest = 2;
      break;
    case static_cast<char>(ReaderAnswerKind::TooComplex):
      longest = 1;
      break;
    default:
      broken_ = true;
      return std::nullopt;
  }
  if (length > longest || (kind == 'P' && length != 2)) {
    broken_ = true;
    return std::nullopt;
  }
  if (available < kHeaderBytes + static_cast<qint64>(length)) return std::nullopt;
  const QByteArrayView content(header + kHeaderBytes + 1, static_cast<qsizetype>(length) - 1);
  start_ += kHeaderBytes + static_cast<qsizetype>(length);
  ReaderAnswer answer;
  answer.kind = static_cast<ReaderAnswerKind>(kind);
  if (answer.kind == ReaderAnswerKind::Problem) {
    const int code = static_cast<unsigned char>(content.front());
    if (!isProblem(code)) {
      broken_ = true;
      return std::nullopt;
    }
    answer.problem = static_cast<DocumentProblem>(code);
  } else if (answer.kind == ReaderAnswerKind::Text) {
    // The flag keeps a leading U+FEFF in the text, where the decoder would otherwise drop it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    answer.text = utf8(content);
    if (utf8.hasError()) {
      broken_ = true;
      return std::nullopt;
    }
  }
  return answer;
}
