// Fonts shipped beside the program for systems that lack the design's fonts.
#pragma once

// On Windows, when "Arial" or "MS Sans Serif" is missing (as under Wine), adds the font files
// of the fonts folder beside the program (the Liberation fonts, which the design's names are
// substituted by where they are missing); once, and only after the application object exists.
// Elsewhere the fonts come from the system's packages and this does nothing.
void LoadBundledFonts();
