// Prints a program's main window title: scripts/screenshots.sh finds the window on the display
// by it.
#include <cstdio>
#include <string_view>

#include "variants/variant.h"

int main(int argc, char** argv) {
  const std::string_view which = argc == 2 ? argv[1] : "";
  if (which != "de" && which != "di") {
    std::fprintf(stderr, "usage: %s de|di\n", argv[0]);
    return 2;
  }
  const Variant& variant = which == "di" ? ImportVariant() : ExportVariant();
  std::fwrite(variant.mainWindowCaption.data(), 1, variant.mainWindowCaption.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
