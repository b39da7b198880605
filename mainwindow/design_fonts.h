// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's fonts, and the Linux fonts that stand in for the ones Linux lacks.
#pragma once

#include <QFont>
#include <QString>

inline constexpr char kMsSansSerif[] = "MS Sans Serif";
inline constexpr char kSystemFont[] = "System";
inline constexpr char kStandInFont[] = "Liberation Sans";

// Maps "MS Sans Serif" and "System" to Liberation Sans, whose widths fit the design's fixed
// boxes; called once at start-up, before any window is built.
void installDesignFontSubstitutes();

// A font of the design: family, character height in pixels, bold or not.
QFont designFont(const QString& family, int pixelSize, bool bold = false);
