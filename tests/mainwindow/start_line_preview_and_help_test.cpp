// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-line preview and the help window, opened from the main window's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <set>
#include <vector>

#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

// The main window with its two small windows, as start-up leaves them (no label sheet).
struct Windows {
  explicit Windows(const Variant& variant) : mainWindow(variant), helpWindow(variant) {
    mainWindow.attachWindows(nullptr, &helpWindow, &startRowPreview);
    mainWindow.show();
    mainWindow.activateWindow();
    // Activation is asynchronous, so the tests wait for it before they send keys. A constructor
    // cannot use ASSERT; a timeout is reported as a failure and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  }
  MainWindow mainWindow;
  HelpWindow helpWindow;
  StartRowPreview startRowPreview;
};

void setStartRow(MainWindow& form, const QString& text) {
  // Selecting the old text first makes the typed keys replace it; otherwise a "2" typed after "5"
  // would be added to it. Going through key events also lets a test enter text that is no number.
  form.startRowBox->lineEdit()->selectAll();
  QTest::keyClicks(form.startRowBox, text);
}

// The sheet rows whose three thumbnails are shown; a row half shown would be a fault.
std::vector<int> shownRows(const StartRowPreview& startRowPreview) {
  std::vector<int> rows;
  for (int row = 1; row <= 9; ++row) {
    int shown = 0;
    for (int column = 0; column < 3; ++column) {
      // Thumbnails are numbered from 1, row by row: row 2, column 0 is 3 * 1 + 0 + 1 = 4.
      // isHidden() reports the thumbnail's own state, so the answer does not depend on whether the
      // window itself is open.
      if (!startRowPreview.thumbnail(3 * (row - 1) + column + 1)->isHidden()) ++shown;
    }
    // A row with one or two thumbnails fails here and is also left out of the result.
    EXPECT_TRUE(shown == 0 || shown == 3) << "row " << row;
    if (shown == 3) rows.push_back(row);
  }
  return rows;
}

// The cases run in order on one preview window, so each starts from what the one before left
// hidden. Going from start row 5 to 2 must bring rows 2 to 4 back, which a preview that only hides
// would miss.
TEST(StartLinePreview, HidesTheRowsBeforeTheStartRow) {
  struct Case {
    const char* note;
    const char* startRow;
    std::vector<int> shown;
  };
  const std::vector<Case> cases{
      {"start row 1: the whole sheet", "1", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"start row 5: rows 1 to 4 hidden", "5", {5, 6, 7, 8, 9}},
      {"then start row 2: only row 1 hidden", "2", {2, 3, 4, 5, 6, 7, 8, 9}},
      {"start row 9: only the last row", "9", {9}},
      {"a start row past the sheet still shows row 9", "12", {9}},
      {"start row 0: nothing hidden", "0", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"start row 3 again, after the others", "3", {3, 4, 5, 6, 7, 8, 9}},
      {"a negative start row: nothing hidden", "-4", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  Windows windows(exportVariant());
  MessageRecorder recorder(windows.mainWindow);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    setStartRow(windows.mainWindow, QString::fromLatin1(row.startRow));
    // Pressed while the window is open, too: the thumbnails follow the new start row.
    QTest::mouseClick(windows.mainWindow.startRowPreviewButton, Qt::LeftButton);
    EXPECT_TRUE(windows.startRowPreview.isVisible());
    EXPECT_EQ(shownRows(windows.startRowPreview), row.shown);
  }
  // One recorder spans the whole loop, so this also shows that the start rows outside the sheet,
  // 0, 12 and -4, bring up no box.
  EXPECT_TRUE(recorder.titles.isEmpty());
}

TEST(StartLinePreview, AStartRowThatIsNoWholeNumberShowsTheErrorBoxOnly) {
  Windows windows(importVariant());
  MessageRecorder recorder(windows.mainWindow);
  setStartRow(windows.mainWindow, QStringLiteral("abc"));
  QTest::mouseClick(windows.mainWindow.startRowPreviewButton, Qt::LeftButton);
  EXPECT_EQ(recorder.errors, QStringList{"'abc' is not a valid integer value."});
  EXPECT_TRUE(recorder.messages.isEmpty());
  // The window has not been opened before in this test, so the failed conversion must end the
  // click before the preview is shown.
  EXPECT_FALSE(windows.startRowPreview.isVisible());
}

TEST(StartLinePreview, ThumbnailsShowThePictureScaledIntoTheirBoxes) {
  Windows windows(exportVariant());
  EXPECT_EQ(windows.startRowPreview.windowTitle(), "Visualização");
  EXPECT_EQ(windows.startRowPreview.size(), QSize(307, 390));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(windows.startRowPreview.minimumSize(), windows.startRowPreview.maximumSize());
  EXPECT_EQ(windows.startRowPreview.pos(), QPoint(426, 217));
  // Scaled to the box width of 82, the height becomes 35 * 82 / 92 = 31.2, hence the pixmap height
  // of 31 expected below.
  EXPECT_EQ(windows.startRowPreview.picture().size(), QSize(92, 35));
  const std::vector<int> lefts{8, 112, 216};
  // The rows are 41 or 42 pixels apart, so their tops are listed and not calculated.
  const std::vector<int> tops{8, 50, 92, 133, 175, 217, 258, 300, 342};
  for (int k = 0; k < 27; ++k) {
    SCOPED_TRACE(k);
    const QLabel* image = windows.startRowPreview.thumbnail(k + 1);
    EXPECT_EQ(image->objectName(), QStringLiteral("Image%1").arg(k + 1));
    // The remainder gives the column and the quotient the row: k = 4 is Image5, in column 1 and
    // row 1, at (112, 50).
    EXPECT_EQ(image->geometry(), QRect(lefts[k % 3], tops[k / 3], 82, 34));
    // Scaled down proportionally: the full width, the height by the picture's proportion.
    EXPECT_EQ(image->pixmap().size(), QSize(82, 31));
  }
  QTest::mouseClick(windows.mainWindow.startRowPreviewButton, Qt::LeftButton);
  const QImage painted = windows.startRowPreview.grab().toImage();
  // The thumbnails start at 8, so this pixel belongs to the window's own background.
  EXPECT_EQ(painted.pixelColor(3, 3), QColor(Qt::white));
  // The picture centred in Image1: white quiet zone at the box's edge, dark bars in the middle.
  int dark = 0;
  // Samples one line through the middle of Image1, which covers columns 8 to 89; 17 is half the
  // box height of 34.
  for (int x = 8; x < 90; ++x) dark += qGray(painted.pixel(x, 8 + 17)) < 100 ? 1 : 0;
  // A loose lower bound, because the exact columns left dark depend on how the picture is scaled
  // down.
  EXPECT_GT(dark, 15);
  EXPECT_GT(qGray(painted.pixel(9, 8 + 17)), 200);
}

TEST(StartLinePreview, ClosingItLeavesTheMainWindowRunning) {
  Windows windows(exportVariant());
  QTest::mouseClick(windows.mainWindow.startRowPreviewButton, Qt::LeftButton);
  ASSERT_TRUE(windows.startRowPreview.isVisible());
  // The preview is a member of Windows and is used again below, so closing must only hide it and
  // never delete it.
  windows.startRowPreview.close();
  EXPECT_FALSE(windows.startRowPreview.isVisible());
  EXPECT_TRUE(windows.mainWindow.isVisible());
  // Shown again, it is the same window.
  setStartRow(windows.mainWindow, QStringLiteral("4"));
  QTest::mouseClick(windows.mainWindow.startRowPreviewButton, Qt::LeftButton);
  EXPECT_TRUE(windows.startRowPreview.isVisible());
  EXPECT_EQ(shownRows(windows.startRowPreview), (std::vector<int>{4, 5, 6, 7, 8, 9}));
}

// The search goes through nested children too, so labels inside the group box are found. A set
// makes the order of the labels irrelevant and merges equal texts.
std::set<QString> helpTexts(const HelpWindow& help) {
  std::set<QString> texts;
  for (const QLabel* label : help.findChildren<QLabel*>()) texts.insert(label->text());
  return texts;
}

TEST(Help, HoldsTheDesignsTextsInEveryProgram) {
  const QString designsEntryText =
      "Insira o número do documento no campo correspondente e clique em \">>>\" ou tecle "
      "\"enter\". Após inserir todos os números clique no botão \"Gerar Códigos\".";
  const std::set<QString> common{
      "Como utilizar:",
      "Para excluir um código erroneamente inserido clique em \"Excluir\". Para limpar todas as "
      "inserções clique em \"Excluir tudo\".",
      "Número de cópias: Indica quantas vezes o mesmo código será repetido.",
      "Observações:",
      "*  Só podem ser gerados 27 códigos de uma vez.",
      "Rotulex — etiquetas",
  };
  struct Case {
    const Variant* variant;
    QString startRowLine;
    QString entryText;
  };
  const std::vector<Case> cases{
      {&exportVariant(),
       "linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
       designsEntryText},
      {&importVariant(),
       "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
       designsEntryText},
      {&dueVariant(),
       "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
       "Digite só os algarismos da DU-E: o \"BR\" e o hífen já estão no campo. Clique em "
       "\">>>\" ou tecle \"enter\". Após inserir todos os números clique no botão \"Gerar "
       "Códigos\"."},
      {&duimpVariant(),
       "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
       "Digite só os algarismos da DUIMP: o \"BR\" e o hífen já estão no campo. Clique em "
       "\">>>\" ou tecle \"enter\". Após inserir todos os números clique no botão \"Gerar "
       "Códigos\"."},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.startRowLine.toStdString());
    // Comes before the window is built so that the labels take their fonts with the substitutes in
    // place; the fit checks below measure with those fonts.
    installDesignFontSubstitutes();
    HelpWindow help(*row.variant);
    // Copied afresh for each variant: six shared texts and two of its own make eight. The sets are
    // compared whole, so a missing label text fails as much as an extra one.
    std::set<QString> expected = common;
    expected.insert(row.startRowLine);
    expected.insert(row.entryText);
    EXPECT_EQ(helpTexts(help), expected);
    EXPECT_EQ(help.findChild<QGroupBox*>()->title(), "Ajuda");
    EXPECT_EQ(help.okButton->text(), "Ok");
    EXPECT_EQ(help.okButton->geometry(), QRect(169, 344, 75, 25));
    EXPECT_EQ(help.size(), QSize(415, 387));
    EXPECT_EQ(help.pos(), QPoint(402, 201));
    EXPECT_TRUE(help.windowFlags() & Qt::FramelessWindowHint);
    // Every text fits its fixed box: wrapped lines within the height, nothing clipped.
    for (const QLabel* label : help.findChildren<QLabel*>()) {
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
      const QFontMetrics metrics(label->font());
      // Lines wrap at spaces, so a single word wider than the label would be clipped even where
      // the height is enough. The double space after the asterisk yields an empty word, which
      // measures zero.
      for (const QString& word : label->text().split(QLatin1Char(' '))) {
        EXPECT_LE(metrics.horizontalAdvance(word), label->width());
      }
    }
    const QImage painted = help.grab().toImage();
    // A point near the bottom left corner, below the button, which ends at 344 + 25 = 369, so it
    // shows the window's background.
    const QColor ground = painted.pixelColor(2, 380);
    EXPECT_EQ(ground, QColor(row.variant->entryGroupColour.red, row.variant->entryGroupColour.green,
                             row.variant->entryGroupColour.blue));
  }
}

TEST(Help, OkHidesItAndTheHelpButtonShowsItAgainUnchanged) {
  Windows windows(exportVariant());
  EXPECT_FALSE(windows.helpWindow.isVisible());
  QTest::mouseClick(windows.mainWindow.helpButton, Qt::LeftButton);
  // The click has returned with help open, so the window is not run as a dialog that holds its
  // caller until it is closed.
  EXPECT_TRUE(windows.helpWindow.isVisible());
  // Kept from the first showing, to compare with the texts after help has been hidden and shown
  // again.
  const std::set<QString> shown = helpTexts(windows.helpWindow);
  QTest::mouseClick(windows.helpWindow.okButton, Qt::LeftButton);
  EXPECT_FALSE(windows.helpWindow.isVisible());
  EXPECT_TRUE(windows.mainWindow.isVisible());
  QTest::mouseClick(windows.mainWindow.helpButton, Qt::LeftButton);
  EXPECT_TRUE(windows.helpWindow.isVisible());
  EXPECT_EQ(helpTexts(windows.helpWindow), shown);
  // Hiding and showing again must not let the window be placed somewhere else.
  EXPECT_EQ(windows.helpWindow.pos(), QPoint(402, 201));
  // The main window stays usable while help is open.
  QTest::keyClicks(windows.mainWindow.numberField, QStringLiteral("12345678901"));
  QTest::mouseClick(windows.mainWindow.addButton, Qt::LeftButton);
  EXPECT_EQ(windows.mainWindow.declarationList->count(), 1);
}

}  // namespace
