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
  return DesignFont(QString::fromLatin1(kMsSansSerif), pixels, bold);
}

QFont systemFont(int pixels) { return DesignFont(QString::fromLatin1(kSystemFont), pixels); }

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

TForm1::TForm1(const Variant& variant, QWidget* parent)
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
  GroupBox1 = place(new QGroupBox(this), "GroupBox1", {8, 8, 329, 281}, msSansSerif(13));
  QPalette entryColour = GroupBox1->palette();
  entryColour.setColor(QPalette::Window,
                       QColor(variant.entryGroupColour.red, variant.entryGroupColour.green,
                              variant.entryGroupColour.blue));
  GroupBox1->setPalette(entryColour);
  GroupBox1->setAutoFillBackground(true);

  Label2 = place(new QLabel(fromUtf8(variant.numberLabelCaption), GroupBox1), "Label2",
                 {8, 32, variant.numberLabelWidth, 20}, msSansSerif(16, true));
  MaskEdit1 = place(new TMaskEdit(GroupBox1), "MaskEdit1", {84, 28, variant.numberFieldWidth, 28},
                    msSansSerif(16));
  MaskEdit1->SetEditMask(variant.inputMask);
  BitBtn1 = place(new QPushButton(QStringLiteral(">>>"), GroupBox1), "BitBtn1",
                  {variant.entryButtonLeft, 30, 55, 25}, msSansSerif(13, true));
  BitBtn4 = pictureButton(GroupBox1, "BitBtn4", QStringLiteral("Excluir"), {222, 96, 90, 29},
                          systemFont(13), WarningPicture(), kWarningPictureSize);
  BitBtn5 = pictureButton(GroupBox1, "BitBtn5", QStringLiteral("Excluir tudo"), {211, 140, 110, 33},
                          systemFont(13), ErrorPicture(), kErrorPictureSize);
  ListBox1 =
      place(new QListWidget(GroupBox1), "ListBox1", {18, 80, 185, 185}, msSansSerif(16, true));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setItemDelegate(new FixedRowHeight(20, ListBox1));
  ListBox1->setUniformItemSizes(true);
  ListBox1->installEventFilter(this);
  // Text dropped on the list is taken as a paste into the field.
  ListBox1->setAcceptDrops(true);
  ListBox1->viewport()->setAcceptDrops(true);
  ListBox1->viewport()->installEventFilter(this);

  BitBtn2 = pictureButton(this, "BitBtn2", QStringLiteral("Gerar códigos"), {100, 386, 137, 33},
                          systemFont(13), BarcodePicture(), kBarcodePictureSize);
  BitBtn3 = pictureButton(
      this, "BitBtn3", QString(), {297, 383, 41, 41}, font(),
      QuestionPicture(kQuestionPictureSpare),
      {kQuestionPictureSize.width(), kQuestionPictureSize.height() + kQuestionPictureSpare});

  GroupBox2 = place(new QGroupBox(QStringLiteral("Opções de impressão"), this), "GroupBox2",
                    {8, 293, 329, 84}, font());
  Label1 = place(new QLabel(QStringLiteral("Nº de Cópias:"), GroupBox2), "Label1",
                 {128, 19, 97, 16}, msSansSerif(13, true));
  Label3 = place(new QLabel(QStringLiteral("Início na linha:"), GroupBox2), "Label3",
                 {128, 48, 100, 16}, msSansSerif(13, true));
  for (QLabel* label : {Label2, Label1, Label3}) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  RadioButton2 = place(new QRadioButton(fromUtf8(variant.secondKindCaption), GroupBox2),
                       "RadioButton2", {28, 48, 53, 17}, msSansSerif(13, true));
  RadioButton1 = place(new QRadioButton(fromUtf8(variant.firstKindCaption), GroupBox2),
                       "RadioButton1", {28, 19, variant.firstKindWidth, 17}, msSansSerif(13, true));
  RadioButton1->setChecked(true);
  // A program of one kind shows that kind alone, in its place.
  if (variant.secondKindCaption.empty()) RadioButton2->hide();
  RadioButton1->installEventFilter(this);
  RadioButton2->installEventFilter(this);
  ComboBox1 = optionBox(GroupBox2, "ComboBox1", {232, 16, 42, 24}, 5);
  ComboBox2 = optionBox(GroupBox2, "ComboBox2", {232, 45, 42, 24}, 9);
  BitBtn6 = pictureButton(GroupBox2, "BitBtn6", QString(), {281, 44, 28, 28}, msSansSerif(11, true),
                          MagnifierPicture(), kMagnifierPictureSize);

  const std::array<QWidget*, 12> tabOrder{MaskEdit1,    BitBtn1,   BitBtn4,   BitBtn5,
                                          ListBox1,     BitBtn2,   BitBtn3,   RadioButton2,
                                          RadioButton1, ComboBox1, ComboBox2, BitBtn6};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

  setAcceptDrops(true);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, [this] { ShowOpenDialog(); });

  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::AttachWindows(LabelSheet* report, Tajuda1* ajuda1, Tvisua* visua) {
  report_ = report;
  ajuda1_ = ajuda1;
  visua_ = visua;
}

void TForm1::FormCreate() { ListBox1->clear(); }

void TForm1::FormShow() { MaskEdit1->setFocus(); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit Closed();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport() && takeTextDrop(event)) return true;
  if (event->type() == QEvent::FocusOut) {
    if (watched == RadioButton1) RadioButton1Exit();
    if (watched == RadioButton2) RadioButton2Exit();
  }
  // Delete on the list is "Excluir", and like it does nothing while the button is disabled.
  if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    BitBtn4->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::takeTextDrop(QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  // Files go to the window; text of the list itself is none of a paste.
  if (!drop->mimeData()->hasText() || drop->mimeData()->hasUrls() || drop->source() != nullptr) {
    return false;
  }
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) MaskEdit1Paste(drop->mimeData()->text());
  return true;
}

void TForm1::BitBtn1Click() {
  const QString text = MaskEdit1->Text();
  const EntryDecision decision = decideEntry(text.toStdString(), ListBox1->count(), variant_);
  if (decision == EntryDecision::Append) {
    ListBox1->addItem(text);
    // The clerk sees the entry just added, also once the list is longer than its box.
    ListBox1->scrollToItem(ListBox1->item(ListBox1->count() - 1));
  }
  const Result<void, EntryDecision> entered = entryAnswer(variant_, decision);
  if (entryEmptiesTheField(decision)) {
    if (!entered) messageBoxes_->showMessage(QString::fromStdString(entered.error().message()));
    MaskEdit1->clear();
    MaskEdit1->setFocus();
  } else {
    refuseKeepingTheField(entered.error().message());
  }
}

void TForm1::MaskEdit1Paste(const QString& pasted) {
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
      if (BitBtn1->isEnabled()) {
        const PasteResult result = enterPastedNumbers(numbers, ListBox1->count(), variant_);
        showEntryResult(result, pasteMessage(result, variant_));
      }
      return;
    case PasteKind::TextWithWords:
      if (BitBtn1->isEnabled()) {
        const PasteResult result = enterNumbersFoundInText(text, ListBox1->count(), variant_);
        showEntryResult(result, textPasteMessage(result, variant_));
      }
      return;
  }
}

void TForm1::pasteOneNumber(std::string_view pasted) {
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
  if (tooLong || !MaskEdit1->InsertTyped(fromUtf8(pasted))) {
    refuseKeepingTheField(variant_.wrongLengthMessage);
  }
}

void TForm1::showEntryResult(const PasteResult& result, const std::string& message) {
  for (const std::string& number : result.added) ListBox1->addItem(fromUtf8(number));
  if (!result.added.empty()) ListBox1->scrollToItem(ListBox1->item(ListBox1->count() - 1));
  if (!message.empty()) messageBoxes_->showMessage(fromUtf8(message));
  MaskEdit1->setFocus();
}

void TForm1::refuseKeepingTheField(std::string_view message) {
  messageBoxes_->showMessage(fromUtf8(message));
  // The clerk's next keys correct the number: a box closing hands the focus back to the control
  // that had it before, ">>>" when it was clicked.
  MaskEdit1->setFocus(Qt::OtherFocusReason);
  MaskEdit1->PlaceCursorAtNumberEnd();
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

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QStringList paths = localFiles(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  OpenFiles(paths);
}

void TForm1::ShowOpenDialog() {
  // The list waits while the preview is open, as for a paste; one reading at a time.
  if (!BitBtn1->isEnabled() || reading_) return;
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
    OpenFiles(paths);
  });
  dialog->open();
}

void TForm1::OpenFiles(const QStringList& paths) {
  if (paths.isEmpty() || !BitBtn1->isEnabled() || reading_) return;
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
  connect(reading_.get(), &DocumentReading::finished, this, &TForm1::filesRead);
  reading_->start();
}

void TForm1::filesRead() {
  const std::unique_ptr<DocumentReading> reading = std::move(reading_);
  delete readingTicks_;
  readingTicks_ = nullptr;
  delete readingProgress_;
  readingProgress_ = nullptr;
  // "Cancelar" changes nothing.
  if (reading->cancelled()) return;
  const PasteResult result = enterNumbersOfFiles(reading->files(), ListBox1->count(), variant_);
  showEntryResult(result, filesMessage(result, reading->files(), variant_));
}

void TForm1::MaskEdit1KeyPress(QChar key) {
  // As if ">>>" were pressed, so a disabled ">>>" ignores Enter too.
  if (key == QChar(13)) BitBtn1->click();
}

void TForm1::BitBtn4Click() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return;
  delete ListBox1->takeItem(ListBox1->row(selected.front()));
  // The next entry moving up is not selected: a second "Excluir" deletes nothing.
  ListBox1->clearSelection();
}

void TForm1::BitBtn5Click() {
  if (messageBoxes_->confirmOkCancel(QString::fromUtf8(kConfirmationTitle),
                                     QString::fromUtf8(kConfirmationText))) {
    ListBox1->clear();
  }
}

void TForm1::BitBtn3Click() {
  if (ajuda1_ == nullptr) return;
  ajuda1_->show();
  ajuda1_->raise();
  ajuda1_->activateWindow();
}

void TForm1::BitBtn6Click() {
  if (visua_ == nullptr) return;
  const Result<std::int32_t> startRow = integerFromText(ComboBox2->currentText().toStdString());
  if (!startRow) {
    messageBoxes_->showError(QString::fromStdString(startRow.error().message()));
    return;
  }
  visua_->ShowRowsFrom(*startRow);
  visua_->show();
  visua_->raise();
  visua_->activateWindow();
}

void TForm1::RadioButton1Exit() {
  if (RadioButton1->isChecked()) {
    RadioButton2->setChecked(false);
  } else {
    RadioButton2->setChecked(true);
  }
}

void TForm1::RadioButton2Exit() {
  if (RadioButton2->isChecked()) {
    RadioButton1->setChecked(false);
  } else {
    RadioButton1->setChecked(true);
  }
}

std::vector<std::string> TForm1::Entries() const {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(ListBox1->count()));
  for (int row = 0; row < ListBox1->count(); ++row) {
    entries.push_back(Latin1Text::fromQString(ListBox1->item(row)->text()).bytes());
  }
  return entries;
}

void TForm1::ClearDeclarationList() { ListBox1->clear(); }

QString TForm1::DeclarationKind() const {
  return RadioButton1->isChecked() ? RadioButton1->text() : RadioButton2->text();
}

void TForm1::setListCommandsEnabled(bool enabled) {
  const std::array<QPushButton*, 4> commands{BitBtn1, BitBtn4, BitBtn5, BitBtn2};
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

void TForm1::BitBtn2Click() {
  if (report_ == nullptr) return;
  // One preview at a time: its reset empties the list, so nothing may be generated meanwhile.
  if (report_->previewOpen()) {
    if (QWidget* preview = report_->previewWindow()) {
      preview->raise();
      preview->activateWindow();
    }
    return;
  }
  if (FillSheet()) {
    // The reset on closing the preview empties the list: a number entered meanwhile would be
    // lost, so the commands that change the list wait until the preview has closed.
    setListCommandsEnabled(false);
    report_->openSheetPreview();
    setListCommandsEnabled(true);
  }
  readyForTheNextNumber();
}

void TForm1::readyForTheNextNumber() {
  // The next digits typed go into the number field, whatever had the focus before; a number
  // typed but not added stays there for ">>>".
  activateWindow();
  MaskEdit1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::FillSheet() {
  if (report_ == nullptr) return false;
  const SheetPlanResult result = buildSheetPlan(Entries(), ComboBox1->currentText().toStdString(),
                                                ComboBox2->currentText().toStdString(),
                                                DeclarationKind().toStdString(), variant_);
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
  ListBox1->clear();
  for (const std::string& entry : plan.expanded) {
    ListBox1->addItem(Latin1Text(entry).toQString());
  }

  fillSheetFromPlan(*report_, plan,
                    [this] { messageBoxes_->showMessage(QString::fromLatin1(kCellIndexMessage)); });
  return true;
}
