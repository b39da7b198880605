// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons, from the theme or from the program's resources, kept for the run.
#include "platform/program_icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QString>

static void registerProgramIcons() { Q_INIT_RESOURCE(program_icons); }

namespace {

// The icons given so far. They hold pixmaps, which must go before the application does.
template <class Key>
QHash<Key, QIcon>& iconTable() {
  static QHash<Key, QIcon>* table = nullptr;
  if (table == nullptr) {
    table = new QHash<Key, QIcon>;
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
      delete table;
      table = nullptr;
    });
  }
  return *table;
}

// The program's own picture of the name, at every size it is drawn at (from the resources,
// which are no files on the disk).
QIcon ownIcon(const QString& name) {
  static const bool registered = [] {
    registerProgramIcons();
    return true;
  }();
  (void)registered;
  QIcon icon;
  for (const int size : {24, 32, 48, 64}) {
    const QString path = QStringLiteral(":/rotulex/icons/%1-%2.png").arg(name).arg(size);
    if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
  }
  return icon;
}

QString ownNameOf(QStyle::StandardPixmap which) {
  switch (which) {
    case QStyle::SP_MessageBoxWarning:
      return QStringLiteral("dialog-warning");
    case QStyle::SP_MessageBoxCritical:
      return QStringLiteral("dialog-error");
    case QStyle::SP_MessageBoxQuestion:
      return QStringLiteral("dialog-question");
    case QStyle::SP_MessageBoxInformation:
      return QStringLiteral("dialog-information");
    default:
      return {};
  }
}

}  // namespace

bool iconsFromTheDesktop() {
#ifdef Q_OS_WIN
  return true;
#else
  const QString theme = QIcon::themeName();
  return !theme.isEmpty() && theme != QStringLiteral("hicolor");
#endif
}

QIcon programIcon(std::string_view name) {
  const QString key = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  QHash<QString, QIcon>& icons = iconTable<QString>();
  if (const auto found = icons.constFind(key); found != icons.constEnd()) return *found;
  QIcon icon;
  if (iconsFromTheDesktop()) icon = QIcon::fromTheme(key);
  if (icon.isNull()) icon = ownIcon(key);
  return *icons.insert(key, icon);
}

QIcon programStandardIcon(QStyle::StandardPixmap which) {
  QHash<int, QIcon>& icons = iconTable<int>();
  if (const auto found = icons.constFind(which); found != icons.constEnd()) return *found;
  const QString own = ownNameOf(which);
  QIcon icon;
  if (own.isEmpty() || iconsFromTheDesktop()) icon = QApplication::style()->standardIcon(which);
  if (icon.isNull() && !own.isEmpty()) icon = ownIcon(own);
  return *icons.insert(which, icon);
}
