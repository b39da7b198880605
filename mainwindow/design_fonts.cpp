// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Font substitutes for the design's font names.
#include "mainwindow/design_fonts.h"

#include "page_renderer/bundled_fonts.h"

void installDesignFontSubstitutes() {
  loadBundledFonts();
  QFont::insertSubstitution(QString::fromLatin1(kMsSansSerif), QString::fromLatin1(kStandInFont));
  QFont::insertSubstitution(QString::fromLatin1(kSystemFont), QString::fromLatin1(kStandInFont));
}

QFont designFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Light hinting, as Linux draws them: full hinting thins the stand-in's bold to the regular
  // weight at the design's small sizes.
  if (usesBundledFonts()) font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}
