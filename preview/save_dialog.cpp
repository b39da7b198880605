// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Salvar PDF…" file dialog, kept between previews and opened without a loop of its own.
#include "preview/save_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>
#include <utility>

PdfSaveDialog::PdfSaveDialog() = default;

PdfSaveDialog::~PdfSaveDialog() { delete dialog_; }

void PdfSaveDialog::ask(QWidget& over, const QString& title,
                        std::function<void(const QString& path)> chosen) {
  if (asking() != nullptr) return;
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
  answer_ = QObject::connect(&dialog, &QDialog::finished, &over,
                             [this, chosen = std::move(chosen)](int code) {
                               QObject::disconnect(answer_);
                               QFileDialog& asked = *dialog_;
                               asked.setParent(nullptr, asked.windowFlags());
                               const QStringList files = asked.selectedFiles();
                               if (code == QDialog::Accepted && !files.isEmpty()) {
                                 chosen(files.constFirst());
                               }
                             });
  dialog.open();
}

void PdfSaveDialog::release(QWidget& over) {
  if (dialog_ == nullptr || dialog_->parentWidget() != &over) return;
  QObject::disconnect(answer_);
  if (dialog_->isVisible()) static_cast<QDialog*>(dialog_.data())->done(QDialog::Rejected);
  dialog_->setParent(nullptr, dialog_->windowFlags());
}

QFileDialog* PdfSaveDialog::asking() const {
  return dialog_ != nullptr && dialog_->isVisible() ? dialog_.data() : nullptr;
}
