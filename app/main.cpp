// The program's entry point; the build chooses the variant (Rotulex DE/DSE or DI/DSI).
#include <QGuiApplication>

#include "app/startup.h"
#include "variants/variant.h"

int main(int argc, char** argv) {
  // Lets the desktop match the running window to the program's menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(ROTULEX_APP_ID));
#if ROTULEX_IMPORT_VARIANT
  return RunRotulex(argc, argv, ImportVariant());
#else
  return RunRotulex(argc, argv, ExportVariant());
#endif
}
