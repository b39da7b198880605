// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's own icons (platform/icons/*.png, listed in platform/program_icons.qrc):
// the preview's tools and the message pictures, for desktops whose icon theme has none.
// Run by hand when an icon changes: draw-program-icons platform/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;  // on a 24 x 24 grid

// These colours are shared by several icons, so after changing one, all the pictures have to be
// drawn again.
const QColor kInk(50, 50, 50);
const QColor kPaper(250, 250, 250);
const QColor kBlue(40, 100, 190);

// Draws a sheet whose top right corner is cut off from (14.5, 2.5) to (18.5, 6.5); the two extra
// lines complete the folded corner. It leaves its own pen and brush set on the painter, so callers
// choose theirs afterwards.
void page(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  QPainterPath sheet;
  sheet.moveTo(5.5, 2.5);
  sheet.lineTo(14.5, 2.5);
  sheet.lineTo(18.5, 6.5);
  sheet.lineTo(18.5, 21.5);
  sheet.lineTo(5.5, 21.5);
  sheet.closeSubpath();
  p.drawPath(sheet);
  p.drawLine(QPointF(14.5, 2.5), QPointF(14.5, 6.5));
  p.drawLine(QPointF(14.5, 6.5), QPointF(18.5, 6.5));
}

// The handle comes first so that the disc painted after it covers the handle's rounded inner end.
// The disc is centred on (9.5, 9.5), where the zoom icons place their plus or minus.
void lens(QPainter& p) {
  p.setPen(QPen(QColor(90, 60, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(210, 235, 255));
  p.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5);
}

// The head is mirrored about x = 12: pointing right it runs from 8 to 17, pointing left from 16 to
// 7. The optional bar stands at the tip and marks the first or last page.
void arrow(QPainter& p, bool right, bool bar) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  const double tip = right ? 17 : 7;
  const double back = right ? 8 : 16;
  QPainterPath head;
  head.moveTo(tip, 12);
  head.lineTo(back, 5);
  head.lineTo(back, 19);
  head.closeSubpath();
  p.drawPath(head);
  if (bar) p.drawRect(QRectF(right ? 17.5 : 4.5, 5, 2.5, 14));
}

// Paints the disc, then calls sign with the same painter so that the sign lies on top. The sign
// inherits the disc's pen and brush and has to set its own.
void circleSign(QPainter& p, QColor fill, const Draw& sign) {
  p.setPen(QPen(fill.darker(140), 1));
  p.setBrush(fill);
  p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
  sign(p);
}

// The name and a size form the file name. The drawing knows nothing of the size, because main
// scales the 24-unit grid to each one.
struct Icon {
  const char* name;
  std::vector<int> sizes;
  Draw draw;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<Icon>& icons() {
  static const std::vector<Icon> all = {
      {"document-print",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.2));
         p.setBrush(kPaper);
         p.drawRect(QRectF(7.5, 2.5, 9, 7));
         p.setBrush(QColor(170, 170, 170));
         // The order makes the layers: the body goes over the edge of the upper sheet, and the
         // printed sheet is drawn last, over the body.
         p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(7.5, 14.5, 9, 7));
         p.setPen(QPen(QColor(60, 170, 60), 1.5));
         p.drawPoint(QPointF(18.5, 12));
       }},
      {"document-properties",
       {24, 48},
       [](QPainter& p) {
         page(p);
         p.setPen(QPen(kInk, 1));
         for (double y : {9.5, 12.5, 15.5, 18.5}) p.drawLine(QPointF(8, y), QPointF(16, y));
       }},
      {"transform-move",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 1.8));
         p.drawLine(QPointF(12, 3), QPointF(12, 21));
         p.drawLine(QPointF(3, 12), QPointF(21, 12));
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         // One arrowhead is drawn four times, turned about the centre. Its tip at (0, -10) lands
         // on (12, 2) unturned and on (22, 12) after a quarter turn. Saving and restoring keeps
         // the shifts and turns from adding up.
         for (int turn = 0; turn < 4; ++turn) {
           p.save();
           p.translate(12, 12);
           p.rotate(90 * turn);
           p.drawPolygon(QPolygonF({QPointF(0, -10), QPointF(-3.5, -6), QPointF(3.5, -6)}));
           p.restore();
         }
       }},
      {"document-save-as",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.2));
         p.setBrush(kBlue);
         p.drawRoundedRect(QRectF(2.5, 2.5, 17, 17), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(6.5, 2.5, 9, 6));
         p.drawRect(QRectF(5.5, 12.5, 11, 7));
         p.setPen(QPen(QColor(200, 140, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(14, 21), QPointF(21.5, 13.5));
       }},
      {"window-close",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(QColor(190, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(6, 6), QPointF(18, 18));
         p.drawLine(QPointF(18, 6), QPointF(6, 18));
       }},
      {"zoom-in",
       {24, 48},
       [](QPainter& p) {
         lens(p);
         p.setPen(QPen(kInk, 1.6));
         p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
         p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
       }},
      {"zoom-out",
       {24, 48},
       [](QPainter& p) {
         lens(p);
         p.setPen(QPen(kInk, 1.6));
         p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
       }},
      {"zoom-fit-width",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.2));
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 4.5, 19, 15));
         p.setPen(QPen(kBlue, 1.6));
         // The line stops short of 4 and 20, where the arrowheads have their tips, so the points
         // stay sharp.
         p.drawLine(QPointF(5, 12), QPointF(19, 12));
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(8, 9), QPointF(8, 15)}));
         p.drawPolygon(QPolygonF({QPointF(20, 12), QPointF(16, 9), QPointF(16, 15)}));
       }},
      {"zoom-fit-best",
       {24, 48},
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.2));
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 2.5, 19, 19));
         p.setPen(QPen(kBlue, 1.6));
         p.drawRect(QRectF(7, 7, 10, 10));
         for (const QPointF& corner :
              {QPointF(4, 4), QPointF(20, 4), QPointF(4, 20), QPointF(20, 20)}) {
           // Each outer corner is joined to the nearest corner of the inner frame, for example
           // (20, 4) to (17, 7).
           p.drawLine(corner, QPointF(corner.x() < 12 ? 7 : 17, corner.y() < 12 ? 7 : 17));
         }
       }},
      {"go-first", {24, 48}, [](QPainter& p) { arrow(p, false, true); }},
      {"go-previous", {24, 48}, [](QPainter& p) { arrow(p, false, false); }},
      {"go-next", {24, 48}, [](QPainter& p) { arrow(p, true, false); }},
      {"go-last", {24, 48}, [](QPainter& p) { arrow(p, true, true); }},
      {"dialog-warning",
       {32, 64},
       [](QPainter& p) {
         p.setPen(QPen(QColor(120, 90, 0), 1));
         p.setBrush(QColor(250, 200, 30));
         QPainterPath triangle;
         triangle.moveTo(12, 1.5);
         triangle.lineTo(23, 21.5);
         triangle.lineTo(1, 21.5);
         triangle.closeSubpath();
         p.drawPath(triangle);
         // The outline pen is switched off so that the exclamation mark keeps its exact size.
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::black);
         p.drawRoundedRect(QRectF(10.7, 7, 2.6, 8.5), 1.2, 1.2);
         p.drawEllipse(QPointF(12, 18.3), 1.5, 1.5);
       }},
      {"dialog-error",
       {32, 64},
       [](QPainter& p) {
         circleSign(p, QColor(215, 40, 40), [](QPainter& q) {
           q.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
           q.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
           q.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
         });
       }},
      {"dialog-question",
       {32, 64},
       [](QPainter& p) {
         circleSign(p, QColor(50, 110, 210), [](QPainter& q) {
           // This sign is text, so it needs the font system that QGuiApplication sets up, and its
           // shape depends on the fonts installed. The pixel size is in grid units and grows with
           // the painter's scale.
           QFont font(QStringLiteral("Liberation Sans"));
           font.setBold(true);
           font.setPixelSize(17);
           q.setFont(font);
           q.setPen(Qt::white);
           q.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
         });
       }},
      {"dialog-information",
       {32, 64},
       [](QPainter& p) {
         circleSign(p, QColor(50, 110, 210), [](QPainter& q) {
           q.setPen(Qt::NoPen);
           q.setBrush(Qt::white);
           q.drawEllipse(QPointF(12, 6.8), 1.8, 1.8);
           q.drawRoundedRect(QRectF(10.4, 10, 3.2, 9), 1, 1);
         });
       }},
  };
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  // Created before the count is checked, because it removes the options Qt itself understands from
  // argc and argv.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw-program-icons FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  int failures = 0;
  for (const Icon& icon : icons()) {
    for (const int size : icon.sizes) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn.
      image.fill(Qt::transparent);
      {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dividing by 24.0 keeps the fraction: 32 pixels give a scale of 1.33, where integer
        // division would give 1.
        painter.scale(size / 24.0, size / 24.0);
        icon.draw(painter);
      }
      const QString path = folder.filePath(
          QStringLiteral("%1-%2.png").arg(QString::fromLatin1(icon.name)).arg(size));
      // The .png suffix selects the file format. A failed save is reported and counted, and the
      // remaining icons are still written; the exit code is then 1.
      if (!image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
