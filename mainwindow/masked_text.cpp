// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's input masks, their Qt form, and the text a masked field stands for.
#include "mainwindow/masked_text.h"

#include <QStringList>
#include <vector>

namespace {

bool isDigitPosition(QChar c) { return c == QLatin1Char('9') || c == QLatin1Char('0'); }

// Characters that QLineEdit's mask notation gives a meaning.
bool isQtMaskCharacter(QChar c) { return QStringView(u"AaNnXx90Dd#HhBb><!\\[]{}").contains(c); }

// The letters of a mask ("BR") are part of the number, unlike its punctuation.
bool isLetterLiteral(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

}  // namespace

DesignMask parseDesignMask(std::string_view designMask) {
  const QString text =
      QString::fromUtf8(designMask.data(), static_cast<qsizetype>(designMask.size()));
  const QStringList fields = text.split(QLatin1Char(';'));
  DesignMask mask;
  mask.pattern = fields.value(0);
  mask.saveLiterals = fields.value(1) != QLatin1String("0");
  if (fields.size() > 2 && !fields[2].isEmpty()) mask.blank = fields[2].front();
  return mask;
}

QString qtInputMask(const DesignMask& mask) {
  QString qt;
  for (const QChar c : mask.pattern) {
    if (c == QLatin1Char('9')) {
      qt += QLatin1Char('0');
    } else if (c == QLatin1Char('0')) {
      qt += QLatin1Char('9');
    } else {
      if (isQtMaskCharacter(c)) qt += QLatin1Char('\\');
      qt += c;
    }
  }
  return qt + QLatin1Char(';') + mask.blank;
}

QString maskedFieldText(const QString& displayText, const DesignMask& mask) {
  // Each position of the text: a character, or none for an empty digit position.
  struct Position {
    QChar c;
    bool letter = false;  // a letter of the mask, part of the number
  };
  std::vector<Position> positions;
  for (qsizetype i = 0; i < mask.pattern.size(); ++i) {
    const QChar shown = i < displayText.size() ? displayText[i] : mask.blank;
    if (!isDigitPosition(mask.pattern[i])) {
      if (isLetterLiteral(mask.pattern[i])) {
        positions.push_back({mask.pattern[i], true});
      } else if (mask.saveLiterals) {
        positions.push_back({mask.pattern[i]});
      }
      continue;
    }
    positions.push_back({shown == mask.blank ? QChar() : shown});
  }
  // Empty positions at the end are not part of the text, nor the mask's letters before them:
  // an empty field reads as empty, "24" typed as "24".
  while (!positions.empty() && (positions.back().c.isNull() || positions.back().letter)) {
    positions.pop_back();
  }
  QString text;
  for (const Position& p : positions) text += p.c.isNull() ? QLatin1Char(' ') : p.c;
  return text;
}
