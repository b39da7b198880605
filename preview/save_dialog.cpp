// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Salvar PDF…" file dialog, kept between previews.
#include "preview/save_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

PdfSaveDialog::PdfSaveDialog() = default;

PdfSaveDialog::~PdfSaveDialog() { delete dialog_; }

std::optional<QString> PdfSaveDialog::ask(QWidget& over, const QString& title) {
  if (dialog_ == nullptr) {
    dialog_ = new QFileDialog();
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog_->setDefaultSuffix(QStringLiteral("pdf"));
  }
  QFileDialog& dialog = *dialog_;
  // Over the window that asks while it asks; on its own again afterwards, so that the window
  // may go without taking the dialog with it.
  dialog.setParent(&over, dialog.windowFlags());
  dialog.setWindowTitle(title);
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.selectFile(QStringLiteral("etiquetas.pdf"));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (dialog_ == nullptr) return std::nullopt;
  dialog.setParent(nullptr, dialog.windowFlags());
  const QStringList chosen = dialog.selectedFiles();
  if (!accepted || chosen.isEmpty()) return std::nullopt;
  return chosen.constFirst();
}
