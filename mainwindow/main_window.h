// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the declaration list, its entry and editing, the print options and commands.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/pasted_numbers.h"
#include "platform/message_box.h"
#include "variants/variant.h"

class DocumentReading;
class QComboBox;
class QProgressDialog;
class QTimer;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class NumberField;
class HelpWindow;
class LabelSheet;
class StartRowPreview;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(const Variant& variant, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The windows the commands reach. Start-up attaches them once they exist, since the main
  // window is created first; a command whose window is missing does nothing.
  void attachWindows(LabelSheet* report, HelpWindow* helpWindow, StartRowPreview* startRowPreview);
  // The message boxes the window shows: the real ones until start-up or a test hands others,
  // which must outlive the window or be replaced before they go.
  void setMessageBoxes(MessageBoxes& boxes) { messageBoxes_ = &boxes; }

  // Window events.
  void onCreate();  // empties the declaration list
  void onShow();    // puts the focus into the number field

  // Commands, named after the controls they belong to.
  void onAddClicked();        // ">>>": the entry rule
  void onDeleteClicked();     // "Excluir"
  void onDeleteAllClicked();  // "Excluir tudo"
  void onGenerateClicked();   // "Gerar códigos": the generate command
  // The generate command up to its preview: the plan, the expanded list written back, the
  // cells filled, disabled and captioned. False when the plan is refused (message shown).
  bool fillSheet();
  void onHelpClicked();             // help
  void onStartRowPreviewClicked();  // start-line preview
  void onFirstKindOptionLeft();
  void onSecondKindOptionLeft();
  // The declaration list's entries in order, each as its barcode element's 8-bit text.
  std::vector<std::string> listEntries() const;
  // The caption of the selected kind option.
  QString declarationKind() const;

  QGroupBox* numberGroup = nullptr;
  QLabel* kindLabel = nullptr;
  NumberField* numberField = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* deleteButton = nullptr;
  QPushButton* deleteAllButton = nullptr;
  QListWidget* declarationList = nullptr;
  QPushButton* generateButton = nullptr;
  QPushButton* helpButton = nullptr;
  QGroupBox* optionsGroup = nullptr;
  QLabel* copiesLabel = nullptr;
  QLabel* startRowLabel = nullptr;
  QRadioButton* secondKindOption = nullptr;
  QRadioButton* firstKindOption = nullptr;
  QComboBox* copiesBox = nullptr;
  QComboBox* startRowBox = nullptr;
  QPushButton* startRowPreviewButton = nullptr;

 public slots:
  // Start-up connects the number field's keyPressed and Pasted and the sheet's sheetReset here.
  void onNumberFieldKeyPressed(QChar key);  // Enter in the number field runs ">>>"
  // A paste into the number field or onto the list: one number fills the field, several go
  // through the entry rule one by one, with one message on those not added; a text with words
  // gives the numbers of the program's shape found in it.
  void onNumberFieldPasted(const QString& pasted);
  // Empties the declaration list; the sheet's reset after its preview.
  void clearDeclarationList();
  // Files dropped on the window or chosen in "Abrir…": their text read off the window's thread,
  // with a progress window while it lasts, and the numbers found in them, in the files' order,
  // through the entry rule, with one message.
  void openFiles(const QStringList& paths);
  // Ctrl+O: the file dialog "Abrir…" for text, CSV and PDF files.
  void showOpenDialog();

 signals:
  // The operator closed the main window; start-up ends the program on it.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MessageBoxes* messageBoxes_ = &realMessageBoxes();
  // The commands that change the declaration list, and "Gerar códigos".
  void setListCommandsEnabled(bool enabled);
  // The end of the generate command: the main window active, the number field focused.
  void readyForTheNextNumber();
  // A text dragged onto the list: taken at its drop as a paste. False for other events.
  bool takeTextDrop(QEvent* event);
  // A paste of one number, into the field as typing it would.
  void pasteOneNumber(std::string_view pasted);
  // The numbers a paste added, shown at the list's end, and its message.
  void showEntryResult(const PasteResult& result, const std::string& message);
  // A refusal that keeps the field's text: the message, then the focus back in the field with
  // the cursor at the number's end.
  void refuseKeepingTheField(std::string_view message);

  // The end of a reading of files: the numbers into the list, the message.
  void filesRead();

  const Variant& variant_;
  std::unique_ptr<DocumentReading> reading_;
  QProgressDialog* readingProgress_ = nullptr;
  QTimer* readingTicks_ = nullptr;
  QString openFolder_;              // where "Abrir…" opens, the last folder chosen in this run
  QWidget* focusParked_ = nullptr;  // the command that had the focus while the commands wait
  LabelSheet* report_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  StartRowPreview* startRowPreview_ = nullptr;
};
