// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's preview window: toolbar, print and printer setup, "Salvar PDF…", zoom, paging
// and the status line.
#include "preview/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "alignment/alignment_dialog.h"
#include "alignment/alignment_store.h"
#include "page_renderer/report_page.h"
#include "page_renderer/units.h"
#include "platform/message_box.h"
#include "platform/program_icons.h"
#include "preview/page_view.h"
#include "preview/save_dialog.h"
#include "printer/print_job_follower.h"
#include "printer/report_printer.h"

namespace {

// The toolbar's icons from the desktop's theme, every one of them named here.
constexpr std::array<std::string_view, 13> kToolIconNames = {
    "document-print",   "document-properties", "transform-move",
    "document-save-as", "window-close",        "zoom-in",
    "zoom-out",         "zoom-fit-width",      "zoom-fit-best",
    "go-first",         "go-previous",         "go-next",
    "go-last",
};

// A tool's icon (programIcon looks each name up once while the program runs).
QIcon themeIcon(std::string_view name) {
  Q_ASSERT(std::find(kToolIconNames.begin(), kToolIconNames.end(), name) != kToolIconNames.end());
  return programIcon(name);
}

QAction* addToolAction(QToolBar& toolBar, const char* objectName, const QString& text,
                       const char* iconName, const QList<QKeySequence>& shortcuts = {}) {
  QAction* action = toolBar.addAction(themeIcon(iconName), text);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcuts(shortcuts);
  action->setShortcutContext(Qt::WindowShortcut);
  if (!shortcuts.isEmpty()) {
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(text, shortcuts.first().toString(QKeySequence::NativeText)));
  }
  return action;
}

// The sheet is one page, so the dialog offers no other range.
constexpr int kOnlyPage = 1;

// Paper left visible above the start position when the preview scrolls to it, and paper that
// must be in view below it (about a row of labels).
constexpr double kScrollAllowanceTenthsMm = 50;
constexpr double kInViewBelowTenthsMm = 350;

QString quoted(const QString& name) { return QStringLiteral("«%1»").arg(name); }

QString printedStatus(const PrintedPage& result) {
  const QString where = result.toFile ? quoted(QDir::toNativeSeparators(result.destination))
                                      : quoted(result.destination);
  if (result.stopped()) {
    return QStringLiteral("Impressão cancelada: %1 de %2 cópias impressas no arquivo %3.")
        .arg(result.pagesDone)
        .arg(result.pagesAsked)
        .arg(where);
  }
  if (result.toFile) {
    if (result.pagesDone > 1) {
      return QStringLiteral("%1 cópias da página impressas no arquivo %2.")
          .arg(result.pagesDone)
          .arg(where);
    }
    return QStringLiteral("Página impressa no arquivo %1.").arg(where);
  }
  if (result.copies > 1) {
    return QStringLiteral("Página enviada para %1 (%2 cópias).").arg(where).arg(result.copies);
  }
  return QStringLiteral("Página enviada para %1.").arg(where);
}

}  // namespace

void PreviewWindow::loadToolIcons() {
  for (const std::string_view name : kToolIconNames) themeIcon(name);
}

PreviewWindow::PreviewWindow(PageRenderer& page, ReportPrinter& reportPrinter,
                             PrinterAlignmentStore& offsets, PdfSaveDialog& saveDialog,
                             QWidget* parent)
    : QWidget(parent),
      page_(page),
      printer_(reportPrinter),
      alignment_(offsets),
      saveDialog_(saveDialog) {
  setWindowTitle(QStringLiteral("Visualizar impressão"));
  QPrinter& printer = printer_.printer();
  printer_.applyPageLayout(printer);

  auto* toolBar = new QToolBar(this);
  toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // On a narrow screen the bar folds its end away behind a button with an arrow and no text.
  if (auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setAccessibleName(QStringLiteral("Mais comandos"));
    more->setToolTip(QStringLiteral("Mais comandos"));
  }
  QAction* print = addToolAction(*toolBar, "printAction", QStringLiteral("Imprimir"),
                                 "document-print", {QKeySequence(Qt::CTRL | Qt::Key_P)});
  QAction* setup = addToolAction(*toolBar, "printerSetupAction",
                                 QStringLiteral("Configurar impressora…"), "document-properties");
  QAction* alignment = addToolAction(*toolBar, "alignmentAction",
                                     QStringLiteral("Ajustar alinhamento…"), "transform-move");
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

  preview_ = new PageView(
      page_.pageLayout().fullRect(QPageLayout::Millimeter).size(),
      [this](QPainter& painter) { paintForScreen(painter); }, this);
  preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
  connect(preview_, &PageView::previewChanged, this, &PreviewWindow::updatePaging);
  // Fitting to the width follows every resize of the view, the window manager's maximizing
  // included: the smoothing and the start position follow it.
  connect(preview_, &PageView::previewChanged, this, &PreviewWindow::applyScroll);
  connect(&preview_->view(), &QGraphicsView::rubberBandChanged, this, &PreviewWindow::forgetScroll);
  connect(preview_->view().verticalScrollBar(), &QScrollBar::actionTriggered, this,
          &PreviewWindow::forgetScroll);
  // Each new extent of the page in the view (a resize, a new fit) keeps the start position.
  connect(preview_->view().verticalScrollBar(), &QScrollBar::rangeChanged, this,
          &PreviewWindow::applyScroll);

  printTimer_ = new QTimer(this);
  printTimer_->setInterval(0);
  connect(printTimer_, &QTimer::timeout, this, &PreviewWindow::printStep);
  connect(print, &QAction::triggered, this, &PreviewWindow::printNow);
  connect(setup, &QAction::triggered, this, &PreviewWindow::setUpPrinter);
  connect(alignment, &QAction::triggered, this,
          [this] { emit alignmentRequested(printer_.queueName()); });
  connect(savePdf, &QAction::triggered, this,
          [this] { askAndSavePdf(QStringLiteral("Salvar PDF")); });
  connect(zoomIn, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
  connect(zoomOut, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
  connect(fitWidth, &QAction::triggered, preview_, &PageView::fitToWidth);
  connect(fitPage, &QAction::triggered, preview_, &PageView::fitInView);
  connect(firstPage_, &QAction::triggered, preview_, [this] { preview_->setCurrentPage(1); });
  connect(previousPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
  connect(nextPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
  connect(lastPage_, &QAction::triggered, preview_,
          [this] { preview_->setCurrentPage(preview_->pageCount()); });
  connect(closeWindow, &QAction::triggered, this, &QWidget::close);
  for (QAction* viewAction :
       {zoomIn, zoomOut, fitWidth, fitPage, firstPage_, previousPage_, nextPage_, lastPage_}) {
    connect(viewAction, &QAction::triggered, this, &PreviewWindow::forgetScroll);
  }

  // A label of its own in the bar: the bar's own messages give way to every status tip.
  auto* statusBar = new QStatusBar(this);
  statusBar->setSizeGripEnabled(false);
  statusLine_ = new QLabel(statusBar);
  statusLine_->setObjectName(QStringLiteral("statusLine"));
  statusLine_->setTextFormat(Qt::PlainText);
  statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusBar->addWidget(statusLine_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  layout->addWidget(preview_, 1);
  layout->addWidget(statusBar);
  updatePaging();
}

PreviewWindow::~PreviewWindow() {
  // The save dialog is kept for the next preview, not deleted with this window's children.
  saveDialog_.release(*this);
  // The view's scroll bar changes as its scene goes, after this window's members.
  QObject::disconnect(preview_->view().verticalScrollBar(), nullptr, this, nullptr);
  QObject::disconnect(preview_, nullptr, this, nullptr);
}

void PreviewWindow::printPage() {
  if (printing_ != nullptr) return;
  const QPrinter& printer = printer_.printer();
  const bool toFile = printer.outputFormat() != QPrinter::NativeFormat;
  auto* progress = new QProgressDialog(this);
  progress_ = progress;
  progress->setWindowTitle(QStringLiteral("Imprimindo"));
  progress->setLabelText(
      toFile ? QStringLiteral("Imprimindo no arquivo %1…")
                   .arg(quoted(QDir::toNativeSeparators(printer.outputFileName())))
             : QStringLiteral("Enviando a página para %1…").arg(quoted(printer.printerName())));
  // Nothing else may change the sheet or start another print meanwhile.
  progress->setWindowModality(Qt::ApplicationModal);
  progress->setAutoClose(false);
  progress->setAutoReset(false);
  progress->setMinimumDuration(0);
  // The bar is moved directly: the dialog's own setValue runs the events of a modal dialog
  // itself, inside the print's step.
  progressBar_ = new QProgressBar(progress);
  progress->setBar(progressBar_);
  // A job handed to a print queue cannot be taken back halfway; a file's pages can stop.
  if (toFile) {
    progress->setCancelButtonText(QStringLiteral("Cancelar"));
  } else {
    progress->setCancelButton(nullptr);
  }
  progress->setRange(0, 0);
  progress->show();

  // The offset of the printer it goes to, read afresh: the other program may have changed it.
  const Result<PrintOffset, PrinterAlignmentStore::ReadProblem> offset =
      alignment_.readOffset(printer_.queueName());
  printOffset_ = offset ? *offset : PrintOffset{};
  offsetProblem_.reset();
  if (!offset) offsetProblem_ = offset.error().kind();
  printing_ = std::make_unique<PagePrint>(printer_, printOffset_);
  // The first step on the next turn, once the progress window has shown.
  printTimer_->start();
}

void PreviewWindow::printStep() {
  if (printing_ == nullptr) return printTimer_->stop();
  if (progress_ != nullptr && progress_->wasCanceled()) printing_->stop();
  if (printing_->step()) {
    if (progress_ == nullptr) return;
    const int done = printing_->pagesDone();
    const int total = printing_->pagesAsked();
    progressBar_->setMaximum(total);
    progressBar_->setValue(done);
    if (printing_->toFile() && total > 1) {
      progress_->setLabelText(QStringLiteral("Imprimindo no arquivo: cópia %1 de %2…")
                                  .arg(std::min(done + 1, total))
                                  .arg(total));
    }
    return;
  }
  endPrint();
}

void PreviewWindow::endPrint() {
  printTimer_->stop();
  const std::unique_ptr<PagePrint> print = std::move(printing_);
  if (progress_ != nullptr) {
    progress_->hide();
    progress_->deleteLater();
  }
  progressBar_ = nullptr;
  const PrintResult& printed = print->outcome();
  const Result<void, PagePrintProblem> outcome = [&]() -> Result<void, PagePrintProblem> {
    if (offsetProblem_ && !alignmentFileReported_) {
      // Once a run: every print says it in the status line.
      alignmentFileReported_ = true;
      messageBoxes_->showMessage(alignmentFileProblemText(alignment_, *offsetProblem_));
    }
    if (printed) {
      const PrintedPage& page = *printed;
      const QString aligned =
          offsetProblem_ ? alignmentFileProblemStatus() : alignmentStatusText(printOffset_);
      if (!page.toFile && !page.jobName.isEmpty()) {
        followJob(
            page, aligned,
            offsetProblem_ ? alignmentFileProblemSentText() : alignmentSentText(printOffset_));
        return {};
      }
      const QString status = aligned.isEmpty() ? printedStatus(page)
                                               : printedStatus(page) + QLatin1Char(' ') + aligned;
      showStatus(status);
      if (page.stopped()) return Error(PagePrintProblem::Cancelled, status.toStdString());
      return {};
    }
    const QString notPrinted = QStringLiteral("A página não foi impressa.");
    showStatus(notPrinted);
    const QPrinter& printer = printer_.printer();
    const QString destination = printer.printerName();
    if (printer.outputFormat() != QPrinter::NativeFormat) {
      messageBoxes_->showMessage(QStringLiteral("Não foi possível imprimir a página."));
    } else if (printed.error().kind() == PrintFailure::NotDone) {
      messageBoxes_->showMessage(
          QStringLiteral("Não foi possível imprimir a página em %1.").arg(quoted(destination)));
    } else {
      messageBoxes_->showMessage(
          QStringLiteral("Não foi possível imprimir a página em %1: %2.")
              .arg(quoted(destination), QString::fromStdString(printed.error().message())));
    }
    return Error(PagePrintProblem::NotPrinted, notPrinted.toStdString());
  }();
  emit printFinished(outcome);
}

Result<void> PreviewWindow::savePdf(const QString& path) {
  QString target = path;
  if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    target += QStringLiteral(".pdf");
  }
  if (const Result<void> saved = page_.savePdf(target); !saved) {
    messageBoxes_->showMessage(QStringLiteral("Não foi possível gravar o arquivo\n%1\nMotivo: %2")
                                   .arg(QDir::toNativeSeparators(target),
                                        QString::fromStdString(saved.error().message())));
    return saved;
  }
  showStatus(QStringLiteral("Página salva em %1.").arg(quoted(QDir::toNativeSeparators(target))));
  return {};
}

void PreviewWindow::followJob(const PrintedPage& result, const QString& aligned,
                              const QString& alignedSent) {
  // Owned by the application, not by this window: a job still followed when the preview closes
  // still tells the clerk what became of it.
  auto* follower = new PrintJobFollower(printer_.printSystemWorker(), result.destination,
                                        result.jobName, std::nullopt, result.copies,
                                        printer_.followPace, {}, QCoreApplication::instance());
  follower->setAlignmentNotes(alignedSent, aligned);
  following_ = follower;
  // The latest print has the status line; an earlier one speaks up only when it fails.
  connect(follower, &PrintJobFollower::statusChanged, this,
          [this, follower](const QString& status) {
            if (follower == following_) showStatus(status);
          });
  const QPointer<PreviewWindow> window(this);
  const QString page = printer_.sheet() ? printer_.sheet()->pageDescription() : QString();
  const QString queue = result.destination;
  connect(follower, &PrintJobFollower::failed, follower,
          [window, follower, page, queue, boxes = messageBoxes_](
              const QString& status, const QString& message, const QString& reason) {
            // A page not printed was printed with no offset either: the status line says only that.
            if (window != nullptr && window->following_ == follower) window->showStatus(status);
            if (window != nullptr || page.isEmpty()) return boxes->showMessage(message);
            // The preview has closed and the list was emptied: the message says which sheet.
            boxes->showMessage(
                reason.isEmpty()
                    ? QStringLiteral("Não foi possível imprimir %1 em %2.").arg(page, quoted(queue))
                    : QStringLiteral("Não foi possível imprimir %1 em %2: %3.")
                          .arg(page, quoted(queue), reason));
          });
  connect(follower, &PrintJobFollower::finished, follower, &QObject::deleteLater);
  follower->start();
}

void PreviewWindow::showStatus(const QString& text) { statusLine_->setText(text); }

QString PreviewWindow::statusText() const { return statusLine_->text(); }

void PreviewWindow::scrollToPagePosition(QPointF tenthsMm) {
  scrollTarget_ = tenthsMm;
  applyScroll();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // A print in hand ends here, after the page in hand: a file keeps the pages done, whole, and a
  // print queue's one page is handed over whole; its outcome is told before the closing.
  if (printing_ != nullptr) {
    printing_->stop();
    while (printing_->step()) {
    }
    endPrint();
  }
  // The questions still open over the window go with it, unanswered: the save dialog stays for
  // the next preview, the others (print setup, alignment, a message) are dismissed.
  saveDialog_.release(*this);
  for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    if (dialog->isVisible()) dialog->reject();
  }
  emit closed();
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyScroll();
}

void PreviewWindow::paintForScreen(QPainter& painter) { page_.renderPage(painter); }

void PreviewWindow::applyScroll() {
  if (!scrollTarget_.has_value() || !isVisible()) return;
  QGraphicsView& view = preview_->view();
  const QRectF paper = preview_->paperOnScene();
  const QRectF paperMm = page_.pageLayout().fullRect(QPageLayout::Millimeter);
  const double paperHeightTenthsMm = paperMm.height() * kTenthsMmPerMm;
  if (paper.height() <= 0 || paperHeightTenthsMm <= 0) return;
  QScrollBar* bar = view.verticalScrollBar();
  const auto onScene = [&](double yTenthsMm) {
    return QPointF(paper.left(), paper.top() + paper.height() * yTenthsMm / paperHeightTenthsMm);
  };
  // Where the page's top already shows the place and what follows it, the view stays there.
  const int belowAtTop = view.mapFromScene(onScene(scrollTarget_->y() + kInViewBelowTenthsMm)).y() +
                         (bar->value() - bar->minimum());
  if (belowAtTop <= view.viewport()->height()) return bar->setValue(bar->minimum());
  const double y = std::max(0.0, scrollTarget_->y() - kScrollAllowanceTenthsMm);
  bar->setValue(bar->value() + view.mapFromScene(onScene(y)).y());
}

void PreviewWindow::askAndSavePdf(const QString& dialogTitle) {
  saveDialog_.ask(*this, dialogTitle, [this](const QString& path) { savePdf(path); });
}

void PreviewWindow::printNow() {
  QPrinter& printer = printer_.printer();
  // Qt makes a printer that writes PDF files when it finds no print queue; a print to a file
  // the printer setup chose goes on, otherwise a queue that has come since is used.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.isEmpty()) {
      // Say so plainly instead of printing to nowhere.
      askAndSavePdf(QStringLiteral("Nenhuma impressora instalada: salvar em PDF"));
      return;
    }
    const QString fallback = QPrinterInfo::defaultPrinterName();
    printer.setPrinterName(fallback.isEmpty() ? queues.constFirst() : fallback);
  }
  printPage();
}

void PreviewWindow::setUpPrinter() {
  auto* dialog = new QPrintDialog(&printer_.printer(), this);
  dialog->setObjectName(QStringLiteral("PrinterSetupDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Configurar impressora"));
  dialog->setMinMax(kOnlyPage, kOnlyPage);
  // The same dialog as for printing, but accepting it only keeps the choices.
  if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  // Accepted or not, the page follows the printer's paper as the dialog leaves it.
  connect(dialog, &QDialog::finished, this, [this] {
    printer_.applyPageLayout(printer_.printer());
    preview_->setPaperSize(page_.pageLayout().fullRect(QPageLayout::Millimeter).size());
  });
  dialog->open();
}

void PreviewWindow::updatePaging() {
  const int count = preview_->pageCount();
  const int current = preview_->currentPage();
  pageLabel_->setText(QStringLiteral(" Página %1 de %2 ").arg(current).arg(count));
  firstPage_->setEnabled(current > 1);
  previousPage_->setEnabled(current > 1);
  nextPage_->setEnabled(current < count);
  lastPage_->setEnabled(current < count);
}
