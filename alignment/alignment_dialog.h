// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Ajustar alinhamento…": the dialog that sets the offset of the printer the preview prints
// to, its test page, and the texts that tell the clerk which offset a print used.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "alignment/alignment_store.h"
#include "alignment/print_offset.h"
#include "platform/message_box.h"
#include "platform/result.h"

class QDoubleSpinBox;

// Prints the alignment test page moved by the offset, or says why it could not.
using TestPagePrint = std::function<Result<void>(PrintOffset)>;

class AlignmentDialog : public QDialog {
  Q_OBJECT

 public:
  // For the named queue, starting from its offset now. `printTestPage` prints the test page
  // with the offset the boxes show (an error when the printer cannot start or the print system
  // refuses the page); without it there is no test page to print.
  AlignmentDialog(const QString& queueName, PrintOffset current, TestPagePrint printTestPage,
                  QWidget* parent = nullptr);

  // The offset the boxes show; the boxes take nothing outside the range.
  PrintOffset offset() const;

  // The message boxes the dialog shows: the real ones until it is handed others.
  void setMessageBoxes(MessageBoxes& boxes) { messageBoxes_ = &boxes; }

  // Widgets by object name: "queueName", "horizontalOffset", "verticalOffset",
  // "testPageButton", "restoreButton", and the OK and Cancelar buttons of "buttons".

 private:
  MessageBoxes* messageBoxes_ = &realMessageBoxes();
  QDoubleSpinBox* horizontal_ = nullptr;
  QDoubleSpinBox* vertical_ = nullptr;
};

// Opens the dialog ("AlignmentDialog", modal to `parent`) for the queue a report prints to and
// returns at once; what the clerk accepts goes into the store, with a message when the file
// cannot take the offset (which then applies until the program ends). A message instead of the
// dialog when there is no queue. `printTestPage` as for the dialog. The messages come in
// `boxes`; the store and the boxes must outlive the dialog.
void adjustPrinterAlignment(PrinterAlignmentStore& store, const QString& queueName,
                            TestPagePrint printTestPage, MessageBoxes& boxes, QWidget* parent);

// What is wrong with the alignment file that could not be read, and what the clerk does about it.
QString alignmentFileProblemText(const PrinterAlignmentStore& store,
                                 PrinterAlignmentStore::ReadProblem problem);

// The status line's note after a print at 0, 0 because the file could not be read.
QString alignmentFileProblemStatus();

// The status line after a print moved by the offset; empty for 0, 0.
QString alignmentStatusText(PrintOffset offset);
// The same for a page the print system took but cannot say it printed, to follow "Página
// enviada para «Q»," ("com alinhamento de …", no full stop); empty for 0, 0.
QString alignmentSentText(PrintOffset offset);
// alignmentFileProblemStatus's note for such a page, to follow the same words.
QString alignmentFileProblemSentText();
