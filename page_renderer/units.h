// The units of the page and their conversions, in one place: the page model keeps tenths of a
// millimetre (254 to the inch), the design lays out in reference pixels of 1/96 inch, Qt's
// page sizes speak millimetres, and a painter's device has its own resolution.
#pragma once

#include <QPaintDevice>

inline constexpr double kReferencePixelsPerInch = 96.0;
inline constexpr double kTenthsMmPerInch = 254.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTenthsMmPerMm = 10.0;

constexpr double ReferencePxToTenthsMm(double px) {
  return px * kTenthsMmPerInch / kReferencePixelsPerInch;
}
constexpr double ReferencePxToMm(double px) { return px * kMmPerInch / kReferencePixelsPerInch; }
constexpr double TenthsMmToMm(double tenthsMm) { return tenthsMm / kTenthsMmPerMm; }
// Millimetres as pixels of a device of `dpi` pixels to the inch.
constexpr double MmToLogicalPx(double mm, double dpi) { return mm * dpi / kMmPerInch; }
// Dots per metre of an image of `dpi` pixels to the inch.
constexpr double DotsPerMeter(double dpi) { return dpi * 1000.0 / kMmPerInch; }

// A painter's device scale: its pixels per tenth of a millimetre across and down.
struct DeviceScale {
  double x = 1;
  double y = 1;

  explicit DeviceScale(const QPaintDevice& device)
      : x(device.logicalDpiX() / kTenthsMmPerInch), y(device.logicalDpiY() / kTenthsMmPerInch) {}
};
