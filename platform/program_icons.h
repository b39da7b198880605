// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons: the desktop's icon theme where it has them, else the program's own
// pictures; each looked up once while the program runs.
#pragma once

#include <QIcon>
#include <QStyle>
#include <string_view>

// Whether icons are asked of the desktop: on Windows always (its style's own pictures, no files
// looked for); elsewhere only when the desktop names an icon theme other than hicolor, the
// freedesktop fallback that holds the applications' icons and none of the actions. Looking an
// icon up in vain walks every folder of the themes, again at each look-up.
bool iconsFromTheDesktop();

// The icon of a freedesktop icon name the program draws itself ("document-print", "zoom-in",
// …, the preview's tools): the theme's when iconsFromTheDesktop() and the theme has it, else the
// program's own.
QIcon programIcon(std::string_view name);

// The message pictures (SP_MessageBoxWarning, Critical, Question, Information): the style's
// when iconsFromTheDesktop(), else the program's own; any other pixmap as the style has it.
QIcon programStandardIcon(QStyle::StandardPixmap which);
