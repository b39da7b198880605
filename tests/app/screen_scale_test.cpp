// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a screen of scale 2: the same windows at twice the pixels, nothing clipped,
// shifted or lost against the same windows at scale 1.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/screen_environment.h"

namespace {

const QString kTool = QStringLiteral(WINDOW_PICTURES_TOOL);

// The largest grey difference between two pictures of one size, and where it is.
struct Difference {
  int largest = 0;
  QPoint at;
};

QImage grey(const QImage& image) { return image.convertToFormat(QImage::Format_Grayscale8); }

// Each 2 x 2 block of device pixels averaged into one logical pixel.
QImage halved(const QImage& image) {
  const QImage source = grey(image);
  QImage half(source.width() / 2, source.height() / 2, QImage::Format_Grayscale8);
  for (int y = 0; y < half.height(); ++y) {
    const uchar* upper = source.constScanLine(2 * y);
    const uchar* lower = source.constScanLine(2 * y + 1);
    uchar* line = half.scanLine(y);
    for (int x = 0; x < half.width(); ++x) {
      line[x] = static_cast<uchar>(
          (upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) / 4);
    }
  }
  return half;
}

// A 5 x 5 box blur: glyphs drawn a pixel apart by the font engine at another size still look
// alike, where a glyph or a picture cut off or missing does not.
QImage blurred(const QImage& image) {
  constexpr int kRadius = 2;
  QImage out(image.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      int sum = 0;
      int count = 0;
      for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
          const int sx = x + dx;
          const int sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= image.width() || sy >= image.height()) continue;
          sum += image.constScanLine(sy)[sx];
          ++count;
        }
      }
      out.scanLine(y)[x] = static_cast<uchar>(sum / count);
    }
  }
  return out;
}

// Each pixel of `a` against the nearest of its nine neighbours in `b` (one logical pixel either
// way): text centred in an odd number of pixels lands half a logical pixel apart at scale 2.
Difference compare(const QImage& a, const QImage& b) {
  Difference difference;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      int nearest = 255;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int bx = std::clamp(x + dx, 0, b.width() - 1);
          const int by = std::clamp(y + dy, 0, b.height() - 1);
          nearest = std::min(nearest, std::abs(a.constScanLine(y)[x] - b.constScanLine(by)[bx]));
        }
      }
      if (nearest > difference.largest) difference = {nearest, QPoint(x, y)};
    }
  }
  return difference;
}

// Writes the program's windows as the screen set up by `variables` paints them.
bool takePictures(const QString& folder, const char* variant, const QStringList& variables) {
  const QProcessEnvironment environment = screenEnvironment(variables);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(kTool, {QString::fromLatin1(variant), folder});
  const bool finished = process.waitForFinished(120000);
  EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      << process.readAll().toStdString();
  return finished && process.exitCode() == 0;
}

struct ScreenCase {
  QStringList variables;
  const char* note;
};

// Pictures and text drawn at the screen's pixel density differ from scale 1 by the font
// engine's rounding only: after the blur, up to about 45 grey levels; a caption cut to its
// first letter, an option box without its value or a picture pushed out of its button make
// 110 and more.
constexpr int kTolerance = 75;

TEST(ScreenScale, EveryWindowAtScaleTwoIsTheWindowAtScaleOneInTwiceThePixels) {
  const std::vector<ScreenCase> screens = {
      {{"QT_SCALE_FACTOR=2"}, "the program asked for scale 2"},
      {{"QT_FONT_DPI=192"}, "a desktop set to scale 2 through its resolution, as Xft.dpi 192"},
  };
  const QStringList windows = {"main", "help", "start-line-preview", "preview-toolbar"};
  for (const char* variant : {"de", "di"}) {
    SCOPED_TRACE(variant);
    QTemporaryDir plain;
    ASSERT_TRUE(takePictures(plain.path(), variant, {}));
    for (const ScreenCase& screen : screens) {
      SCOPED_TRACE(screen.note);
      QTemporaryDir scaled;
      ASSERT_TRUE(takePictures(scaled.path(), variant, screen.variables));
      for (const QString& window : windows) {
        SCOPED_TRACE(window.toStdString());
        const QImage atOne(plain.filePath(window + QStringLiteral(".png")));
        const QImage atTwo(scaled.filePath(window + QStringLiteral(".png")));
        ASSERT_FALSE(atOne.isNull());
        // Every size and position of the design is in logical pixels: twice the pixels.
        if (atTwo.size() != atOne.size() * 2) {
          ADD_FAILURE() << atOne.width() << " x " << atOne.height() << " at scale 1, "
                        << atTwo.width() << " x " << atTwo.height() << " at scale 2";
          continue;
        }
        const Difference difference = compare(blurred(grey(atOne)), blurred(halved(atTwo)));
        EXPECT_LE(difference.largest, kTolerance)
            << "at logical pixel " << difference.at.x() << ", " << difference.at.y();
      }
    }
  }
}

}  // namespace
