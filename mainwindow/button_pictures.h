// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The small colour pictures on the main window's buttons, painted at any screen's pixel density.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

inline constexpr QSize kWarningPictureSize{20, 19};    // "Excluir"
inline constexpr QSize kErrorPictureSize{21, 21};      // "Excluir tudo"
inline constexpr QSize kBarcodePictureSize{29, 27};    // "Gerar códigos"
inline constexpr QSize kQuestionPictureSize{34, 33};   // help
inline constexpr QSize kMagnifierPictureSize{21, 20};  // start-line preview

// Each picture is an icon of its design size in logical pixels, painted afresh for every size
// and device pixel ratio a screen asks for, so that it is sharp on a scaled screen too. At
// scale 1 its pixels are those of the design size.

// Orange warning triangle with an exclamation mark (the style's warning icon).
QIcon warningPicture();
// Red disc with a white cross (the style's error icon).
QIcon errorPicture();
// Blue disc with a white question mark (the style's question icon), with `spare` empty
// logical pixels above it.
QIcon questionPicture(int spare = 0);
// A magnifying glass.
QIcon magnifierPicture();
// A black barcode on white, bars drawn from the program's own encoder.
QIcon barcodePicture();
