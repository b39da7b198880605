// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The environment of a child program that runs on a screen of a chosen scale.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// This program's environment without any of Qt's screen-scale settings, then the given
// "NAME=value" settings: a plain screen of scale 1 when there are none.
inline QProcessEnvironment screenEnvironment(const QStringList& variables) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* scale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                            "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"}) {
    environment.remove(QString::fromLatin1(scale));
  }
  for (const QString& variable : variables) {
    environment.insert(variable.section(QLatin1Char('='), 0, 0),
                       variable.section(QLatin1Char('='), 1));
  }
  return environment;
}
