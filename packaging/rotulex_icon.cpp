// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the icon of one Rotulex program at every hicolor size and writes it as PNGs and an SVG.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The icon is drawn on a grid of 64 units; a PNG of N pixels scales it by N / 64.
constexpr double kGrid = 64.0;

constexpr std::array kPngSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// Below this size the kind letters would be a smudge, so the label fills the icon instead.
constexpr int kSmallestWithLetters = 32;

// Bars and spaces of the label's barcode, one character per module, in the program's
// module letters: 'P' bar, 'B' space. The short one serves the small sizes.
constexpr std::string_view kBarsLarge = "PPBPBBPPPBPBBPBPPBBPBPPPBBPBPBBPPBPP";
constexpr std::string_view kBarsSmall = "PPBPBBPPBPBBPP";
static_assert(kBarsLarge.front() == 'P' && kBarsLarge.back() == 'P');
static_assert(kBarsSmall.front() == 'P' && kBarsSmall.back() == 'P');

// The declaration kinds' first letters in a 5 by 7 block font, one row per line.
using Glyph = std::array<std::string_view, 7>;
constexpr Glyph kGlyphD{"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."};
constexpr Glyph kGlyphE{"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"};
constexpr Glyph kGlyphI{".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."};
constexpr Glyph kGlyphU{"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."};

struct Variant {
  QColor background;
  std::vector<Glyph> letters;  // two or three, white below the label
};

// Export in green, import in blue, DU-E in amber, DUIMP in purple, after the colours of each
// program's entry group; the letters are the kinds' initials: DE, DI, DUE, DUI.
Variant exportVariant() { return {QColor(46, 125, 50), {kGlyphD, kGlyphE}}; }
Variant importVariant() { return {QColor(33, 101, 170), {kGlyphD, kGlyphI}}; }
Variant dueVariant() { return {QColor(176, 112, 0), {kGlyphD, kGlyphU, kGlyphE}}; }
Variant duimpVariant() { return {QColor(110, 64, 170), {kGlyphD, kGlyphU, kGlyphI}}; }

struct Shape {
  QRectF rect;  // in pixels for a PNG, in grid units for the SVG
  double radius;
  QColor colour;
};

// Snaps a length in grid units to whole pixels at the given scale, so that bars stay sharp;
// the SVG (scale 0) keeps exact units.
double snap(double units, double scale) { return scale > 0 ? std::round(units * scale) : units; }

QRectF snapped(double x, double y, double w, double h, double scale) {
  const double x0 = snap(x, scale);
  const double y0 = snap(y, scale);
  return {x0, y0, snap(x + w, scale) - x0, snap(y + h, scale) - y0};
}

// The icon's shapes, back to front. scale is pixels per grid unit (0 for the SVG).
std::vector<Shape> iconShapes(const Variant& variant, double scale, bool withLetters) {
  const double s = scale > 0 ? scale : 1.0;
  std::vector<Shape> shapes;
  shapes.push_back({snapped(2, 2, 60, 60, scale), 12 * s, variant.background});

  const QRectF card = withLetters ? snapped(9, 8, 46, 31, scale) : snapped(6, 10, 52, 44, scale);
  shapes.push_back({card, 3 * s, Qt::white});

  // The barcode fills the card inside a quiet margin, in whole pixels per module.
  const double margin = snap(4, scale);
  const QRectF area = card.adjusted(margin, margin, -margin, -margin);
  std::string_view bars = kBarsLarge;
  double module = scale > 0 ? std::floor(area.width() / bars.size()) : area.width() / bars.size();
  if (module < 1) {
    bars = kBarsSmall;
    module = std::max(1.0, std::floor(area.width() / bars.size()));
  }
  double offset = (area.width() - module * bars.size()) / 2;
  if (scale > 0) offset = std::round(offset);
  const double left = area.left() + offset;
  const QColor ink(20, 20, 20);
  // One rectangle per run of bar modules, so that touching bars leave no seam.
  for (std::size_t i = 0; i < bars.size();) {
    const std::size_t end = std::min(bars.find('B', i), bars.size());
    if (end > i) {
      shapes.push_back(
          {QRectF(left + module * i, area.top(), module * (end - i), area.height()), 0, ink});
    }
    i = end + 1;
  }

  if (withLetters) {
    // The kind's letters, white on the background below the label, centred on the icon.
    const double cell = 2;
    const std::vector<Glyph>& glyphs = variant.letters;
    const double top = 44;
    const double pitch = 14;
    const double first = 32 - (pitch * (glyphs.size() - 1) + 5 * cell) / 2;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
      const double x0 = first + g * pitch;
      for (std::size_t row = 0; row < glyphs[g].size(); ++row) {
        const std::string_view line = glyphs[g][row];
        for (std::size_t col = 0; col < line.size();) {
          if (line[col] != 'X') {
            ++col;
            continue;
          }
          std::size_t end = col;
          while (end < line.size() && line[end] == 'X') ++end;
          shapes.push_back(
              {snapped(x0 + col * cell, top + row * cell, (end - col) * cell, cell, scale), 0,
               Qt::white});
          col = end;
        }
      }
    }
  }
  return shapes;
}

bool writePng(const Variant& variant, int size, const QString& path) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const Shape& shape : iconShapes(variant, size / kGrid, size >= kSmallestWithLetters)) {
    painter.setBrush(shape.colour);
    if (shape.radius > 0) {
      painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
    } else {
      painter.drawRect(shape.rect);
    }
  }
  painter.end();
  return image.save(path, "PNG");
}

bool writeSvg(const Variant& variant, const QString& path) {
  QString svg = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
      "viewBox=\"0 0 64 64\">\n");
  for (const Shape& shape : iconShapes(variant, 0, true)) {
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
               .arg(shape.rect.x())
               .arg(shape.rect.y())
               .arg(shape.rect.width())
               .arg(shape.rect.height());
    if (shape.radius > 0) svg += QStringLiteral(" rx=\"%1\"").arg(shape.radius);
    svg += QStringLiteral(" fill=\"%1\"/>\n").arg(shape.colour.name());
  }
  svg += QStringLiteral("</svg>\n");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(svg.toUtf8()) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view which = argc == 4 ? argv[1] : "";
  if (which != "de" && which != "di" && which != "due" && which != "duimp") {
    std::fprintf(stderr, "usage: %s de|di|due|duimp ICON-NAME OUTPUT-DIR\n", argv[0]);
    return 2;
  }
  const Variant variant = which == "de"    ? exportVariant()
                          : which == "di"  ? importVariant()
                          : which == "due" ? dueVariant()
                                           : duimpVariant();
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QDir out(QString::fromLocal8Bit(argv[3]));

  for (int size : kPngSizes) {
    const QString dir = QStringLiteral("%1x%1/apps").arg(size);
    const QString path = out.filePath(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (!out.mkpath(dir) || !writePng(variant, size, path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QString path =
      out.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
  if (!out.mkpath(QStringLiteral("scalable/apps")) || !writeSvg(variant, path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  return 0;
}
