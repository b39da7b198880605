// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows wired as start-up wires them, the main window shown and active.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "app/startup.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/start_line_preview.h"
#include "variants/variant.h"

// Wires one variant's windows together as start-up does, with the real message boxes, and shows
// the main window; a test can then put its own boxes in their place. Copying is deleted because
// the main window is given the addresses of the members.
struct ProgramWindows {
  explicit ProgramWindows(const Variant& variant) : helpWindow(variant), mainWindow(variant) {
    installDesignFontSubstitutes();
    mainWindow.attachWindows(&report, &helpWindow, &startRowPreview);
    connectRotulexWindows(mainWindow, report, realMessageBoxes());
    mainWindow.show();
    mainWindow.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  void setMessageBoxes(MessageBoxes& boxes) {
    mainWindow.setMessageBoxes(boxes);
    report.setMessageBoxes(boxes);
  }

  LabelSheet report;
  HelpWindow helpWindow;
  StartRowPreview startRowPreview;
  // Declared last and so destroyed first, while the windows whose addresses it was given still
  // exist.
  MainWindow mainWindow;
};
