// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The thumbnail's bytes from the program's resources.
#include "mainwindow/thumbnail_jpeg.h"

#include <QByteArray>
#include <QResource>

// Outside every namespace, as Qt asks: a resource of a static library is registered by hand.
static void registerPictures() { Q_INIT_RESOURCE(pictures); }

std::span<const unsigned char> thumbnailJpeg() {
  static const QByteArray bytes = [] {
    registerPictures();
    return QResource(QStringLiteral(":/rotulex/thumbnail.jpg")).uncompressedData();
  }();
  return {reinterpret_cast<const unsigned char*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}
