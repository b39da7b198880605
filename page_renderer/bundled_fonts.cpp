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
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) {
  *reinterpret_cast<bool*>(seen) = true;
  return 0;  // one face is enough
}

// Whether the system lists a font family of this name, as Windows' font enumeration sees it.
bool SystemHasFamily(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}
#endif

}  // namespace

bool UsesBundledFonts() {
#ifdef Q_OS_WIN
  static const bool missing = !SystemHasFamily(L"Arial") || !SystemHasFamily(L"MS Sans Serif");
  return missing;
#else
  return false;
#endif
}

void ChooseFontEngine() {
#ifdef Q_OS_WIN
  if (UsesBundledFonts() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  }
#endif
}

void LoadBundledFonts() {
#ifdef Q_OS_WIN
  static const bool loaded = [] {
    if (!UsesBundledFonts()) return false;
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
