// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sobre o Rotulex" box: the program and its version, its licence with no warranty, and the
// parts the program carries with theirs.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "variants/variant.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A part built into or shipped with the program, and the licence it comes under.
struct CarriedPart {
  QString name;
  QString licence;
};

// What the Linux build carries, or with windowsBuild what the Windows build carries beside the
// program (its own FreeType, fonts and the compiler's run-time libraries).
QList<CarriedPart> carriedParts(bool windowsBuild);

// The program's name as its menu entry shows it: "Rotulex DE/DSE", "Rotulex DU-E", ...
QString programName(const Variant& variant);

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(const Variant& variant, QWidget* parent = nullptr);

  // "Licença completa": the GPL's own text in the box, or back to the summary.
  void onLicenceClicked();

 private:
  QLabel* summary_ = nullptr;
  QPlainTextEdit* licenceText_ = nullptr;
  QPushButton* licenceButton_ = nullptr;
};
