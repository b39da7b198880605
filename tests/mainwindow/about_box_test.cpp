// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sobre o Rotulex" box, opened from the help window's button in each program.
#include "mainwindow/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "variants/variant.h"

#ifndef ROTULEX_VERSION
#error "the build gives the program's version as ROTULEX_VERSION"
#endif
#ifndef ROTULEX_SOURCE_DIR
#error "the build gives the tree's folder as ROTULEX_SOURCE_DIR"
#endif

namespace {

// The help window shown, as its button in the main window leaves it.
struct ShownHelp {
  explicit ShownHelp(const Variant& variant) : help(variant) {
    installDesignFontSubstitutes();
    help.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&help));
  }
  QPushButton* aboutButton() { return help.findChild<QPushButton*>("AboutButton"); }
  AboutBox* box() { return help.findChild<AboutBox*>("AboutBox"); }

  HelpWindow help;
};

// Clicks the help window's "Sobre o Rotulex" and says whether the click came back while the box
// was still open: a box run in a loop of its own would hold the click until it closed, so a
// timer closes it and the click comes back too late.
bool clickReturnsWithTheBoxOpen(ShownHelp& shown) {
  bool clickReturned = false;
  bool boxClosedByTimer = false;
  QTimer::singleShot(1000, [&] {
    if (clickReturned) return;
    boxClosedByTimer = true;
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  QTest::mouseClick(shown.aboutButton(), Qt::LeftButton);
  clickReturned = true;
  return !boxClosedByTimer && shown.box() != nullptr && shown.box()->isVisible();
}

// What the box shows, as a reader sees it (the rich text without its markup).
QString shownText(AboutBox& box) {
  QTextDocument document;
  document.setHtml(box.findChild<QLabel*>("AboutText")->text());
  return document.toPlainText();
}

TEST(AboutBox, TheHelpWindowsButtonOpensItWithoutWaitingForIt) {
  ShownHelp shown(exportVariant());
  QPushButton* button = shown.aboutButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Sobre o Rotulex");
  // Left of "Ok", inside the window, its text whole.
  EXPECT_TRUE(QRect(QPoint(0, 0), shown.help.size()).contains(button->geometry()));
  EXPECT_FALSE(button->geometry().intersects(shown.help.okButton->geometry()));
  EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width());

  ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
  AboutBox* box = shown.box();
  EXPECT_EQ(box->windowTitle(), "Sobre o Rotulex");
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(shown.help.isVisible());
}

TEST(AboutBox, NamesTheProgramItsVersionItsLicenceAndNoWarrantyInEveryProgram) {
  struct Case {
    const Variant* variant;
    QString name;
  };
  const std::vector<Case> cases{
      {&exportVariant(), "Rotulex DE/DSE"},
      {&importVariant(), "Rotulex DI/DSI"},
      {&dueVariant(), "Rotulex DU-E"},
      {&duimpVariant(), "Rotulex DUIMP"},
  };
  // The menu entries' names (packaging/*.desktop) and the build's version.
  const std::vector<QString> everyProgramSays{
      QStringLiteral("Versão ") + QStringLiteral(ROTULEX_VERSION),
      "Este programa é software livre",
      "Licença Pública Geral GNU (GNU GPL)",
      "na versão 3 da Licença ou (a seu critério) em qualquer versão posterior",
      "SEM NENHUMA GARANTIA",
      "https://www.gnu.org/licenses/",
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name.toStdString());
    ShownHelp shown(*row.variant);
    ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
    const QString text = shownText(*shown.box());
    EXPECT_TRUE(text.startsWith(row.name + QLatin1Char('\n'))) << text.toStdString();
    for (const QString& phrase : everyProgramSays) {
      EXPECT_TRUE(text.contains(phrase)) << phrase.toStdString();
    }
  }
}

TEST(AboutBox, ListsThePartsTheProgramCarriesWithTheirLicences) {
  ShownHelp shown(dueVariant());
  ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
  const QString text = shownText(*shown.box());
  // The libraries the Linux programs link, and the licence each is taken under.
  const std::vector<QString> linuxParts{
      QStringLiteral("Qt %1: GNU LGPL versão 3").arg(QString::fromLatin1(qVersion())),
      "Poppler: GNU GPL versão 2 ou 3, usada sob a versão 3",
      "libjpeg-turbo: licenças IJG, BSD de 3 cláusulas (BSD-3-Clause) e zlib",
  };
  for (const QString& part : linuxParts) {
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
  }
  // What only the Windows build carries beside the program is not claimed on Linux.
  for (const char* windowsOnly : {"FreeType", "Liberation", "GCC", "winpthreads"}) {
    EXPECT_FALSE(text.contains(QLatin1String(windowsOnly))) << windowsOnly;
  }
}

TEST(AboutBox, TheWindowsBuildAlsoNamesItsFontsFreeTypeAndTheCompilersRunTime) {
  struct Expected {
    QString name;
    QString licence;
  };
  const std::vector<Expected> windowsOnly{
      {"FreeType", "FreeType License (FTL)"},
      // Debian 12's fonts-liberation, which the Windows installers carry.
      {"Fontes Liberation 1.07.4", "GNU GPL versão 2 com a exceção para fontes"},
      {"Bibliotecas de execução do GCC (libgcc, libstdc++)",
       "GNU GPL versão 3 com a exceção da biblioteca de execução do GCC"},
      {"winpthreads (MinGW-w64)", "licença MIT (Expat), com partes sob a BSD de 3 cláusulas"},
  };
  const QList<CarriedPart> onLinux = carriedParts(false);
  const QList<CarriedPart> onWindows = carriedParts(true);
  EXPECT_EQ(onWindows.size(), onLinux.size() + static_cast<qsizetype>(windowsOnly.size()));
  for (const CarriedPart& part : onLinux) {
    SCOPED_TRACE(part.name.toStdString());
    EXPECT_TRUE(std::any_of(onWindows.begin(), onWindows.end(), [&](const CarriedPart& other) {
      return other.name == part.name && other.licence == part.licence;
    }));
  }
  for (const Expected& part : windowsOnly) {
    SCOPED_TRACE(part.name.toStdString());
    EXPECT_TRUE(std::any_of(onWindows.begin(), onWindows.end(), [&](const CarriedPart& other) {
      return other.name == part.name && other.licence == part.licence;
    }));
    EXPECT_FALSE(std::any_of(onLinux.begin(), onLinux.end(),
                             [&](const CarriedPart& other) { return other.name == part.name; }));
  }
}

TEST(AboutBox, ShowsTheLicencesWholeTextAndGoesBack) {
  ShownHelp shown(duimpVariant());
  ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
  AboutBox* box = shown.box();
  auto* licenceText = box->findChild<QPlainTextEdit*>("AboutLicenceText");
  auto* licenceButton = box->findChild<QPushButton*>("AboutLicenceButton");
  auto* summary = box->findChild<QLabel*>("AboutText");
  EXPECT_FALSE(licenceText->isVisible());
  EXPECT_EQ(licenceButton->text(), "Licença completa");

  QTest::mouseClick(licenceButton, Qt::LeftButton);
  EXPECT_TRUE(licenceText->isVisible());
  EXPECT_FALSE(summary->isVisible());
  EXPECT_TRUE(licenceText->isReadOnly());
  // The tree's own COPYING, whole: the text a Windows machine has nowhere else.
  QFile copying(QStringLiteral(ROTULEX_SOURCE_DIR "/COPYING"));
  ASSERT_TRUE(copying.open(QIODevice::ReadOnly));
  EXPECT_EQ(licenceText->toPlainText(), QString::fromUtf8(copying.readAll()));
  EXPECT_TRUE(licenceText->toPlainText().startsWith(
      QStringLiteral("                    GNU GENERAL PUBLIC LICENSE\n"
                     "                       Version 3, 29 June 2007")));

  QTest::mouseClick(licenceButton, Qt::LeftButton);
  EXPECT_FALSE(licenceText->isVisible());
  EXPECT_TRUE(summary->isVisible());
  EXPECT_EQ(licenceButton->text(), "Licença completa");
}

TEST(AboutBox, FecharAndEscCloseTheBoxAndLeaveTheHelpWindowOpen) {
  ShownHelp shown(importVariant());
  struct Way {
    const char* why;
    std::function<void(AboutBox&)> close;
  };
  const std::vector<Way> ways{
      {"the box's own button",
       [](AboutBox& box) {
         QTest::mouseClick(box.findChild<QPushButton*>("AboutCloseButton"), Qt::LeftButton);
       }},
      // Esc closes the help window too, but only when the help window itself has the keys.
      {"Esc in the box", [](AboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.why);
    ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
    AboutBox* box = shown.box();
    way.close(*box);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(shown.help.isVisible());
  }
  // Opened again, it is the same box, not one more window each time.
  ASSERT_TRUE(clickReturnsWithTheBoxOpen(shown));
  EXPECT_EQ(shown.help.findChildren<AboutBox*>().size(), 1);
}

}  // namespace
