// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a JPEG picture held in memory with libjpeg's decompressor.
#pragma once

#include <QImage>
#include <cstddef>
#include <span>

// The decoded picture as a 24-bit RGB image, or a null image when the data is no JPEG the
// decompressor can read.
QImage decodeJpeg(std::span<const unsigned char> data);
