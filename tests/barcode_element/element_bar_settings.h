// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's settings read off a barcode element, for tests that draw its bars themselves.
#pragma once

#include "barcode_element/bar_rendering.h"
#include "barcode_element/barcode_element.h"

// What the element's properties tell the renderer: its text, bars, pen, legend and height.
inline BarSettings barSettingsOf(const BarcodeElement& e) {
  return BarSettings{
      .text = e.text(),
      .left = e.barLeft(),
      .top = e.barTop(),
      .moduleWidth = e.pen().width(),
      .bottom = e.barHeight(),
      .legend = e.showsLegend(),
      .legendLeft = e.legendLeft(),
      .legendFont = e.legendFont(),
      .pictureHeight = e.height(),
  };
}
