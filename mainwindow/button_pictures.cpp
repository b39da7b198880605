// Button pictures: the style's message icons, a drawn magnifying glass and an encoded barcode.
#include "mainwindow/button_pictures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <string>

#include "symbologies/interleaved2of5.h"
#include "symbologies/symbol.h"

namespace {

QPixmap standardPicture(QStyle::StandardPixmap which, QSize size) {
  const QPixmap icon = QApplication::style()->standardIcon(which).pixmap(size);
  // Centre the icon in a transparent picture of the exact size.
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.drawPixmap((size.width() - icon.width()) / 2, (size.height() - icon.height()) / 2, icon);
  return picture;
}

}  // namespace

QPixmap WarningPicture() {
  return standardPicture(QStyle::SP_MessageBoxWarning, kWarningPictureSize);
}

QPixmap ErrorPicture() { return standardPicture(QStyle::SP_MessageBoxCritical, kErrorPictureSize); }

QPixmap QuestionPicture() {
  return standardPicture(QStyle::SP_MessageBoxQuestion, kQuestionPictureSize);
}

QPixmap MagnifierPicture() {
  QPixmap picture(kMagnifierPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(13.5, 13.0), QPointF(19.0, 18.5));  // handle
  painter.setPen(QPen(QColor(40, 40, 40), 1.6));
  painter.setBrush(QColor(200, 230, 255));
  painter.drawEllipse(QPointF(8.5, 8.0), 6.2, 6.2);  // lens
  painter.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(QRectF(4.5, 4.0, 8.0, 8.0), 100 * 16, 70 * 16);  // glint
  return picture;
}

QPixmap BarcodePicture() {
  // An Interleaved 2 of 5 pair is 27 modules: at one pixel each, it fits the 29-pixel picture.
  const std::string modules = EncodeInterleaved2of5("42");
  QPixmap picture(kBarcodePictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const int left = (kBarcodePictureSize.width() - static_cast<int>(modules.size())) / 2;
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i] == kBarModule) {
      painter.fillRect(left + static_cast<int>(i), 0, 1, kBarcodePictureSize.height(), Qt::black);
    }
  }
  return picture;
}
