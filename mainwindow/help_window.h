// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: a fixed text on how to use the main window.
#pragma once

#include <QWidget>

#include "variants/variant.h"

class QPushButton;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const Variant& variant, QWidget* parent = nullptr);

  // "Ok": hides the window.
  void onOkClicked();

  QPushButton* okButton = nullptr;
};
