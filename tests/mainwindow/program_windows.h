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

struct ProgramWindows {
  explicit ProgramWindows(const Variant& variant) : helpWindow(variant), form1(variant) {
    installDesignFontSubstitutes();
    form1.attachWindows(&report, &helpWindow, &startRowPreview);
    connectRotulexWindows(form1, report, realMessageBoxes());
    form1.show();
    form1.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  void setMessageBoxes(MessageBoxes& boxes) {
    form1.setMessageBoxes(boxes);
    report.setMessageBoxes(boxes);
  }

  LabelSheet report;
  HelpWindow helpWindow;
  StartRowPreview startRowPreview;
  MainWindow form1;
};
