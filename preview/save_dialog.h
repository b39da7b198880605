// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Salvar PDF…" file dialog, made once and asked again for every preview of the run.
#pragma once

#include <QPointer>
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

class PdfSaveDialog {
 public:
  PdfSaveDialog();
  ~PdfSaveDialog();
  PdfSaveDialog(const PdfSaveDialog&) = delete;
  PdfSaveDialog& operator=(const PdfSaveDialog&) = delete;

  // Asks over the window where to write a PDF, starting in the documents folder at
  // "etiquetas.pdf"; the chosen file, or none when the clerk cancels. A dialog made anew each
  // time would bring new icons, whose pixmaps the style's pixmap cache keeps long after the
  // dialog has gone: one dialog for the run reuses them.
  std::optional<QString> ask(QWidget& over, const QString& title);

 private:
  QPointer<QFileDialog> dialog_;
};
