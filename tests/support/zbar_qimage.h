// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the barcodes of a QImage with zbar.
#pragma once

#include <QImage>
#include <vector>

#include "tests/support/zbar_reader.h"

inline std::vector<DecodedSymbol> decodeQImage(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  return decodeGrey(grey.constBits(), grey.width(), grey.height(),
                    static_cast<int>(grey.bytesPerLine()));
}
