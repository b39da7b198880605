// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all: a temporary file beside the target, every write, the flush
// to the disk and the close checked, then renamed over the target.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

// The few system calls that differ on Windows: file names as wide strings, no descriptor flags
// or folder flush, and a rename that replaces the target only when asked to.
#ifdef _WIN32
using NativeName = std::wstring;
using FileStatus = struct _stat64;
NativeName nativeName(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }
int statFile(const NativeName& name, FileStatus& status) {
  return ::_wstat64(name.c_str(), &status);
}
bool writable(const NativeName& name) { return ::_waccess(name.c_str(), 2) == 0; }
int openExclusive(const NativeName& name, int) {
  return ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}
int keepMode(int, const FileStatus&) { return 0; }
int syncFile(int descriptor) { return ::_commit(descriptor); }
int replaceFile(const NativeName& from, const NativeName& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  switch (::GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    default:
      errno = EIO;
  }
  return -1;
}
void removeFile(const NativeName& name) { ::_wunlink(name.c_str()); }
void syncFolder(const QString&) {}
#else
using NativeName = QByteArray;
using FileStatus = struct stat;
NativeName nativeName(const QString& path) { return QFile::encodeName(path); }
int statFile(const NativeName& name, FileStatus& status) {
  return ::stat(name.constData(), &status);
}
bool writable(const NativeName& name) {
  return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}
int openExclusive(const NativeName& name, mode_t mode) {
  return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}
int keepMode(int descriptor, const FileStatus& existing) {
  return ::fchmod(descriptor, existing.st_mode & 07777);
}
int syncFile(int descriptor) { return ::fsync(descriptor); }
int replaceFile(const NativeName& from, const NativeName& to) {
  return ::rename(from.constData(), to.constData());
}
void removeFile(const NativeName& name) { ::unlink(name.constData()); }
void syncFolder(const QString& folder) {
  const int descriptor =
      ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // The new file is complete either way; this only hurries its name to the disk.
  (void)::fsync(descriptor);
  ::close(descriptor);
}
#endif

// A write-only device on a file descriptor that writes every byte or keeps the reason it could
// not. QFile answers a write the disk cut short with a short count and no error, and Qt's PDF
// writer never looks at the count; a buffered QSaveFile even renames after its last flush
// failed. Here the first failure sticks, and every later write fails too.
class DescriptorDevice : public QIODevice {
 public:
  explicit DescriptorDevice(int descriptor) : descriptor_(descriptor) {}
  bool isSequential() const override { return true; }
  // errno of the first failed write, or 0.
  int errorNumber() const { return errorNumber_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (errorNumber_ != 0) return -1;
    qint64 written = 0;
    while (written < length) {
#ifdef _WIN32
      const int count =
          ::_write(descriptor_, data + written,
                   static_cast<unsigned>(std::min<qint64>(length - written, 1 << 30)));
#else
      const ssize_t count =
          ::write(descriptor_, data + written, static_cast<size_t>(length - written));
#endif
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        errorNumber_ = count < 0 ? errno : ENOSPC;
        setErrorString(fileErrorReason(errorNumber_));
        return -1;
      }
      written += count;
    }
    return written;
  }

 private:
  int descriptor_;
  int errorNumber_ = 0;
};

// The temporary files of a target are named ".<start of its name>.<process>-<random>.tmp".
QString temporaryStem(const QFileInfo& target) {
  // Part of the target's name tells a stray file's origin; kept short so the name stays legal.
  return QStringLiteral(".%1.").arg(target.fileName().left(32));
}

// True when no process of that number runs any more (one that does may be saving the same file).
bool processGone(qint64 process) {
#ifdef _WIN32
  // An open file cannot be removed there, so a save in progress keeps its temporary file.
  (void)process;
  return true;
#else
  return process > 0 && ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
#endif
}

// Removes the temporary files a save of the same target left when its program was killed or
// crashed before it could remove them.
void removeStrayTemporaries(const QFileInfo& target) {
  const QString stem = temporaryStem(target);
  const QDir folder(target.absolutePath());
  const QStringList names =
      folder.entryList({stem + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString middle = name.mid(stem.size(), name.size() - stem.size() - 4);
    bool isNumber = false;
    const qint64 process = middle.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
    if (!isNumber || middle.count(QLatin1Char('-')) != 1 || !processGone(process)) continue;
    removeFile(nativeName(folder.filePath(name)));
  }
}

// A hidden name in the target's folder that no file has yet, opened exclusively.
int openTemporaryBeside(const QFileInfo& target, int mode, NativeName& temporaryName) {
  const QString stem = QStringLiteral("%1/%2%3-")
                           .arg(target.absolutePath(), temporaryStem(target))
                           .arg(QCoreApplication::applicationPid());
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporaryName = nativeName(stem + QString::number(QRandomGenerator::global()->generate(), 16) +
                               QStringLiteral(".tmp"));
    const int descriptor = openExclusive(temporaryName, mode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

Result<void> fileError(int errorNumber) {
  return Error(fileErrorReason(errorNumber).toStdString());
}

}  // namespace

Result<void> writeFileWhole(const QString& path,
                            const std::function<Result<void>(QIODevice&)>& write) {
  // The file at the end of a chain of symbolic links gets the contents; every link stays.
  QFileInfo target(path);
  for (int links = 0; target.isSymLink(); ++links) {
    const QString next = target.symLinkTarget();
    if (next.isEmpty()) break;
    if (links == kMostLinks) return fileError(ELOOP);
    target = QFileInfo(next);
  }
  const NativeName targetName = nativeName(target.absoluteFilePath());

  FileStatus existing{};
  const bool exists = statFile(targetName, existing) == 0;
  if (!exists && errno != ENOENT) return fileError(errno);
  if (exists && S_ISDIR(existing.st_mode)) return fileError(EISDIR);
  // A file marked read-only is not replaced behind its owner's back.
  if (exists && !writable(targetName)) {
    return fileError(errno);
  }

  removeStrayTemporaries(target);
  NativeName temporaryName;
  // A new file gets the usual permissions (the umask applies); a replaced one keeps its own.
  const int descriptor =
      openTemporaryBeside(target, exists ? S_IRUSR | S_IWUSR : 0666, temporaryName);
  if (descriptor < 0) return fileError(errno);

  int error = 0;
  if (exists && keepMode(descriptor, existing) != 0) error = errno;
  Result<void> written;
  if (error == 0) {
    DescriptorDevice device(descriptor);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    written = write(device);
    device.close();
    // The disk's reason says more than the writer's own ("device error" and the like).
    error = device.errorNumber();
  }
  const bool good = error == 0 && written.hasValue();
  // File systems that cannot sync say EINVAL; there is nothing more to wait for on them.
  if (good && syncFile(descriptor) != 0 && errno != EINVAL) error = errno;
  if (::close(descriptor) != 0 && error == 0 && written.hasValue()) error = errno;
  if (error == 0 && written.hasValue() && replaceFile(temporaryName, targetName) != 0) {
    error = errno;
  }
  if (error != 0 || !written.hasValue()) {
    removeFile(temporaryName);
    return error != 0 ? fileError(error) : written;
  }
  syncFolder(target.absolutePath());
  return {};
}

QString fileErrorReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("sem espaço no disco");
    case EACCES:
    case EPERM:
      return QStringLiteral("permissão negada");
    case EROFS:
      return QStringLiteral("sistema de arquivos somente para leitura");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("a pasta não existe");
    case EISDIR:
      return QStringLiteral("já existe uma pasta com esse nome");
    case ENAMETOOLONG:
      return QStringLiteral("nome de arquivo longo demais");
    case EIO:
      return QStringLiteral("erro de gravação no disco");
    case EXDEV:
      return QStringLiteral("o arquivo não pode ser movido para outro disco (%1)")
          .arg(qt_error_string(errorNumber));
    case ELOOP:
      return QStringLiteral("atalhos (links simbólicos) demais em sequência");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("o arquivo está em uso (%1)").arg(qt_error_string(errorNumber));
    default:
      // The system's words are often English: the program's own go first.
      return QStringLiteral("erro do sistema ao gravar (%1)").arg(qt_error_string(errorNumber));
  }
}
