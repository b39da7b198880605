// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application's settings and the program's four windows for its whole run.
#pragma once

#include <memory>

#include "platform/message_box.h"
#include "variants/variant.h"

class QApplication;
class MainWindow;
class LabelSheet;
class HelpWindow;
class StartRowPreview;

// What start-up sets before the application exists: the windows follow the screen's scale as
// the desktop gives it.
void prepareScreenScaling();

// What start-up sets on the application before any window exists: the variant's title, the
// stand-ins for the design's fonts, Qt's Brazilian Portuguese translations and the icon.
void prepareApplication(QApplication& app, const Variant& variant);

// The one place where the windows, the report and the sheet are connected to each other (a
// window's connections to its own children stay in that window). The main window's own: the
// number field's Enter and paste go to the main window's commands.
void connectMainWindow(MainWindow& mainWindow);
// Those of the main window and the sheet: the sheet preview's closing resets the sheet, and the
// sheet's reset empties the main window's list; both show their messages in `boxes`.
void connectRotulexWindows(MainWindow& mainWindow, LabelSheet& report, MessageBoxes& boxes);

// The four windows, created in the order mainWindow, report, helpWindow, startRowPreview; only the
// main window is shown. Closing the main window ends the program's event loop, also while the help
// window, the start-line preview or the sheet's preview is open.
class RotulexWindows {
 public:
  explicit RotulexWindows(const Variant& variant);
  ~RotulexWindows();
  RotulexWindows(const RotulexWindows&) = delete;
  RotulexWindows& operator=(const RotulexWindows&) = delete;

  MainWindow& mainWindow() { return *mainWindow_; }
  LabelSheet& report() { return *report_; }
  HelpWindow& helpWindow() { return *helpWindow_; }
  StartRowPreview& startRowPreview() { return *startRowPreview_; }

  // Ends the program as closing the main window does.
  void quit() { endProgram(); }

  // The windows' message boxes, the real ones unless a test hands others; those must outlive
  // the windows or be replaced before they go.
  void setMessageBoxes(MessageBoxes& boxes);

 private:
  void endProgram();

  QtMessageBoxes messageBoxes_;
  // Destroyed in reverse: the windows that reach the main window go before it.
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<LabelSheet> report_;
  std::unique_ptr<HelpWindow> helpWindow_;
  std::unique_ptr<StartRowPreview> startRowPreview_;
};

// The program: the application, its settings, the windows and the event loop.
int runRotulex(int& argc, char** argv, const Variant& variant);
