// The start-line preview window and its thumbnails.
#include "mainwindow/start_line_preview.h"

#include <QLabel>
#include <QPixmap>

#include "mainwindow/jpeg_picture.h"
#include "mainwindow/thumbnail_jpeg.h"

namespace {

// Builds a fixed-size window showing the label sheet as a grid of identical thumbnails, one per
// cell, numbered row by row. The constructor creates all the labels once; choosing a start row
// afterwards only switches their visibility.
constexpr int kClientWidth = 307;
constexpr int kClientHeight = 390;
constexpr int kLeft = 426;
constexpr int kTop = 217;
constexpr int kThumbnailWidth = 82;
constexpr int kThumbnailHeight = 34;
constexpr std::array<int, kSheetColumns> kColumnLefts{8, 112, 216};
constexpr std::array<int, kSheetRows> kRowTops{8, 50, 92, 133, 175, 217, 258, 300, 342};

}  // namespace

Tvisua::Tvisua(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("visua"));
  setWindowTitle(QStringLiteral("Visualização"));
  setFixedSize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  picture_ = DecodeJpeg(kThumbnailJpeg);
  const QPixmap thumbnail = QPixmap::fromImage(picture_).scaled(
      kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Cell k counts across a row before moving down: k = 4 gives column 1, row 1, so Image5 sits at
  // (112, 50). ShowRowsFrom relies on this order.
  for (int k = 0; k < kSheetCells; ++k) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image%1").arg(k + 1));
    image->setGeometry(kColumnLefts[k % kSheetColumns], kRowTops[k / kSheetColumns],
                       kThumbnailWidth, kThumbnailHeight);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(thumbnail);
    images_[k] = image;
  }
}

// Numbers start at 1, like the object names; at() throws std::out_of_range for 0 or a number past
// the last cell.
QLabel* Tvisua::Image(int number) const { return images_.at(number - 1); }

void Tvisua::ShowRowsFrom(int startRow) {
  // Showing everything first brings back rows hidden by an earlier, higher start row.
  for (QLabel* image : images_) image->setVisible(true);
  // Row 9 always stays: a start row past the sheet still shows its last row.
  for (int row = 1; row < startRow && row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      // Start row 3 hides indices 0 to 5; 1 or less hides nothing.
      images_[(row - 1) * kSheetColumns + column]->setVisible(false);
    }
  }
}
