// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point; the build chooses the variant (ROTULEX_VARIANT, e.g. exportVariant
// for Rotulex DE/DSE).
#include <QGuiApplication>

#include "app/startup.h"
#include "variants/variant.h"

int main(int argc, char** argv) {
  // Lets the desktop match the running window to the program's menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(ROTULEX_APP_ID));
  return runRotulex(argc, argv, ROTULEX_VARIANT());
}
