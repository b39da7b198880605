// Font substitutes for the design's font names.
#include "mainwindow/design_fonts.h"

#include "page_renderer/bundled_fonts.h"

void InstallDesignFontSubstitutes() {
  LoadBundledFonts();
  QFont::insertSubstitution(QString::fromLatin1(kMsSansSerif), QString::fromLatin1(kStandInFont));
  QFont::insertSubstitution(QString::fromLatin1(kSystemFont), QString::fromLatin1(kStandInFont));
}

QFont DesignFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}
