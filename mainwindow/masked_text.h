// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's input masks, their Qt form, and the text a masked field stands for.
#pragma once

#include <QChar>
#include <QString>
#include <string_view>

// A mask as the design writes it, "pattern;save literals;blank": "9999999999-9;0;_".
// In the pattern '9' is a digit position that may stay empty and '0' one that must be filled;
// every other character is a literal.
struct DesignMask {
  QString pattern;
  bool saveLiterals = false;
  QChar blank = QLatin1Char('_');
};

DesignMask parseDesignMask(std::string_view designMask);

// The same mask in QLineEdit's notation: the design's optional digit '9' is Qt's '0', its
// required digit '0' is Qt's '9', literals that Qt would read as mask characters are escaped.
QString qtInputMask(const DesignMask& mask);

// The field's text from what the field shows (QLineEdit::displayText, one character per mask
// position, empty positions shown as the blank character): the literals left out (unless the
// mask saves them) except its letters ("BR" of "99BR999999999-9"), which are part of the
// number; empty positions at the end dropped, with the letters before them; and an empty
// position followed by a filled one read as a blank (' ').
QString maskedFieldText(const QString& displayText, const DesignMask& mask);
