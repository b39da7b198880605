// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a program's main window title: scripts/screenshots.sh finds the window on the display
// by it.
#include <cstdio>
#include <string_view>

#include "variants/variant_names.h"

int main(int argc, char** argv) {
  const Variant* variant = argc == 2 ? variantNamed(argv[1]) : nullptr;
  if (variant == nullptr) {
    std::fprintf(stderr, "usage: %s %.*s\n", argv[0], static_cast<int>(kVariantNames.size()),
                 kVariantNames.data());
    return 2;
  }
  std::fwrite(variant->mainWindowCaption.data(), 1, variant->mainWindowCaption.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
