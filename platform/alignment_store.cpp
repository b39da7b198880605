// The printers' alignment offsets in an INI file through QSettings, which locks the file while
// it merges and writes it through a temporary file.
#include "platform/alignment_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

namespace {

// The file's layout: [impressoras] with "<queue key>\horizontal_mm" and "...\vertical_mm".
const QString kGroup = QStringLiteral("impressoras");
const QString kHorizontal = QStringLiteral("horizontal_mm");
const QString kVertical = QStringLiteral("vertical_mm");

QString queueGroup(const QString& queueName) {
  return kGroup + QLatin1Char('/') +
         QString::fromStdString(SettingsKeyForQueue(queueName.toStdString()));
}

using Values = QHash<QString, QVariant>;

// Every value of the file, parsed whole from a private copy: nothing when the file is there
// but cannot be read or parsed, no values when it is missing. A copy, because QSettings keeps
// one parse of a file per program and reports a damaged file only to its first reader, and
// after a failed save reports every later use of the file as an access error.
std::optional<Values> readWholeFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Values{};
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  // Not named after the program: the programs' names hold a slash.
  const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/rotulex-alinhamento-XXXXXX"));
  if (!scratch.isValid()) return std::nullopt;
  const QString copyPath = scratch.filePath(QStringLiteral("alinhamento.ini"));
  {
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) {
      return std::nullopt;
    }
  }
  Values values;
  {
    const QSettings settings(copyPath, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
      // A damaged file may hold a line with no key, which is nothing to ask for.
      if (!key.isEmpty()) values.insert(key, settings.value(key));
    }
    if (settings.status() != QSettings::NoError) return std::nullopt;
  }
  return values;
}

std::optional<int> readTenths(const Values& values, const QString& key) {
  const QVariant value = values.value(key);
  // A list ("1, 2") or anything else that is not one text is no value.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return ParseOffsetTenthsMm(value.toString().toStdString());
}

}  // namespace

PrinterAlignmentStore::PrinterAlignmentStore() : path_(DefaultFilePath()) {}

PrinterAlignmentStore::PrinterAlignmentStore(QString filePath) : path_(std::move(filePath)) {}

QString PrinterAlignmentStore::DefaultFilePath() {
  // Named here rather than after the running program, so that both programs share it.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rotulex"),
                   QStringLiteral("alinhamento"))
      .fileName();
}

PrintOffset PrinterAlignmentStore::OffsetFor(const QString& queueName) const {
  if (queueName.isEmpty()) return {};
  if (const auto unsaved = unsaved_.constFind(queueName); unsaved != unsaved_.constEnd()) {
    return *unsaved;
  }
  const std::optional<Values> values = readWholeFile(path_);
  if (!values.has_value()) return {};
  const QString group = queueGroup(queueName);
  const std::optional<int> x = readTenths(*values, group + QLatin1Char('/') + kHorizontal);
  const std::optional<int> y = readTenths(*values, group + QLatin1Char('/') + kVertical);
  // Half an entry is a damaged one: the printer starts from 0, 0 rather than a guess.
  if (!x.has_value() || !y.has_value()) return {};
  return {*x, *y};
}

PrinterAlignmentStore::SaveOutcome PrinterAlignmentStore::Save(const QString& queueName,
                                                               PrintOffset offset) {
  if (queueName.isEmpty()) return SaveOutcome::WriteFailed;
  // Whatever happens below, this run prints with the chosen offset.
  unsaved_.insert(queueName, offset);
  // QSettings would replace a file it cannot parse by only what it understood of it.
  if (!readWholeFile(path_).has_value()) return SaveOutcome::FileUnreadable;
  SaveOutcome outcome = SaveOutcome::Saved;
  {
    QSettings settings(path_, QSettings::IniFormat);
    const QString group = queueGroup(queueName);
    if (offset.IsZero()) {
      settings.remove(group);
    } else {
      settings.setValue(group + QLatin1Char('/') + kHorizontal,
                        QString::fromStdString(OffsetTextForFile(offset.xTenthsMm)));
      settings.setValue(group + QLatin1Char('/') + kVertical,
                        QString::fromStdString(OffsetTextForFile(offset.yTenthsMm)));
    }
    // Under the file's lock, sync reads what another program wrote meanwhile, merges this
    // change into it and writes the whole file through a temporary one.
    settings.sync();
    if (settings.status() != QSettings::NoError) outcome = SaveOutcome::WriteFailed;
  }
  if (outcome == SaveOutcome::Saved) unsaved_.remove(queueName);
  return outcome;
}
