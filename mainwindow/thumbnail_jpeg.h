// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-line preview's thumbnail picture: a 92 x 35 JPEG of a generic barcode.
#pragma once

#include <span>

// Made once with the program's own Code 128 encoder (set C, "12345678", one pixel per module,
// bars 29 pixels high, centred on white) and saved as a baseline colour JPEG, thumbnail.jpg,
// built into the program as the resource ":/rotulex/thumbnail.jpg"; the preview decodes it at
// start-up. The number it encodes is read by nothing.
std::span<const unsigned char> thumbnailJpeg();

// The thumbnail's bytes, for the whole run.
inline const std::span<const unsigned char> kThumbnailJpeg = thumbnailJpeg();
