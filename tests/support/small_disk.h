// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small file system of the test's own for full-disk cases, filled to leave a given room: a tmpfs
// mounted in a scratch folder under /tmp where the test may mount (root, as in CI), otherwise a
// scratch folder on the file system the developer names in ROTULEX_SMALL_DISK (a stick or a
// small partition of its own, which the test fills and empties again).
#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

class SmallDisk {
 public:
  static constexpr const char* kFillerName = "filler";

  explicit SmallDisk(int sizeKib) {
    const QByteArray named = qgetenv("ROTULEX_SMALL_DISK");
    if (::geteuid() == 0) {
      scratch_ =
          std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/small-disk-XXXXXX"));
      const QByteArray options = "size=" + QByteArray::number(sizeKib) + "k,mode=0755";
      if (scratch_->isValid() && ::mount("tmpfs", QFile::encodeName(scratch_->path()).constData(),
                                         "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0) {
        mounted_ = true;
        folder_ = scratch_->path();
        return;
      }
      problem_ = QStringLiteral("mounting a tmpfs failed: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else {
      problem_ = QStringLiteral("mounting a small tmpfs needs root (CI runs as root)");
    }
    if (named.isEmpty()) {
      problem_ += QStringLiteral("; ROTULEX_SMALL_DISK names no small file system to fill instead");
      return;
    }
    scratch_ = std::make_unique<QTemporaryDir>(QFile::decodeName(named) +
                                               QStringLiteral("/small-disk-XXXXXX"));
    if (!scratch_->isValid()) {
      problem_ += QStringLiteral("; no scratch folder in ROTULEX_SMALL_DISK");
      return;
    }
    folder_ = scratch_->path();
    problem_.clear();
  }

  ~SmallDisk() {
    if (folder_.isEmpty()) return;
    // Emptied first, so that a disk of the developer's own gets its room back.
    QDir(folder_).removeRecursively();
    if (mounted_) {
      const QByteArray path = QFile::encodeName(scratch_->path());
      if (::umount(path.constData()) != 0) ::umount2(path.constData(), MNT_DETACH);
    }
  }

  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ready() const { return !folder_.isEmpty(); }
  // Why there is no small disk, when there is none.
  QString problem() const { return problem_; }
  QString folder() const { return folder_; }
  QString filePath(const QString& name) const { return QDir(folder_).filePath(name); }

  qint64 freeBytes() const {
    struct statvfs facts {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &facts) != 0) return -1;
    return static_cast<qint64>(facts.f_bavail) * static_cast<qint64>(facts.f_frsize);
  }

  // Grows or shrinks the filler file until exactly `freeBytes` stay free. False when it cannot.
  bool leaveFree(qint64 wantedFreeBytes) {
    QFile filler(filePath(QString::fromLatin1(kFillerName)));
    if (!filler.open(QIODevice::ReadWrite)) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
      const qint64 excess = freeBytes() - wantedFreeBytes;
      if (excess == 0) return true;
      if (excess > 0) {
        // Real bytes: a sparse file would take no room at all.
        filler.seek(filler.size());
        const QByteArray block(static_cast<qsizetype>(std::min<qint64>(excess, 1 << 20)), '\0');
        for (qint64 left = excess; left > 0; left -= block.size()) {
          if (filler.write(block.constData(), std::min<qint64>(left, block.size())) < 0) {
            return false;
          }
        }
        if (!filler.flush()) return false;
      } else if (filler.size() + excess < 0 || !filler.resize(filler.size() + excess)) {
        return false;
      }
    }
    return freeBytes() == wantedFreeBytes;
  }

  // The file system's block: the unit of the room files take.
  qint64 blockBytes() const {
    struct statvfs facts {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &facts) != 0) return -1;
    return static_cast<qint64>(facts.f_frsize);
  }

  // Mounts the tmpfs again read-only, its files kept. False when it is no tmpfs of the test's.
  bool makeReadOnly() {
    return mounted_ && ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

  // The files in the folder other than the filler, by name.
  QStringList files() const {
    QStringList names = QDir(folder_).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QString::fromLatin1(kFillerName));
    return names;
  }

 private:
  std::unique_ptr<QTemporaryDir> scratch_;
  QString folder_;
  QString problem_;
  bool mounted_ = false;
};
