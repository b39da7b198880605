// The report's preview window: toolbar, print and printer setup, "Salvar PDF…", zoom, paging.
#include "platform/preview_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/report_page.h"

namespace {

// Builds a window around a Qt print preview and ties its toolbar actions to the report, which
// paints the same page for the preview and does the printing and the PDF saving. Preview, dialogs
// and printing all share the report's one printer, so the report's page layout is put back on it
// after each print dialog, before the preview is redrawn. Printing and saving report their own
// failures in a message box. Paging buttons follow the preview's signal rather than the clicks.
QAction* addToolAction(QToolBar& toolBar, const char* objectName, const QString& text,
                       const char* iconName, const QList<QKeySequence>& shortcuts = {}) {
  QAction* action = toolBar.addAction(QIcon::fromTheme(QString::fromLatin1(iconName)), text);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcuts(shortcuts);
  action->setShortcutContext(Qt::WindowShortcut);
  if (!shortcuts.isEmpty()) {
    // Only the first shortcut is shown: zooming in answers to two key combinations, but its
    // tooltip names just the one with Plus.
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(text, shortcuts.first().toString(QKeySequence::NativeText)));
  }
  return action;
}

// The sheet is one page, so the dialog offers no other range.
constexpr int kOnlyPage = 1;

}  // namespace

TQRPreview::TQRPreview(TQuickRep& report, QWidget* parent) : QWidget(parent), report_(report) {
  setWindowTitle(QStringLiteral("Visualizar impressão"));
  QPrinter& printer = report_.Printer();
  // The preview widget created below takes its page size from this printer, so the layout has to
  // be on it first.
  report_.ApplyPageLayout(printer);

  auto* toolBar = new QToolBar(this);
  toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* print = addToolAction(*toolBar, "printAction", QStringLiteral("Imprimir…"),
                                 "document-print", {QKeySequence(Qt::CTRL | Qt::Key_P)});
  QAction* setup = addToolAction(*toolBar, "printerSetupAction",
                                 QStringLiteral("Configurar impressora…"), "document-properties");
  QAction* savePdf = addToolAction(*toolBar, "savePdfAction", QStringLiteral("Salvar PDF…"),
                                   "document-save-as", {QKeySequence(Qt::CTRL | Qt::Key_S)});
  // Close stays beside the commands, where a narrow screen does not fold it away.
  QAction* closeWindow = addToolAction(*toolBar, "closeAction", QStringLiteral("Fechar"),
                                       "window-close", {QKeySequence(Qt::Key_Escape)});
  toolBar->addSeparator();
  // Ctrl+= is the same key as Ctrl++ without Shift on most layouts.
  QAction* zoomIn = addToolAction(
      *toolBar, "zoomInAction", QStringLiteral("Ampliar"), "zoom-in",
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  QAction* zoomOut = addToolAction(*toolBar, "zoomOutAction", QStringLiteral("Reduzir"), "zoom-out",
                                   {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  QAction* fitWidth = addToolAction(*toolBar, "fitWidthAction", QStringLiteral("Largura da página"),
                                    "zoom-fit-width");
  QAction* fitPage =
      addToolAction(*toolBar, "fitPageAction", QStringLiteral("Página inteira"), "zoom-fit-best");
  toolBar->addSeparator();
  firstPage_ =
      addToolAction(*toolBar, "firstPageAction", QStringLiteral("Primeira página"), "go-first");
  previousPage_ = addToolAction(*toolBar, "previousPageAction", QStringLiteral("Página anterior"),
                                "go-previous");
  pageLabel_ = new QLabel(toolBar);
  toolBar->addWidget(pageLabel_);
  nextPage_ =
      addToolAction(*toolBar, "nextPageAction", QStringLiteral("Próxima página"), "go-next");
  lastPage_ = addToolAction(*toolBar, "lastPageAction", QStringLiteral("Última página"), "go-last");

  // The widget uses the report's printer without owning it, so the report must outlive this
  // window.
  preview_ = new QPrintPreviewWidget(&printer, this);
  preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // Emitted whenever the preview needs its pages again. The painter is local so that its
  // destructor ends the painting before the widget collects the recorded page.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
    QPainter painter(target);
    report_.RenderPage(painter);
  });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TQRPreview::updatePaging);

  connect(print, &QAction::triggered, this, &TQRPreview::printWithDialog);
  connect(setup, &QAction::triggered, this, &TQRPreview::setUpPrinter);
  connect(savePdf, &QAction::triggered, this,
          [this] { askAndSavePdf(QStringLiteral("Salvar PDF")); });
  connect(zoomIn, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
  connect(zoomOut, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
  connect(fitWidth, &QAction::triggered, preview_, &QPrintPreviewWidget::fitToWidth);
  connect(fitPage, &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);
  connect(firstPage_, &QAction::triggered, preview_, [this] { preview_->setCurrentPage(1); });
  // Pages count from 1. Neither step checks the range, because updatePaging disables the buttons
  // at the first and last page.
  connect(previousPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
  connect(nextPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
  connect(lastPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->pageCount()); });
  connect(closeWindow, &QAction::triggered, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  // The stretch of 1 gives the preview all the height the toolbar leaves.
  layout->addWidget(preview_, 1);
  // Sets the label and buttons once by hand, since previewChanged has not reached this window yet.
  updatePaging();
}

TQRPreview::~TQRPreview() = default;

// Prints at once, with no dialog. On false the user has already seen the message, which is why
// printWithDialog can ignore the result.
bool TQRPreview::PrintPage() {
  if (report_.Print()) return true;
  ShowMessage(QStringLiteral("Não foi possível imprimir a página."));
  return false;
}

// Completes the name before writing: "etiquetas" becomes "etiquetas.pdf", "A.PDF" stays as it is
// and "notas.txt" becomes "notas.txt.pdf".
bool TQRPreview::SavePdf(const QString& path) {
  QString target = path;
  if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    target += QStringLiteral(".pdf");
  }
  // The optional holds a failure, so having a value means the file was not written.
  if (report_.SavePdf(target).has_value()) {
    ShowMessage(QStringLiteral("Não foi possível gravar o arquivo\n%1")
                    .arg(QDir::toNativeSeparators(target)));
    return false;
  }
  return true;
}

// The signal goes out from inside the close handler, so a directly connected slot runs before Qt
// has finished closing the window.
void TQRPreview::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

// The title is a parameter because printWithDialog also comes here when there is no printer, and
// tells the user so in it.
void TQRPreview::askAndSavePdf(const QString& dialogTitle) {
  QFileDialog dialog(this, dialogTitle,
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QStringLiteral("etiquetas.pdf"));
  // Cancelling ends here without a message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SavePdf(dialog.selectedFiles().constFirst());
}

void TQRPreview::printWithDialog() {
  // Qt's printer falls back to a PDF file when no printer exists; say so plainly instead of
  // showing a print dialog that has nothing to print on.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    askAndSavePdf(QStringLiteral("Nenhuma impressora instalada: salvar em PDF"));
    return;
  }
  // The dialog edits the report's own printer, so the choices made in it last beyond this call.
  QPrintDialog dialog(&report_.Printer(), this);
  dialog.setMinMax(kOnlyPage, kOnlyPage);
  if (dialog.exec() == QDialog::Accepted) PrintPage();
  // Done even after a cancel or a failed print: the dialog works on the shared printer and may
  // leave another paper or orientation on it.
  report_.ApplyPageLayout(report_.Printer());
  preview_->updatePreview();
}

void TQRPreview::setUpPrinter() {
  QPrintDialog dialog(&report_.Printer(), this);
  dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
  dialog.setMinMax(kOnlyPage, kOnlyPage);
  // The same dialog as for printing, but accepting it only keeps the choices.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  // The result is not needed: accepting has already stored the choices in the printer, and nothing
  // is printed either way.
  dialog.exec();
  report_.ApplyPageLayout(report_.Printer());
  preview_->updatePreview();
}

// Runs on each previewChanged, so the label also follows page changes made inside the preview. On
// page 1 of 1 all four buttons are off; on page 2 of 3 all are on.
void TQRPreview::updatePaging() {
  const int count = preview_->pageCount();
  const int current = preview_->currentPage();
  pageLabel_->setText(QStringLiteral(" Página %1 de %2 ").arg(current).arg(count));
  firstPage_->setEnabled(current > 1);
  previousPage_->setEnabled(current > 1);
  nextPage_->setEnabled(current < count);
  lastPage_->setEnabled(current < count);
}
