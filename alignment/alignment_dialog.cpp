// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment dialog, the queue a printer prints to, and keeping the clerk's choice.
#include "alignment/alignment_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "alignment/alignment_store.h"
#include "page_renderer/units.h"
#include "platform/message_box.h"

namespace {

// Takes tenths of a millimetre and shows millimetres: -15 appears as "-1,5 mm". The box belongs to
// `parent`, so nobody deletes it by hand.
QDoubleSpinBox* offsetBox(const char* objectName, int tenthsMm, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(objectName));
  // Decimal comma whatever the desktop's language.
  box->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  box->setDecimals(1);
  // The range has to come before the value: a new box spans 0 to 99.99, so a negative offset set
  // first would be clamped to 0.
  box->setRange(-tenthsMmToMm(kPrintOffsetLimitTenthsMm), tenthsMmToMm(kPrintOffsetLimitTenthsMm));
  box->setSingleStep(0.1);
  box->setSuffix(QStringLiteral(" mm"));
  box->setValue(tenthsMmToMm(tenthsMm));
  return box;
}

// Rounds instead of truncating because most tenths have no exact binary form: a product just under
// 15 would otherwise lose a tenth and give 14.
int tenths(const QDoubleSpinBox& box) { return static_cast<int>(std::lround(box.value() * 10)); }

// Sign, decimal comma and unit for the status texts below: 15 gives "+1,5 mm", 0 gives "0,0 mm".
QString clerkMm(int tenthsMm) {
  return QString::fromStdString(offsetTextForClerk(tenthsMm)) + QStringLiteral(" mm");
}

// Keeps the offset the clerk accepted for the queue, with a message when the file cannot take it.
void keepAcceptedOffset(PrinterAlignmentStore& store, const QString& queue, PrintOffset offset,
                        MessageBoxes& boxes);

}  // namespace

// The two boxes hold the only copy of the offset being edited; the buttons' handlers work through
// them, and nothing here touches the store.
AlignmentDialog::AlignmentDialog(const QString& queueName, PrintOffset current,
                                 TestPagePrint printTestPage, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("AlignmentDialog"));
  setWindowTitle(QStringLiteral("Ajustar alinhamento"));

  auto* queue = new QLabel(QStringLiteral("Impressora: «%1»").arg(queueName), this);
  queue->setObjectName(QStringLiteral("queueName"));
  // A queue name may hold characters such as '<', which QLabel's automatic format could take for
  // markup.
  queue->setTextFormat(Qt::PlainText);
  horizontal_ = offsetBox("horizontalOffset", current.xTenthsMm, this);
  vertical_ = offsetBox("verticalOffset", current.yTenthsMm, this);
  auto* hint = new QLabel(
      QStringLiteral("Valores positivos movem a impressão para a direita e para baixo."), this);

  auto* testPage = new QPushButton(QStringLiteral("Imprimir folha de teste"), this);
  testPage->setObjectName(QStringLiteral("testPageButton"));
  // Tested before the function is moved into the click handler below. A disabled button sends no
  // click, so an empty function, which would throw when called, is not reached.
  testPage->setEnabled(static_cast<bool>(printTestPage));
  // Push buttons in a QDialog are auto-default, so Enter could otherwise print a page here, or
  // clear the offsets with the next button, instead of accepting.
  testPage->setAutoDefault(false);
  auto* restore = new QPushButton(QStringLiteral("Restaurar"), this);
  restore->setObjectName(QStringLiteral("restoreButton"));
  restore->setAutoDefault(false);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  // Named here: without Qt's translations the buttons would speak English.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));

  // Changes only what the boxes show. The stored entry stays until OK, when saving 0, 0 removes
  // it; Cancelar still leaves it as it was.
  connect(restore, &QPushButton::clicked, this, [this] {
    horizontal_->setValue(0);
    vertical_->setValue(0);
  });
  // `messageBoxes_` is looked up at the click, so boxes handed over after construction are used.
  // The dialog stays open whether or not the page printed, ready for another try.
  connect(testPage, &QPushButton::clicked, this, [this, print = std::move(printTestPage)] {
    // The boxes' values count even while one is still being typed in.
    horizontal_->interpretText();
    vertical_->interpretText();
    if (!print(offset()).hasValue()) {
      messageBoxes_->showMessage(QStringLiteral("Não foi possível imprimir a folha de teste."));
    }
  });
  // Pending text is taken in before accept(), because the accepted signal goes out from within it
  // and adjustPrinterAlignment's handler reads offset() at that moment.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    horizontal_->interpretText();
    vertical_->interpretText();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The form and the row of actions start without a parent; adding them to the dialog's own layout
  // below hands over their ownership.
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Horizontal:"), horizontal_);
  form->addRow(QStringLiteral("Vertical:"), vertical_);
  auto* actions = new QHBoxLayout;
  actions->addWidget(testPage);
  actions->addWidget(restore);
  actions->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(queue);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addLayout(actions);
  layout->addWidget(buttons);
}

// Does not interpret pending text itself, so the handlers above do that first. Boxes at 1,5 and
// -2,0 give {15, -20}.
PrintOffset AlignmentDialog::offset() const { return {tenths(*horizontal_), tenths(*vertical_)}; }

void adjustPrinterAlignment(PrinterAlignmentStore& store, const QString& queue,
                            TestPagePrint printTestPage, MessageBoxes& boxes, QWidget* parent) {
  // The store keeps nothing under an empty name, not even for this run, so an offset chosen here
  // would be lost.
  if (queue.isEmpty()) {
    boxes.showMessage(
        QStringLiteral("Nenhuma impressora escolhida: não há alinhamento a ajustar."));
    return;
  }
  // This run's unsaved choice comes before the file, so after a failed save the dialog reopens
  // with the clerk's last choice and no complaint about the file.
  const Result<PrintOffset, PrinterAlignmentStore::ReadProblem> current = store.readOffset(queue);
  // The test page can still be printed and the offset chosen for this run.
  if (!current) boxes.showMessage(alignmentFileProblemText(store, current.error().kind()));
  auto* dialog = new AlignmentDialog(queue, current ? *current : PrintOffset{},
                                     std::move(printTestPage), parent);
  // Without this, each opening would leave a hidden dialog behind for as long as the parent lives.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setMessageBoxes(boxes);
  // Runs after this function has returned, so the queue name is copied while the store and the
  // boxes are held by reference. With the dialog as context, the connection ends with it.
  // Cancelling saves nothing.
  QObject::connect(dialog, &QDialog::accepted, dialog, [&store, &boxes, queue, dialog] {
    keepAcceptedOffset(store, queue, dialog->offset(), boxes);
  });
  dialog->open();
}

namespace {

// Silent on success. The queue is not empty here, so save() notes the offset in memory before it
// touches the disk; that is what makes the promise closing each message, that the choice holds
// until the program ends, true.
void keepAcceptedOffset(PrinterAlignmentStore& store, const QString& queue, PrintOffset offset,
                        MessageBoxes& boxes) {
  const QString file = QDir::toNativeSeparators(store.filePath());
  // May block while another program holds the lock: about 0.8 s for a single holder, about 5 s
  // while holders keep changing.
  const PrinterAlignmentStore::SaveResult saved = store.save(queue, offset);
  if (saved) return;
  // The error's text: why the write failed, or who holds the lock; empty when not known.
  const QString detail = QString::fromStdString(saved.error().message());
  // No default case, so a compiler that checks enum switches can point out a new SaveProblem that
  // has no message. Only WriteFailed and LockBusy use the detail; save() gives no text with the
  // others.
  switch (saved.error().kind()) {
    case PrinterAlignmentStore::SaveProblem::FileUnreadable:
      boxes.showMessage(QStringLiteral("O arquivo de alinhamento\n%1\nnão pôde ser lido e não foi "
                                       "alterado. O alinhamento escolhido vale até o programa ser "
                                       "fechado.")
                            .arg(file));
      break;
    case PrinterAlignmentStore::SaveProblem::FileTooLarge:
      boxes.showMessage(
          QStringLiteral("O arquivo de alinhamento\n%1\nnão foi alterado: é grande demais "
                         "para ser um arquivo de alinhamento. Apague-o (ou mude o nome "
                         "dele) e ajuste o alinhamento de novo. O alinhamento escolhido "
                         "vale até o programa ser fechado.")
              .arg(file));
      break;
    case PrinterAlignmentStore::SaveProblem::WriteFailed: {
      // Path and reason go into one arg() call, which fills both places in a single pass: a "%2"
      // inside the path is not replaced by the reason.
      boxes.showMessage(
          (detail.isEmpty()
               ? QStringLiteral("Não foi possível gravar o alinhamento em\n%1\n").arg(file)
               : QStringLiteral("Não foi possível gravar o alinhamento em\n%1\nMotivo: %2\n")
                     .arg(file, detail)) +
          QStringLiteral("O alinhamento escolhido vale até o programa ser fechado."));
      break;
    }
    case PrinterAlignmentStore::SaveProblem::LockBusy: {
      // Names the lock file, not the settings file, since that is the one the clerk may have to
      // delete. A known holder follows in brackets, as in "uso (outro programa, processo 1234 em
      // caixa-2)"; an unknown one leaves no gap.
      boxes.showMessage(
          QStringLiteral("Não foi possível gravar o alinhamento: o arquivo de trava\n%1\nestá em "
                         "uso%2. Feche o outro programa Rotulex aberto e ajuste o alinhamento de "
                         "novo; se nenhum outro estiver aberto, apague esse arquivo. O alinhamento "
                         "escolhido vale até o programa ser fechado.")
              .arg(QDir::toNativeSeparators(store.lockFilePath()),
                   detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)));
      break;
    }
    case PrinterAlignmentStore::SaveProblem::LockUnusable:
      boxes.showMessage(
          QStringLiteral("Não foi possível gravar o alinhamento: no lugar do arquivo de "
                         "trava\n%1\nhá uma pasta. Apague-a (ou mude o nome dela) e "
                         "ajuste o alinhamento de novo. O alinhamento escolhido vale até o "
                         "programa ser fechado.")
              .arg(QDir::toNativeSeparators(store.lockFilePath())));
      break;
  }
}

}  // namespace

QString alignmentFileProblemText(const PrinterAlignmentStore& store,
                                 PrinterAlignmentStore::ReadProblem problem) {
  const QString file = QDir::toNativeSeparators(store.filePath());
  // The size is worked out from the limit the reader applies, 64 * 1024 / 1024 = 64, so the text
  // follows when that changes.
  const QString what =
      problem == PrinterAlignmentStore::ReadProblem::TooLarge
          ? QStringLiteral(
                "tem mais de %1 KB, muito mais do que os alinhamentos das impressoras "
                "de um escritório ocupam: está danificado ou não é do Rotulex, e não "
                "foi lido.")
                .arg(kLargestAlignmentFileBytes / 1024)
          : QStringLiteral("não pôde ser lido: está danificado ou sem permissão de leitura.");
  return QStringLiteral(
             "O arquivo de alinhamento\n%1\n%2\nAs impressoras imprimem sem ajuste "
             "(0,0 mm). Apague o arquivo (ou mude o nome dele) e ajuste de novo o "
             "alinhamento de cada impressora em \"Ajustar alinhamento…\".")
      .arg(file, what);
}

// Such a print went out at 0, 0, for which alignmentStatusText returns nothing; this text keeps it
// from looking like a printer without an offset.
QString alignmentFileProblemStatus() {
  return QStringLiteral("Impressa sem ajuste: o arquivo de alinhamento não pôde ser lido.");
}

// Both axes are named as soon as one is moved: {0, 5} gives "0,0 mm na horizontal e +0,5 mm na
// vertical".
QString alignmentStatusText(PrintOffset offset) {
  if (offset.isZero()) return {};
  return QStringLiteral("Impressa com alinhamento de %1 na horizontal e %2 na vertical.")
      .arg(clerkMm(offset.xTenthsMm), clerkMm(offset.yTenthsMm));
}

// Same zero rule and number format as alignmentStatusText; a change to one wording usually belongs
// in both.
QString alignmentSentText(PrintOffset offset) {
  if (offset.isZero()) return {};
  return QStringLiteral("com alinhamento de %1 na horizontal e %2 na vertical")
      .arg(clerkMm(offset.xTenthsMm), clerkMm(offset.yTenthsMm));
}

// A fragment like alignmentSentText's: lower case and no full stop, because it ends a sentence
// begun elsewhere.
QString alignmentFileProblemSentText() {
  return QStringLiteral("sem ajuste: o arquivo de alinhamento não pôde ser lido");
}
