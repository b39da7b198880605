// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts shipped beside the program for systems that lack the design's fonts.
#pragma once

// Whether the system lacks "Arial" or "MS Sans Serif", so that the Liberation fonts beside the
// program stand in for them: on Windows, as under Wine, which brings no Windows font. Asks the
// system itself, so it holds before the application object exists too. Elsewhere false: there
// the stand-ins come from the system's own packages.
bool usesBundledFonts();

// Before the application object exists: where the bundled fonts stand in, asks Qt for its
// FreeType font engine (unless the platform was chosen otherwise), which draws them as on Linux.
// Windows' own font engine hints them fully, and at 11 and 13 pixels that thins their bold to
// the regular weight. Elsewhere, and on a Windows with the design's fonts, does nothing.
void chooseFontEngine();

// On Windows, when "Arial" or "MS Sans Serif" is missing (as under Wine), adds the font files
// of the fonts folder beside the program (the Liberation fonts, which the design's names are
// substituted by where they are missing); once, and only after the application object exists.
// Elsewhere the fonts come from the system's packages and this does nothing.
void loadBundledFonts();
