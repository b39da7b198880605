// Fonts shipped beside the program for systems that lack the design's fonts.
#include "page_renderer/bundled_fonts.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#endif

void LoadBundledFonts() {
#ifdef Q_OS_WIN
  static const bool loaded = [] {
    if (QFontDatabase::hasFamily(QStringLiteral("Arial")) &&
        QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
      return false;
    }
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    bool any = false;
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
      any = QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0 || any;
    }
    return any;
  }();
  (void)loaded;
#endif
}
