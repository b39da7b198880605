// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help window's design.
#include "mainwindow/help_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <string_view>

#include "mainwindow/design_fonts.h"
#include "platform/text.h"

namespace {

// The window has one fixed size, so every rectangle below is a constant measured against it: the
// group spans x 7 to 408, which leaves 7 pixels on either side of the 415.
constexpr int kClientWidth = 415;
constexpr int kClientHeight = 387;
constexpr int kLeft = 402;
constexpr int kTop = 201;

// The credit line names the program, not a person.
constexpr std::string_view kCreditLine = "Rotulex — etiquetas";

// One text of the group. Its position counts from the group box's corner, not the window's, and
// `black` false leaves the label the text colour it inherits.
struct HelpText {
  int left, top, width, height;
  int fontPixels;
  bool black;
  std::string_view text;  // empty for the variant's start-row line
};

// The texts inside the "Ajuda" group, in the design's order.
constexpr std::array<HelpText, 7> kGroupTexts{{
    {16, 32, 94, 16, 13, false, "Como utilizar:"},
    {25, 54, 360, 72, 13, true,
     "Insira o número do documento no campo correspondente e clique em \">>>\" ou tecle "
     "\"enter\". Após inserir todos os números clique no botão \"Gerar Códigos\"."},
    {25, 123, 360, 47, 13, true,
     "Para excluir um código erroneamente inserido clique em \"Excluir\". Para limpar todas as "
     "inserções clique em \"Excluir tudo\"."},
    {24, 176, 366, 33, 13, false,
     "Número de cópias: Indica quantas vezes o mesmo código será repetido."},
    {24, 214, 366, 33, 13, false, ""},
    {16, 258, 98, 16, 13, false, "Observações:"},
    {25, 278, 360, 16, 15, true, "*  Só podem ser gerados 27 códigos de uma vez."},
}};

// The first instruction, which a program whose numbers hold letters words for its kind.
constexpr std::size_t kEntryText = 1;

// The label belongs to `parent`, which deletes it. A box lower than one line of `font` grows
// downwards, its top staying put; a taller one keeps its height.
QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                  bool black) {
  auto* label = new QLabel(text, parent);
  // Shown literally, so that no character of a text, such as those of ">>>", is taken for markup.
  label->setTextFormat(Qt::PlainText);
  // At least one line of the stand-in font tall, so that no descender is cut off.
  geometry.setHeight(std::max(geometry.height(), QFontMetrics(font).height()));
  label->setGeometry(geometry);
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (black) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
  }
  return label;
}

}  // namespace

// Frameless, so there is no title bar to close it by: "Ok" and Esc do that. Qt::Window keeps it a
// window of its own even with a parent.
HelpWindow::HelpWindow(const Variant& variant, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("ajuda1"));
  setFixedSize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  // The "Ok" button sets no font and takes this one; the labels and the group set theirs.
  setFont(designFont(QString::fromLatin1(kMsSansSerif), 11));
  QPalette colour = palette();
  colour.setColor(QPalette::Window,
                  QColor(variant.entryGroupColour.red, variant.entryGroupColour.green,
                         variant.entryGroupColour.blue));
  setPalette(colour);
  setAutoFillBackground(true);

  auto* group = new QGroupBox(QStringLiteral("Ajuda"), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(7, 4, 401, 327);
  group->setFont(designFont(QString::fromLatin1(kMsSansSerif), 13, true));
  for (const HelpText& row : kGroupTexts) {
    QString text = row.text.empty() ? fromUtf8(variant.helpStartRowLine) : fromUtf8(row.text);
    // Compares addresses, so the loop must go by reference: a copy of the row would never match.
    // Moving the first instruction within the table means changing kEntryText with it.
    if (&row == &kGroupTexts[kEntryText] && !variant.helpEntryText.empty()) {
      text = fromUtf8(variant.helpEntryText);
    }
    makeLabel(group, text, QRect(row.left, row.top, row.width, row.height),
              designFont(QString::fromLatin1(kMsSansSerif), row.fontPixels, true), row.black);
  }

  okButton = new QPushButton(QStringLiteral("Ok"), this);
  okButton->setObjectName(QStringLiteral("Button1"));
  okButton->setGeometry(169, 344, 75, 25);
  connect(okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
  // Esc closes it as it closes the sheet's preview.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          [this] { onOkClicked(); });

  // A child of the window, not the group, so it counts from the window's corner: it starts at x
  // 264, right of "Ok", which ends at 244.
  makeLabel(this, fromUtf8(kCreditLine), QRect(264, 364, 143, 13),
            designFont(QString::fromLatin1(kMsSansSerif), 11), true)
      ->setObjectName(QStringLiteral("CreditLine"));
}

// Hidden, not destroyed, so that the main window's help button can show the same object again.
void HelpWindow::onOkClicked() { hide(); }
