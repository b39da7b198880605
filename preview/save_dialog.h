// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Salvar PDF…" file dialog, made once and asked again for every preview of the run.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

class PdfSaveDialog {
 public:
  PdfSaveDialog();
  ~PdfSaveDialog();
  PdfSaveDialog(const PdfSaveDialog&) = delete;
  PdfSaveDialog& operator=(const PdfSaveDialog&) = delete;

  // Opens the dialog over the window, modal to it, asking where to write a PDF, starting in the
  // documents folder at "etiquetas.pdf", and returns at once; `chosen` is told the file when the
  // clerk accepts, nothing when they cancel. While it asks, a second question is not asked.
  // A dialog made anew each time would bring new icons, whose pixmaps the style's pixmap cache
  // keeps long after the dialog has gone: one dialog for the run reuses them.
  void ask(QWidget& over, const QString& title, std::function<void(const QString& path)> chosen);
  // The window goes: a question still open over it is dropped unanswered, and the dialog stays
  // for the next window.
  void release(QWidget& over);
  // The dialog while it asks, or nullptr.
  QFileDialog* asking() const;

 private:
  QPointer<QFileDialog> dialog_;
  QMetaObject::Connection answer_;
};
