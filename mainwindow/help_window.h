// The help window: a fixed text on how to use the main window.
#pragma once

#include <QWidget>

#include "variants/variant.h"

class QPushButton;

class Tajuda1 : public QWidget {
  Q_OBJECT

 public:
  explicit Tajuda1(const Variant& variant, QWidget* parent = nullptr);

  // "Ok": hides the window.
  void Button1Click();

  QPushButton* Button1 = nullptr;
};
