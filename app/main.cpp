// The program's entry point; the build chooses the variant (Rotulex DE/DSE or DI/DSI).
#include "app/startup.h"
#include "app/variant.h"

int main(int argc, char** argv) {
#if ROTULEX_IMPORT_VARIANT
  return RunRotulex(argc, argv, ImportVariant());
#else
  return RunRotulex(argc, argv, ExportVariant());
#endif
}
