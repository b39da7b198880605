// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG decoding through libjpeg, with its error handler turned into a plain failure.
#include "mainwindow/jpeg_picture.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder, which then gives up.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Owns the decompressor so it is freed on every path, also after a jump.
struct Decompressor {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  bool created = false;
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

// Decodes into the caller's objects. The jump lands in this frame, whose only local is
// trivial, so no destructor is skipped and nothing the caller sees is left indeterminate.
bool decodeInto(Decompressor& decoder, std::span<const unsigned char> data, QImage& image) {
  if (setjmp(decoder.errors.jump) != 0) return false;
  jpeg_create_decompress(&decoder.info);
  decoder.created = true;
  jpeg_mem_src(&decoder.info, data.data(), static_cast<unsigned long>(data.size()));
  if (jpeg_read_header(&decoder.info, TRUE) != JPEG_HEADER_OK) return false;
  decoder.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder.info);
  if (decoder.info.output_components != 3) return false;
  image = QImage(static_cast<int>(decoder.info.output_width),
                 static_cast<int>(decoder.info.output_height), QImage::Format_RGB888);
  if (image.isNull()) return false;
  while (decoder.info.output_scanline < decoder.info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(decoder.info.output_scanline));
    jpeg_read_scanlines(&decoder.info, &row, 1);
  }
  jpeg_finish_decompress(&decoder.info);
  return true;
}

}  // namespace

QImage decodeJpeg(std::span<const unsigned char> data) {
  if (data.empty()) return QImage();
  Decompressor decoder;
  decoder.info.err = jpeg_std_error(&decoder.errors.base);
  decoder.errors.base.error_exit = errorExit;
  decoder.errors.base.output_message = ignoreMessage;
  QImage image;
  if (!decodeInto(decoder, data, image)) return QImage();
  return image;
}
