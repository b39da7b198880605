// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The units of the page and their conversions, in one place: the page model keeps tenths of a
// millimetre (254 to the inch), the design lays out in reference pixels of 1/96 inch, Qt's
// page sizes speak millimetres, fonts points, and a painter's device has its own resolution.
// No Qt here: the design's pure tables use it too.
#pragma once

inline constexpr double kReferencePixelsPerInch = 96.0;
inline constexpr double kTenthsMmPerInch = 254.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTenthsMmPerMm = 10.0;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kMetresPerInch = 0.0254;

constexpr double referencePxToTenthsMm(double px) {
  return px * kTenthsMmPerInch / kReferencePixelsPerInch;
}
constexpr double referencePxToMm(double px) { return px * kMmPerInch / kReferencePixelsPerInch; }
constexpr double tenthsMmToMm(double tenthsMm) { return tenthsMm / kTenthsMmPerMm; }
// Millimetres as pixels of a device of `dpi` pixels to the inch.
constexpr double mmToLogicalPx(double mm, double dpi) { return mm * dpi / kMmPerInch; }
// Dots per metre of an image of `dpi` pixels to the inch.
constexpr double dotsPerMeter(double dpi) { return dpi / kMetresPerInch; }
// A font's points as reference pixels, and back.
constexpr double pointsToReferencePx(double points) {
  return points * kReferencePixelsPerInch / kPointsPerInch;
}
constexpr double referencePxToPoints(double px) {
  return px * kPointsPerInch / kReferencePixelsPerInch;
}

// A painter's device scale: its pixels per tenth of a millimetre across and down, from the
// device's (a QPaintDevice's) logical resolution.
struct DeviceScale {
  double x = 1;
  double y = 1;

  template <class Device>
  explicit DeviceScale(const Device& device)
      : x(device.logicalDpiX() / kTenthsMmPerInch), y(device.logicalDpiY() / kTenthsMmPerInch) {}
  // Device pixels per reference pixel.
  double referenceX() const { return x * kTenthsMmPerInch / kReferencePixelsPerInch; }
};
