// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as tests, tools and benchmarks find them: by their design names.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <memory>

#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"

// The main window's control of that design name (WINDOW_DESIGNS.md), found as a script finds it.
template <class Widget>
Widget* designControl(const MainWindow& window, const char* designName) {
  // findChild searches the whole tree below the window and matches both the object name and the
  // class, so a control that bears the name but is of another class counts as missing.
  auto* control = window.findChild<Widget*>(QString::fromLatin1(designName));
  // qFatal ends the program, so callers use the control without checking for null. It works in
  // tools and benchmarks too, where no test assertion is at hand.
  if (control == nullptr) qFatal("the main window has no %s", designName);
  return control;
}

// Makes three overloads of one name, so that a window held by reference, by plain pointer or by
// unique_ptr reads the same at the call. The pointer forms dereference what they get, so a window
// must be there.
#define ROTULEX_MAIN_WINDOW_CONTROL(function, Widget, designName)                 \
  inline Widget* function(const MainWindow& window) {                             \
    return designControl<Widget>(window, designName);                             \
  }                                                                               \
  inline Widget* function(const MainWindow* window) { return function(*window); } \
  inline Widget* function(const std::unique_ptr<MainWindow>& window) { return function(*window); }

// This line gives numberGroup(window), which returns designControl<QGroupBox>(window,
// "GroupBox1"). A wrong design name or widget class in this list still compiles and shows when the
// function is first called.
ROTULEX_MAIN_WINDOW_CONTROL(numberGroup, QGroupBox, "GroupBox1")
ROTULEX_MAIN_WINDOW_CONTROL(kindLabel, QLabel, "Label2")
ROTULEX_MAIN_WINDOW_CONTROL(numberField, NumberField, "MaskEdit1")
ROTULEX_MAIN_WINDOW_CONTROL(addButton, QPushButton, "BitBtn1")
ROTULEX_MAIN_WINDOW_CONTROL(deleteButton, QPushButton, "BitBtn4")
ROTULEX_MAIN_WINDOW_CONTROL(deleteAllButton, QPushButton, "BitBtn5")
ROTULEX_MAIN_WINDOW_CONTROL(declarationList, QListWidget, "ListBox1")
ROTULEX_MAIN_WINDOW_CONTROL(generateButton, QPushButton, "BitBtn2")
ROTULEX_MAIN_WINDOW_CONTROL(helpButton, QPushButton, "BitBtn3")
ROTULEX_MAIN_WINDOW_CONTROL(optionsGroup, QGroupBox, "GroupBox2")
ROTULEX_MAIN_WINDOW_CONTROL(copiesLabel, QLabel, "Label1")
ROTULEX_MAIN_WINDOW_CONTROL(startRowLabel, QLabel, "Label3")
ROTULEX_MAIN_WINDOW_CONTROL(firstKindOption, QRadioButton, "RadioButton1")
ROTULEX_MAIN_WINDOW_CONTROL(secondKindOption, QRadioButton, "RadioButton2")
ROTULEX_MAIN_WINDOW_CONTROL(copiesBox, QComboBox, "ComboBox1")
ROTULEX_MAIN_WINDOW_CONTROL(startRowBox, QComboBox, "ComboBox2")
ROTULEX_MAIN_WINDOW_CONTROL(startRowPreviewButton, QPushButton, "BitBtn6")

#undef ROTULEX_MAIN_WINDOW_CONTROL
