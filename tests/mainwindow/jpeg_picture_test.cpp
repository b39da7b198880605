// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-line preview's picture: decoded by libjpeg, and a real barcode once decoded.
#include "mainwindow/jpeg_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/thumbnail_jpeg.h"
#include "tests/support/zbar_qimage.h"

namespace {

TEST(DecodeJpeg, TheThumbnailIsA92By35BarcodePicture) {
  const QImage picture = decodeJpeg(kThumbnailJpeg);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(92, 35));
  // Decoded pixels, not a blank image: dark bars on a light ground that a scanner reads.
  const std::vector<DecodedSymbol> symbols = decodeQImage(picture.scaled(
      picture.width() * 4, picture.height() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].symbology, "CODE-128");
  EXPECT_EQ(symbols[0].data, "12345678");
  EXPECT_GT(qGray(picture.pixel(1, 17)), 200) << "white quiet zone";
}

TEST(DecodeJpeg, DataThatIsNoJpegGivesNoPicture) {
  struct Case {
    const char* note;
    std::vector<unsigned char> data;
  };
  const std::vector<unsigned char> whole(kThumbnailJpeg.begin(), kThumbnailJpeg.end());
  // The frame header (SOF0: marker, length, precision, height, width) saying height 0.
  std::vector<unsigned char> noHeight = whole;
  for (std::size_t i = 0; i + 6 < noHeight.size(); ++i) {
    if (noHeight[i] == 0xff && noHeight[i + 1] == 0xc0) {
      noHeight[i + 5] = 0;
      noHeight[i + 6] = 0;
      break;
    }
  }
  const std::vector<Case> cases{
      {"nothing at all", {}},
      {"text, not a picture", {'R', 'o', 't', 'u', 'l', 'e', 'x'}},
      {"the start-of-image marker only", {0xff, 0xd8}},
      {"the header cut off in the middle",
       std::vector<unsigned char>(whole.begin(), whole.begin() + 40)},
      {"a frame of height 0", noHeight},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_TRUE(decodeJpeg(row.data).isNull());
  }
}

TEST(DecodeJpeg, ACutOffPictureStillDecodesToItsSize) {
  // libjpeg fills what is missing at the end and warns; the picture keeps its size.
  const std::vector<unsigned char> cut(kThumbnailJpeg.begin(),
                                       kThumbnailJpeg.end() - kThumbnailJpeg.size() / 3);
  const QImage picture = decodeJpeg(cut);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(92, 35));
}

}  // namespace
