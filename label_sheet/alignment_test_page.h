// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page ("folha de teste"): the sheet's label cells and millimetre scales
// painted onto a page, so that a printer's offset can be read with a ruler.
#pragma once

#include <QString>

#include "alignment/print_offset.h"

class QPainter;

// Paints the page from the paper's top-left corner at the device's resolution, as the report
// renders the sheet; names the queue and the offset it is printed with. The sheet's own
// design is only read.
void drawAlignmentTestPage(QPainter& painter, const QString& queueName, PrintOffset applied);

// The page's texts, as printed.
QString alignmentTestPageTitle();
QString alignmentTestPageInstruction();
QString alignmentTestPagePrinterLine(const QString& queueName, PrintOffset applied);
