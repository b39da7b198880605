// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all: the new file in place with the right permissions, and every
// refusal leaving the target as it was, no temporary file behind and the reason in Portuguese.
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/small_disk.h"

namespace {

// Runs writeFileWhole on real folders, links and small disks. Each save gets a target and a writer
// callback that fills the device handed to it; afterwards the tests compare the reason, the
// target's bytes and the names left in the folder. Old and new contents differ, so a kept, a
// replaced and a half-written file can be told apart. Permission rows give up root just for the
// save, and the disk tests are skipped where no small disk can be set up. The last test asks
// fileErrorReason for its texts directly.
const QByteArray kOldContents = "the old file, which must survive\n";
// 100004 bytes with an ending of their own, so that a file cut short anywhere, even just before
// its last line, compares unequal.
const QByteArray kNewContents = QByteArray(100000, 'n') + "end\n";

// The writer most saves use. A device may take fewer bytes than offered or answer -1; both differ
// from 100004 and become an Error.
Result<void> writeNewContents(QIODevice& device) {
  if (device.write(kNewContents) != kNewContents.size()) return Error("short write");
  return {};
}

// The reason of a write that failed, to compare with the expected one.
QString reasonOf(const Result<void>& written) {
  // A marker no row expects, so an unexpected success shows up as a readable mismatch.
  if (written.hasValue()) return QStringLiteral("(written)");
  return QString::fromStdString(written.error().message());
}

mode_t modeOf(const QString& path) {
  struct stat facts {};
  // Follows links, so a link's path gives the mode of the file it names. A missing file gives 0,
  // which no test here expects.
  if (::stat(QFile::encodeName(path).constData(), &facts) != 0) return 0;
  // Drops the file type bits: a regular file's 0100640 becomes 0640.
  return facts.st_mode & 07777;
}

mode_t currentUmask() {
  // The system has no call that just reads the mask: setting one returns the old one, which goes
  // back at once because it holds for the whole process.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Takes away root's power to write anywhere for as long as it lives, so that the permission
// rows mean the same as for an ordinary user.
class WithoutRootsPrivileges {
 public:
  // Does nothing for an ordinary user. For root it changes the effective ids alone; the real user
  // id stays root's, which is what lets the destructor come back.
  WithoutRootsPrivileges() {
    if (::geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, the process may not switch to a group
    // that is not its own. If the group fails, the user is left alone.
    dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  // Undoes the changes in reverse order, the user first, so that the group is set back with root's
  // power again.
  ~WithoutRootsPrivileges() {
    if (!dropped_) return;
    (void)::seteuid(0);
    (void)::setegid(0);
  }
  // A copy would bring root back when it died, while the first object still counts on being
  // without it.
  WithoutRootsPrivileges(const WithoutRootsPrivileges&) = delete;
  WithoutRootsPrivileges& operator=(const WithoutRootsPrivileges&) = delete;

 private:
  bool dropped_ = false;
};

TEST(WriteFileWhole, PutsTheNewFileInPlaceWithTheUsualOrTheOldPermissions) {
  QTemporaryDir dir;
  const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
  EXPECT_TRUE(writeFileWhole(fresh, writeNewContents).hasValue());
  EXPECT_EQ(readAll(fresh), kNewContents);
  // With a umask of 022, for example, 0666 & ~022 gives 0644. A temporary file's private mode,
  // such as 0600, would fail here.
  EXPECT_EQ(modeOf(fresh), 0666 & ~currentUmask()) << "a new file as any program creates one";

  const QString existing = dir.filePath(QStringLiteral("existing.pdf"));
  writeFile(existing, kOldContents);
  ASSERT_TRUE(
      QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  EXPECT_TRUE(writeFileWhole(existing, writeNewContents).hasValue());
  EXPECT_EQ(readAll(existing), kNewContents);
  // Under a umask of 022 a new file would get 0644, so 0640 shows that the mode came from the old
  // file.
  EXPECT_EQ(modeOf(existing), 0640u) << "a replaced file keeps who may read it";

  // A link to the file: the file it names gets the new contents, the link stays a link.
  const QString link = dir.filePath(QStringLiteral("link.pdf"));
  ASSERT_TRUE(QFile::link(existing, link));
  const QByteArray third = "third\n";
  EXPECT_TRUE(writeFileWhole(link, [&](QIODevice& device) -> Result<void> {
                device.write(third);
                return {};
              }).hasValue());
  // Renaming a temporary file onto the link's own path would have put a plain file here and left
  // existing.pdf with its former contents.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readAll(existing), third);
  EXPECT_EQ(folderEntries(dir.path()), (QStringList{"existing.pdf", "fresh.pdf", "link.pdf"}))
      << "no temporary file left";
}

struct RefusalCase {
  const char* note;
  // Prepares the folder and returns the target; `old` says whether a file stands there.
  std::function<QString(const QString& folder)> prepare;
  // When true, the loop writes kOldContents to etiquetas.pdf before prepare runs, so that prepare
  // can change that file's permissions, and reads it again after the refusal.
  bool old;
  // Root passes permission checks that stop other users, so without this the "permissão negada"
  // rows would succeed when the tests run as root.
  bool withoutRoot;
  std::function<Result<void>(QIODevice&)> write;
  QString reason;
};

TEST(WriteFileWhole, EveryRefusalLeavesTheTargetAsItWasAndSaysWhy) {
  // Makes a prepare step that creates nothing and just joins the name to the folder. The inner
  // lambda keeps the bare pointer, which suits string literals, as they live for the whole run.
  const auto inFolder = [](const char* name) {
    return [name](const QString& folder) { return QDir(folder).filePath(QString::fromUtf8(name)); };
  };
  const std::vector<RefusalCase> cases = {
      {"a folder that does not exist", inFolder("missing/etiquetas.pdf"), false, false,
       writeNewContents, "a pasta não existe"},
      {"a path through a file, as if it were a folder",
       [](const QString& folder) {
         // The system tells a file in the middle of a path (ENOTDIR) from a missing folder
         // (ENOENT); the row wants the same words for both.
         writeFile(QDir(folder).filePath(QStringLiteral("plain")), "x");
         return QDir(folder).filePath(QStringLiteral("plain/etiquetas.pdf"));
       },
       false, false, writeNewContents, "a pasta não existe"},
      {"the name of a folder",
       [](const QString& folder) {
         // `old` is false here because the target is a folder without bytes to compare; the folder
         // listing shows that it is still there.
         QDir(folder).mkdir(QStringLiteral("etiquetas.pdf"));
         return QDir(folder).filePath(QStringLiteral("etiquetas.pdf"));
       },
       false, false, writeNewContents, "já existe uma pasta com esse nome"},
      {"the writer cannot make the contents: its reason, the old file kept",
       inFolder("etiquetas.pdf"), true, false,
       [](QIODevice& device) -> Result<void> {
         // Some bytes reach the device before the writer gives up, so the old file survives only
         // if the device is not the target itself.
         device.write("half a page");
         return Error("não foi possível gerar o PDF");
       },
       "não foi possível gerar o PDF"},
      {"a folder the user may not write in",
       [](const QString& folder) {
         // Mode 0555: the folder can be entered and listed, but no entry can be created in it, not
         // even a temporary file.
         QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
         return QDir(folder).filePath(QStringLiteral("etiquetas.pdf"));
       },
       false, true, writeNewContents, "permissão negada"},
      {"a file marked read-only in a folder open to all is not replaced",
       [](const QString& folder) {
         // Renaming over a file needs write permission on its folder, not on the file. With the
         // file at 0444 and the folder at 0777, a bare rename would succeed, so the save has to
         // heed the file's own mode.
         QFile::setPermissions(QDir(folder).filePath(QStringLiteral("etiquetas.pdf")),
                               QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
         return QDir(folder).filePath(QStringLiteral("etiquetas.pdf"));
       },
       true, true, writeNewContents, "permissão negada"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.note);
    QTemporaryDir dir;
    // A folder of its own below the temporary one, so that a row can change its permissions while
    // the way to it stays open.
    const QString folder = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Open to all on the way in, so that only the row's own folder can refuse.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    if (row.old) writeFile(QDir(folder).filePath(QStringLiteral("etiquetas.pdf")), kOldContents);
    const QString target = row.prepare(folder);
    // Listed after prepare, so that what the row itself put there, such as "plain", does not count
    // as left over.
    const QStringList before = folderEntries(folder);
    QString reason;
    {
      // Filled just for the rows that ask for it. The inner block ends its life right after the
      // save, so the checks and the clean-up below run with the first privileges again.
      std::optional<WithoutRootsPrivileges> ordinaryUser;
      if (row.withoutRoot) ordinaryUser.emplace();
      reason = reasonOf(writeFileWhole(target, row.write));
    }
    EXPECT_EQ(reason, row.reason);
    EXPECT_EQ(folderEntries(folder), before) << "nothing new in the folder, no temporary file";
    if (row.old) {
      EXPECT_EQ(readAll(target), kOldContents);
    }
    // Gives the owner write permission back; without it an ordinary user's QTemporaryDir could not
    // delete what lies in a 0555 folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST(WriteFileWhole, AReadOnlyFileSystemKeepsTheOldFile) {
  SmallDisk disk(64);
  if (!disk.ready()) GTEST_SKIP() << disk.problem().toStdString();
  const QString target = disk.filePath(QStringLiteral("etiquetas.pdf"));
  writeFile(target, kOldContents);
  // The old file has to be written before this step, as the disk takes nothing afterwards.
  if (!disk.makeReadOnly()) GTEST_SKIP() << "the small disk cannot be mounted read-only";
  EXPECT_EQ(reasonOf(writeFileWhole(target, writeNewContents)),
            QStringLiteral("sistema de arquivos somente para leitura"));
  EXPECT_EQ(readAll(target), kOldContents);
  EXPECT_EQ(disk.files(), QStringList{"etiquetas.pdf"});
}

TEST(WriteFileWhole, ADiskThatFillsUpMidwayKeepsTheOldFile) {
  SmallDisk disk(64);
  if (!disk.ready()) GTEST_SKIP() << disk.problem().toStdString();
  const QString target = disk.filePath(QStringLiteral("etiquetas.pdf"));
  writeFile(target, kOldContents);
  // Room for part of the new contents: the disk cuts a write short, then refuses the rest.
  ASSERT_TRUE(disk.leaveFree(6 * disk.blockBytes()));
  // Offers 10000 + 100 × 300 = 40000 bytes; with blocks of 4096, for example, the six free ones
  // hold 24576. It ignores what each write answers and reports success, so the save must notice
  // the device's failure by itself.
  const auto fillTheDisk = [](QIODevice& device) -> Result<void> {
    // One large write, then small ones, as Qt's PDF writer does.
    device.write(QByteArray(10000, 'a'));
    for (int k = 0; k < 100; ++k) device.write(QByteArray(300, 'b'));
    return {};
  };
  EXPECT_EQ(reasonOf(writeFileWhole(target, fillTheDisk)), QStringLiteral("sem espaço no disco"));
  EXPECT_EQ(readAll(target), kOldContents);
  EXPECT_EQ(disk.files(), QStringList{"etiquetas.pdf"});
}

}  // namespace

namespace {

TEST(WriteFileWhole, AChainOfLinksWritesTheFileAtItsEndAndLeavesEveryLinkAsItWas) {
  QTemporaryDir dir;
  const QString real = dir.filePath(QStringLiteral("real.pdf"));
  writeFile(real, kOldContents);
  // Relative links, as `ln -s` makes them: etiquetas.pdf → mid.pdf → real.pdf.
  ASSERT_EQ(::symlink("real.pdf", QFile::encodeName(dir.filePath("mid.pdf")).constData()), 0);
  // A relative link counts from the folder it lies in, not from the working folder, so a save that
  // used the link's bare text as a path would miss the file.
  ASSERT_EQ(::symlink("mid.pdf", QFile::encodeName(dir.filePath("etiquetas.pdf")).constData()), 0);
  EXPECT_TRUE(
      writeFileWhole(dir.filePath(QStringLiteral("etiquetas.pdf")), writeNewContents).hasValue());
  EXPECT_EQ(readAll(real), kNewContents);
  // The file at the end must stay a plain file; the loop below checks the two links.
  EXPECT_FALSE(QFileInfo(real).isSymLink());
  for (const auto& [link, points] :
       {std::pair{"etiquetas.pdf", "mid.pdf"}, std::pair{"mid.pdf", "real.pdf"}}) {
    SCOPED_TRACE(link);
    char buffer[64] = {};
    // readlink adds no closing zero, so the string is built from the length it returns. A path
    // that is no longer a link gives -1, which becomes an empty string and fails the comparison.
    const ssize_t length =
        ::readlink(QFile::encodeName(dir.filePath(link)).constData(), buffer, sizeof(buffer) - 1);
    EXPECT_EQ(std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0), points)
        << "the link is still a link, to the same name";
  }
  EXPECT_EQ(folderEntries(dir.path()), (QStringList{"etiquetas.pdf", "mid.pdf", "real.pdf"}))
      << "no temporary file left";

  // A chain that ends nowhere yet: the file at its end is created.
  ASSERT_TRUE(QFile::remove(real));
  EXPECT_TRUE(
      writeFileWhole(dir.filePath(QStringLiteral("etiquetas.pdf")), writeNewContents).hasValue());
  // Both links pointed at nothing before this save, so the new contents can be here only if the
  // chain was followed by name, without needing a file at its end.
  EXPECT_EQ(readAll(real), kNewContents);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("mid.pdf"))).isSymLink());

  // A loop of links is refused and changes nothing.
  ASSERT_EQ(::symlink("loop-b.pdf", QFile::encodeName(dir.filePath("loop-a.pdf")).constData()), 0);
  ASSERT_EQ(::symlink("loop-a.pdf", QFile::encodeName(dir.filePath("loop-b.pdf")).constData()), 0);
  // Each of the two links names the other, so following them never reaches a file. The reason has
  // to speak of too many links, not of a missing file or folder.
  EXPECT_EQ(reasonOf(writeFileWhole(dir.filePath(QStringLiteral("loop-a.pdf")), writeNewContents)),
            QStringLiteral("atalhos (links simbólicos) demais em sequência"));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("loop-a.pdf"))).isSymLink());
}

TEST(WriteFileWhole, ATemporaryFileLeftByAKilledProgramGoesWithTheNextSaveOfTheSameFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("etiquetas.pdf"));
  writeFile(target, kOldContents);
  // A process number that no process has: the largest the system could give, plus one.
  const QString deadProcess = QStringLiteral("4194305");
  // A stray may go when its name holds both this target and a process that no longer runs:
  // ".etiquetas.pdf.4194305-1a2b3c.tmp" meets both, and each other row breaks one condition or the
  // pattern itself.
  struct Stray {
    QString name;
    bool removed;
    const char* note;
  };
  const std::vector<Stray> strays = {
      {".etiquetas.pdf." + deadProcess + "-1a2b3c.tmp", true, "its program is gone"},
      {".etiquetas.pdf." + QString::number(::getpid()) + "-4d5e.tmp", false,
       "a save of a running program (this one) may still be writing it"},
      {".outro.pdf." + deadProcess + "-77.tmp", false, "another file's temporary"},
      {".etiquetas.pdf.notes.tmp", false, "not a name this program gives"},
  };
  // All strays lie there before the single save below, so one call has to tell them apart.
  for (const Stray& stray : strays) writeFile(dir.filePath(stray.name), "half a page");
  EXPECT_TRUE(writeFileWhole(target, writeNewContents).hasValue());
  EXPECT_EQ(readAll(target), kNewContents);
  for (const Stray& stray : strays) {
    SCOPED_TRACE(stray.note);
    // Checks both ways: the first stray must be gone, and the other three must still be there.
    EXPECT_EQ(QFile::exists(dir.filePath(stray.name)), !stray.removed);
  }
}

TEST(FileErrorReason, ReasonsTheSystemGivesInEnglishComeAfterThePortugueseOne) {
  struct ReasonCase {
    int errorNumber;
    QString startsWith;
    const char* note;
  };
  const std::vector<ReasonCase> cases = {
      {EXDEV, "o arquivo não pode ser movido para outro disco (", "a rename across disks"},
      {EBUSY, "o arquivo está em uso (", "a file another program holds"},
      {EMLINK, "erro do sistema ao gravar (", "any other: the program's words first"},
  };
  for (const ReasonCase& row : cases) {
    SCOPED_TRACE(row.note);
    const QString reason = fileErrorReason(row.errorNumber);
    // Only the two ends are compared, the program's words up to the opening bracket and the
    // closing one, because the system's text between them can vary with platform and language.
    EXPECT_TRUE(reason.startsWith(row.startsWith)) << reason.toStdString();
    EXPECT_TRUE(reason.endsWith(QLatin1Char(')'))) << "the system's words follow";
  }
}

}  // namespace
