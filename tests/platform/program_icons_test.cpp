// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons on a desktop without an icon theme: its own pictures, at the sizes the
// toolbar and the message boxes ask for, the same icon at every request.
#include "platform/program_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

namespace {

// Whether the picture has ink: some pixel neither transparent nor white.
bool hasInk(const QPixmap& pixmap) {
  // One format for every picture: where the source has no alpha channel, each pixel gets alpha 255
  // and its colour alone decides.
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // The mask drops the alpha byte: opaque white, 0xffffffff, is no ink, while opaque black,
      // 0xff000000, is.
      if (qAlpha(pixel) > 0 && (pixel & 0xffffff) != 0xffffff) return true;
    }
  }
  return false;
}

TEST(ProgramIcons, WithoutAThemeThePreviewsToolsAreTheProgramsOwn) {
  if (iconsFromTheDesktop()) GTEST_SKIP() << "icons are asked of this desktop";
  const std::vector<std::string> tools = {
      "document-print",   "document-properties", "transform-move",
      "document-save-as", "window-close",        "zoom-in",
      "zoom-out",         "zoom-fit-width",      "zoom-fit-best",
      "go-first",         "go-previous",         "go-next",
      "go-last"};
  for (const std::string& name : tools) {
    SCOPED_TRACE(name);
    const QIcon icon = programIcon(name);
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24, 48}) {
      // A ratio of 1.0 keeps device pixels equal to the size asked for. QIcon may hand out a
      // smaller picture than requested, so the size check below finds a size that is not covered.
      const QPixmap picture = icon.pixmap(QSize(size, size), 1.0);
      EXPECT_EQ(picture.size(), QSize(size, size));
      EXPECT_TRUE(hasInk(picture));
    }
    // Equal cache keys mean both calls gave copies of one icon; an icon built anew would have
    // another key, even with the same pixels.
    EXPECT_EQ(programIcon(name).cacheKey(), icon.cacheKey()) << "one icon for the whole run";
  }
  EXPECT_TRUE(programIcon("no-such-tool").isNull()) << "a name the program does not draw";
}

TEST(ProgramIcons, MessagePicturesAreTheProgramsOwnAndDiffer) {
  struct Case {
    const char* why;
    QStyle::StandardPixmap which;
  };
  const std::vector<Case> cases = {
      {"the \"Excluir\" button and warning boxes", QStyle::SP_MessageBoxWarning},
      {"the \"Excluir tudo\" button and error boxes", QStyle::SP_MessageBoxCritical},
      {"the help button", QStyle::SP_MessageBoxQuestion},
      {"information boxes", QStyle::SP_MessageBoxInformation},
  };
  // A desktop theme may use the same picture twice, so the comparison holds for the program's own
  // pictures alone.
  if (iconsFromTheDesktop()) GTEST_SKIP() << "icons are asked of this desktop";
  std::vector<QImage> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QIcon icon = programStandardIcon(c.which);
    ASSERT_FALSE(icon.isNull());
    const QPixmap picture = icon.pixmap(QSize(32, 32), 1.0);
    EXPECT_TRUE(hasInk(picture));
    // Compares pixels with those of every earlier case, so the four cases make 0 + 1 + 2 + 3 = 6
    // pairs.
    for (const QImage& other : seen) EXPECT_NE(picture.toImage(), other);
    seen.push_back(picture.toImage());
    EXPECT_EQ(programStandardIcon(c.which).cacheKey(), icon.cacheKey());
  }
}

}  // namespace
