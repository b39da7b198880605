// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design, the declaration list entry and the generate command.
#include "mainwindow/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "barcode_element/barcode_element.h"
#include "declaration_list/entry_rule.h"
#include "declaration_list/pasted_numbers.h"
#include "declaration_list/sheet_plan.h"
#include "declaration_list/text_numbers.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_fill.h"
#include "mainwindow/button_pictures.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/document_reading.h"
#include "mainwindow/help_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "platform/conversions.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace {

constexpr int kClientWidth = 346;
constexpr int kClientHeight = 431;
constexpr char kCellIndexMessage[] = "Erro.";
constexpr char kConfirmationTitle[] = "Confirmação";
constexpr char kConfirmationText[] =
    "Isso exluirá todos os documentos da lista. Deseja prosseguir?";

QFont msSansSerif(int pixels, bool bold = false) {
  return designFont(QString::fromLatin1(kMsSansSerif), pixels, bold);
}

QFont systemFont(int pixels) { return designFont(QString::fromLatin1(kSystemFont), pixels); }

// Rows of a list of one fixed height, as the design's item heights give them.
class FixedRowHeight : public QStyledItemDelegate {
 public:
  FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

template <typename Widget>
Widget* place(Widget* widget, const char* name, QRect geometry, const QFont& font) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  widget->setFont(font);
  return widget;
}

// The picture's size is in logical pixels, as the button's; the icon paints itself at the
// screen's pixel density.
QPushButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, const QFont& font, const QIcon& picture,
                           QSize pictureSize) {
  auto* button = place(new QPushButton(caption, parent), name, geometry, font);
  button->setIcon(picture);
  button->setIconSize(pictureSize);
  return button;
}

QComboBox* optionBox(QWidget* parent, const char* name, QRect geometry, int lastItem) {
  auto* box = place(new QComboBox(parent), name, geometry, msSansSerif(13, true));
  box->setEditable(true);
  // What the operator types is an option for this run only, not a new item.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setItemDelegate(new FixedRowHeight(16, box));
  for (int item = 1; item <= lastItem; ++item) box->addItem(QString::number(item));
  box->setEditText(QStringLiteral("1"));
  return box;
}

// The question picture sits at the bottom of its square button.
constexpr int kQuestionPictureSpare = 4;

}  // namespace

MainWindow::MainWindow(const Variant& variant, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      variant_(variant) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(fromUtf8(variant.mainWindowCaption));
  setFixedSize(kClientWidth, kClientHeight);
  move(variant.mainWindowLeft, variant.mainWindowTop);
  setFont(msSansSerif(11));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);

  // Built in tab order: the entry group, "Gerar códigos", help, the print options.
  numberGroup = place(new QGroupBox(this), "GroupBox1", {8, 8, 329, 281}, msSansSerif(13));
  QPalette entryColour = numberGroup->palette();
  entryColour.setColor(QPalette::Window,
                       QColor(variant.entryGroupColour.red, variant.entryGroupColour.green,
                              variant.entryGroupColour.blue));
  numberGroup->setPalette(entryColour);
  numberGroup->setAutoFillBackground(true);

  kindLabel = place(new QLabel(fromUtf8(variant.numberLabelCaption), numberGroup), "Label2",
                    {8, 32, variant.numberLabelWidth, 20}, msSansSerif(16, true));
  numberField = place(new NumberField(numberGroup), "MaskEdit1",
                      {84, 28, variant.numberFieldWidth, 28}, msSansSerif(16));
  numberField->setEditMask(variant.inputMask);
  addButton = place(new QPushButton(QStringLiteral(">>>"), numberGroup), "BitBtn1",
                    {variant.entryButtonLeft, 30, 55, 25}, msSansSerif(13, true));
  deleteButton = pictureButton(numberGroup, "BitBtn4", QStringLiteral("Excluir"), {222, 96, 90, 29},
                               systemFont(13), warningPicture(), kWarningPictureSize);
  deleteAllButton =
      pictureButton(numberGroup, "BitBtn5", QStringLiteral("Excluir tudo"), {211, 140, 110, 33},
                    systemFont(13), errorPicture(), kErrorPictureSize);
  declarationList =
      place(new QListWidget(numberGroup), "ListBox1", {18, 80, 185, 185}, msSansSerif(16, true));
  declarationList->setSelectionMode(QAbstractItemView::SingleSelection);
  declarationList->setItemDelegate(new FixedRowHeight(20, declarationList));
  declarationList->setUniformItemSizes(true);
  declarationList->installEventFilter(this);
  // Text dropped on the list is taken as a paste into the field.
  declarationList->setAcceptDrops(true);
  declarationList->viewport()->setAcceptDrops(true);
  declarationList->viewport()->installEventFilter(this);

  generateButton =
      pictureButton(this, "BitBtn2", QStringLiteral("Gerar códigos"), {100, 386, 137, 33},
                    systemFont(13), barcodePicture(), kBarcodePictureSize);
  helpButton = pictureButton(
      this, "BitBtn3", QString(), {297, 383, 41, 41}, font(),
      questionPicture(kQuestionPictureSpare),
      {kQuestionPictureSize.width(), kQuestionPictureSize.height() + kQuestionPictureSpare});

  optionsGroup = place(new QGroupBox(QStringLiteral("Opções de impressão"), this), "GroupBox2",
                       {8, 293, 329, 84}, font());
  copiesLabel = place(new QLabel(QStringLiteral("Nº de Cópias:"), optionsGroup), "Label1",
                      {128, 19, 97, 16}, msSansSerif(13, true));
  startRowLabel = place(new QLabel(QStringLiteral("Início na linha:"), optionsGroup), "Label3",
                        {128, 48, 100, 16}, msSansSerif(13, true));
  for (QLabel* label : {kindLabel, copiesLabel, startRowLabel}) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  secondKindOption = place(new QRadioButton(fromUtf8(variant.secondKindCaption), optionsGroup),
                           "RadioButton2", {28, 48, 53, 17}, msSansSerif(13, true));
  firstKindOption =
      place(new QRadioButton(fromUtf8(variant.firstKindCaption), optionsGroup), "RadioButton1",
            {28, 19, variant.firstKindWidth, 17}, msSansSerif(13, true));
  firstKindOption->setChecked(true);
  // A program of one kind shows that kind alone, in its place.
  if (variant.secondKindCaption.empty()) secondKindOption->hide();
  firstKindOption->installEventFilter(this);
  secondKindOption->installEventFilter(this);
  copiesBox = optionBox(optionsGroup, "ComboBox1", {232, 16, 42, 24}, 5);
  startRowBox = optionBox(optionsGroup, "ComboBox2", {232, 45, 42, 24}, 9);
  startRowPreviewButton =
      pictureButton(optionsGroup, "BitBtn6", QString(), {281, 44, 28, 28}, msSansSerif(11, true),
                    magnifierPicture(), kMagnifierPictureSize);

  const std::array<QWidget*, 12> tabOrder{numberField,     addButton,        deleteButton,
                                          deleteAllButton, declarationList,  generateButton,
                                          helpButton,      secondKindOption, firstKindOption,
                                          copiesBox,       startRowBox,      startRowPreviewButton};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  connect(addButton, &QPushButton::clicked, this, [this] { onAddClicked(); });
  connect(deleteButton, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
  connect(deleteAllButton, &QPushButton::clicked, this, [this] { onDeleteAllClicked(); });
  connect(generateButton, &QPushButton::clicked, this, [this] { onGenerateClicked(); });
  connect(helpButton, &QPushButton::clicked, this, [this] { onHelpClicked(); });
  connect(startRowPreviewButton, &QPushButton::clicked, this,
          [this] { onStartRowPreviewClicked(); });

  setAcceptDrops(true);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, [this] { showOpenDialog(); });

  onCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::attachWindows(LabelSheet* report, HelpWindow* helpWindow,
                               StartRowPreview* startRowPreview) {
  report_ = report;
  helpWindow_ = helpWindow;
  startRowPreview_ = startRowPreview;
}

void MainWindow::onCreate() { declarationList->clear(); }

void MainWindow::onShow() { numberField->setFocus(); }

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  onShow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == declarationList->viewport() && takeTextDrop(event)) return true;
  if (event->type() == QEvent::FocusOut) {
    if (watched == firstKindOption) onFirstKindOptionLeft();
    if (watched == secondKindOption) onSecondKindOptionLeft();
  }
  // Delete on the list is "Excluir", and like it does nothing while the button is disabled.
  if (watched == declarationList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    deleteButton->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::takeTextDrop(QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  // Files go to the window; text of the list itself is none of a paste.
  if (!drop->mimeData()->hasText() || drop->mimeData()->hasUrls() || drop->source() != nullptr) {
    return false;
  }
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) onNumberFieldPasted(drop->mimeData()->text());
  return true;
}

void MainWindow::onAddClicked() {
  const QString text = numberField->numberText();
  const EntryDecision decision =
      decideEntry(text.toStdString(), declarationList->count(), variant_);
  if (decision == EntryDecision::Append) {
    declarationList->addItem(text);
    // The clerk sees the entry just added, also once the list is longer than its box.
    declarationList->scrollToItem(declarationList->item(declarationList->count() - 1));
  }
  const Result<void, EntryDecision> entered = entryAnswer(variant_, decision);
  if (entryEmptiesTheField(decision)) {
    if (!entered) messageBoxes_->showMessage(QString::fromStdString(entered.error().message()));
    numberField->clear();
    numberField->setFocus();
  } else {
    refuseKeepingTheField(entered.error().message());
  }
}

void MainWindow::onNumberFieldPasted(const QString& pasted) {
  const std::string text = pasted.toStdString();
  const std::vector<std::string_view> numbers = splitPastedText(text);
  switch (kindOfPaste(text, numbers, variant_)) {
    case PasteKind::Nothing:
      return;
    case PasteKind::OneNumber:
      pasteOneNumber(numbers.front());
      return;
    case PasteKind::Numbers:
      // Several numbers go to the list as ">>>" would take them; a disabled ">>>" takes none.
      if (addButton->isEnabled()) {
        const PasteResult result = enterPastedNumbers(numbers, declarationList->count(), variant_);
        showEntryResult(result, pasteMessage(result, variant_));
      }
      return;
    case PasteKind::TextWithWords:
      if (addButton->isEnabled()) {
        const PasteResult result =
            enterNumbersFoundInText(text, declarationList->count(), variant_);
        showEntryResult(result, textPasteMessage(result, variant_));
      }
      return;
  }
}

void MainWindow::pasteOneNumber(std::string_view pasted) {
  // One number fills the field as typing it would; digits beyond the mask are refused, not cut.
  const std::optional<std::string> fieldText = pastedFieldText(pasted, variant_.inputMask);
  // Digits of another script, the other program's mask or its number, or letters other than the
  // number's own ("24XY…") are no number here: typing would drop what the field cannot take, or
  // leave room for one more digit, and leave a different number in it.
  if (!fieldText || isAnotherProgramsNumber(pasted, variant_.inputMask)) {
    refuseKeepingTheField(variant_.notANumberMessage);
    return;
  }
  const bool tooLong = std::cmp_greater(fieldText->size(), variant_.declarationNumberLength);
  if (tooLong || !numberField->insertTyped(fromUtf8(pasted))) {
    refuseKeepingTheField(variant_.wrongLengthMessage);
  }
}

void MainWindow::showEntryResult(const PasteResult& result, const std::string& message) {
  for (const std::string& number : result.added) declarationList->addItem(fromUtf8(number));
  if (!result.added.empty())
    declarationList->scrollToItem(declarationList->item(declarationList->count() - 1));
  if (!message.empty()) messageBoxes_->showMessage(fromUtf8(message));
  numberField->setFocus();
}

void MainWindow::refuseKeepingTheField(std::string_view message) {
  messageBoxes_->showMessage(fromUtf8(message));
  // The clerk's next keys correct the number: a box closing hands the focus back to the control
  // that had it before, ">>>" when it was clicked.
  numberField->setFocus(Qt::OtherFocusReason);
  numberField->placeCursorAtNumberEnd();
}

namespace {

// The local files of a drag, or none when it carries anything else.
QStringList localFiles(const QMimeData* data) {
  QStringList paths;
  if (!data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    paths << url.toLocalFile();
  }
  return paths;
}

constexpr char kOpenDialogTitle[] = "Abrir…";
constexpr char kOpenDialogFilter[] =
    "Textos, planilhas CSV e PDF (*.txt *.csv *.pdf *.TXT *.CSV *.PDF);;Todos os arquivos (*)";
constexpr char kReadingLabel[] = "Lendo os arquivos…";
constexpr char kReadingCancel[] = "Cancelar";
// The progress window shows when a reading lasts longer than this; the window never waits on it.
constexpr int kProgressAfterMs = 300;
constexpr int kProgressTickMs = 50;

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = localFiles(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  openFiles(paths);
}

void MainWindow::showOpenDialog() {
  // The list waits while the preview is open, as for a paste; one reading at a time.
  if (!addButton->isEnabled() || reading_) return;
  // The first time the user's home, not the folder the program was started from.
  auto* dialog = new QFileDialog(this, QString::fromUtf8(kOpenDialogTitle),
                                 openFolder_.isEmpty() ? QDir::homePath() : openFolder_,
                                 QString::fromUtf8(kOpenDialogFilter));
  dialog->setObjectName(QStringLiteral("OpenDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  connect(dialog, &QFileDialog::filesSelected, this, [this, dialog](const QStringList& paths) {
    openFolder_ = dialog->directory().absolutePath();
    openFiles(paths);
  });
  dialog->open();
}

void MainWindow::openFiles(const QStringList& paths) {
  if (paths.isEmpty() || !addButton->isEnabled() || reading_) return;
  reading_ = std::make_unique<DocumentReading>(paths, std::string(variant_.inputMask));
  readingProgress_ =
      new QProgressDialog(QString::fromUtf8(kReadingLabel), QString::fromUtf8(kReadingCancel), 0,
                          static_cast<int>(paths.size()), this);
  readingProgress_->setObjectName(QStringLiteral("ReadingProgress"));
  readingProgress_->setWindowModality(Qt::WindowModal);
  readingProgress_->setMinimumDuration(kProgressAfterMs);
  readingProgress_->setAutoClose(false);
  readingProgress_->setAutoReset(false);
  readingProgress_->setValue(0);
  connect(readingProgress_, &QProgressDialog::canceled, reading_.get(), &DocumentReading::cancel);
  readingTicks_ = new QTimer(this);
  connect(readingTicks_, &QTimer::timeout, this, [this] {
    if (reading_ && readingProgress_ != nullptr) readingProgress_->setValue(reading_->filesRead());
  });
  readingTicks_->start(kProgressTickMs);
  connect(reading_.get(), &DocumentReading::finished, this, &MainWindow::filesRead);
  reading_->start();
}

void MainWindow::filesRead() {
  const std::unique_ptr<DocumentReading> reading = std::move(reading_);
  delete readingTicks_;
  readingTicks_ = nullptr;
  delete readingProgress_;
  readingProgress_ = nullptr;
  // "Cancelar" changes nothing.
  if (reading->cancelled()) return;
  const PasteResult result =
      enterNumbersOfFiles(reading->files(), declarationList->count(), variant_);
  showEntryResult(result, filesMessage(result, reading->files(), variant_));
}

void MainWindow::onNumberFieldKeyPressed(QChar key) {
  // As if ">>>" were pressed, so a disabled ">>>" ignores Enter too.
  if (key == QChar(13)) addButton->click();
}

void MainWindow::onDeleteClicked() {
  const QList<QListWidgetItem*> selected = declarationList->selectedItems();
  if (selected.isEmpty()) return;
  delete declarationList->takeItem(declarationList->row(selected.front()));
  // The next entry moving up is not selected: a second "Excluir" deletes nothing.
  declarationList->clearSelection();
}

void MainWindow::onDeleteAllClicked() {
  if (messageBoxes_->confirmOkCancel(QString::fromUtf8(kConfirmationTitle),
                                     QString::fromUtf8(kConfirmationText))) {
    declarationList->clear();
  }
}

void MainWindow::onHelpClicked() {
  if (helpWindow_ == nullptr) return;
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void MainWindow::onStartRowPreviewClicked() {
  if (startRowPreview_ == nullptr) return;
  const Result<std::int32_t> startRow = integerFromText(startRowBox->currentText().toStdString());
  if (!startRow) {
    messageBoxes_->showError(QString::fromStdString(startRow.error().message()));
    return;
  }
  startRowPreview_->showRowsFrom(*startRow);
  startRowPreview_->show();
  startRowPreview_->raise();
  startRowPreview_->activateWindow();
}

void MainWindow::onFirstKindOptionLeft() {
  if (firstKindOption->isChecked()) {
    secondKindOption->setChecked(false);
  } else {
    secondKindOption->setChecked(true);
  }
}

void MainWindow::onSecondKindOptionLeft() {
  if (secondKindOption->isChecked()) {
    firstKindOption->setChecked(false);
  } else {
    firstKindOption->setChecked(true);
  }
}

std::vector<std::string> MainWindow::listEntries() const {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(declarationList->count()));
  for (int row = 0; row < declarationList->count(); ++row) {
    entries.push_back(Latin1Text::fromQString(declarationList->item(row)->text()).bytes());
  }
  return entries;
}

void MainWindow::clearDeclarationList() { declarationList->clear(); }

QString MainWindow::declarationKind() const {
  return firstKindOption->isChecked() ? firstKindOption->text() : secondKindOption->text();
}

void MainWindow::setListCommandsEnabled(bool enabled) {
  const std::array<QPushButton*, 4> commands{addButton, deleteButton, deleteAllButton,
                                             generateButton};
  if (!enabled) {
    // A disabled control that holds the focus hands it to the next one in the tab order, and
    // with it the keys already on their way: a second Space meant for "Gerar códigos" would
    // press help. The window itself holds the focus meanwhile, and keys reach no control.
    QWidget* focused = focusWidget();
    if (std::ranges::find(commands, focused) != commands.end()) {
      focusParked_ = focused;
      setFocus(Qt::OtherFocusReason);
    }
  }
  for (QPushButton* command : commands) command->setEnabled(enabled);
  if (enabled) {
    if (focusParked_ != nullptr && focusWidget() == this) focusParked_->setFocus();
    focusParked_ = nullptr;
  }
}

void MainWindow::onGenerateClicked() {
  if (report_ == nullptr) return;
  // One preview at a time: its reset empties the list, so nothing may be generated meanwhile.
  if (report_->previewOpen()) {
    if (QWidget* preview = report_->previewWindow()) {
      preview->raise();
      preview->activateWindow();
    }
    return;
  }
  if (fillSheet()) {
    // The reset on closing the preview empties the list: a number entered meanwhile would be
    // lost, so the commands that change the list wait until the preview has closed.
    setListCommandsEnabled(false);
    report_->openSheetPreview();
    setListCommandsEnabled(true);
  }
  readyForTheNextNumber();
}

void MainWindow::readyForTheNextNumber() {
  // The next digits typed go into the number field, whatever had the focus before; a number
  // typed but not added stays there for ">>>".
  activateWindow();
  numberField->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::fillSheet() {
  if (report_ == nullptr) return false;
  const SheetPlanResult result = buildSheetPlan(
      listEntries(), copiesBox->currentText().toStdString(),
      startRowBox->currentText().toStdString(), declarationKind().toStdString(), variant_);
  if (!result) {
    const QString message = QString::fromStdString(result.error().message());
    if (result.error().kind() == SheetPlanRefusal::NotAWholeNumber) {
      messageBoxes_->showError(message);
    } else {
      messageBoxes_->showMessage(message);
    }
    return false;
  }
  const SheetPlan& plan = *result;

  // The operator sees the expanded list while the preview is open.
  declarationList->clear();
  for (const std::string& entry : plan.expanded) {
    declarationList->addItem(Latin1Text(entry).toQString());
  }

  fillSheetFromPlan(*report_, plan,
                    [this] { messageBoxes_->showMessage(QString::fromLatin1(kCellIndexMessage)); });
  return true;
}
