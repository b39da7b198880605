// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts shipped beside the program for systems that lack the design's fonts.
#include "page_renderer/bundled_fonts.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#endif

namespace {

#ifdef Q_OS_WIN
int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) {
  *reinterpret_cast<bool*>(seen) = true;
  return 0;  // one face is enough
}

// Whether the system lists a font family of this name, as Windows' font enumeration sees it.
bool systemHasFamily(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}
#endif

}  // namespace

bool usesBundledFonts() {
#ifdef Q_OS_WIN
  static const bool missing = !systemHasFamily(L"Arial") || !systemHasFamily(L"MS Sans Serif");
  return missing;
#else
  return false;
#endif
}

void chooseFontEngine() {
#ifdef Q_OS_WIN
  if (usesBundledFonts() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  }
#endif
}

void loadBundledFonts() {
#ifdef Q_OS_WIN
  static const bool loaded = [] {
    if (!usesBundledFonts()) return false;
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
