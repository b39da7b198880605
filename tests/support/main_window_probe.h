// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests read off the running program: the application and the main window's list.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include "mainwindow/main_window.h"

inline QApplication& application() {
  return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The declaration list's entries as the clerk sees them, top to bottom.
inline QStringList listEntries(const MainWindow& window) {
  QStringList entries;
  for (int row = 0; row < window.declarationList->count(); ++row)
    entries << window.declarationList->item(row)->text();
  return entries;
}
