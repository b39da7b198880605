// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the printer and the report ask the sheet they print, answered by the label sheet.
#pragma once

#include <QString>

#include "alignment/print_offset.h"

class QPainter;

class PrintedSheet {
 public:
  virtual ~PrintedSheet() = default;

  // What the page is, in a message about its print that comes after its preview has closed
  // ("a folha que começa em 12345678901").
  virtual QString pageDescription() const = 0;
  // Paints the page that shows a printer's alignment (for the named queue, printed with the
  // given offset), from the paper's corner at the device's resolution.
  virtual void paintAlignmentTestPage(QPainter& painter, const QString& queueName,
                                      PrintOffset offset) const = 0;
};
