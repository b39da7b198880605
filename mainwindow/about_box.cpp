// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sobre o Rotulex" box's texts and layout.
#include "mainwindow/about_box.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "platform/text.h"

#ifndef ROTULEX_VERSION
#error "the build gives the program's version as ROTULEX_VERSION"
#endif

// Outside every namespace, as Qt asks: a resource of a static library is registered by hand.
static void registerLicence() { Q_INIT_RESOURCE(licence); }

namespace {

// The GPL's own text, built in from the tree's COPYING (licence.qrc).
constexpr const char* kLicenceResource = ":/rotulex/COPYING";

// The text goes in as HTML, unescaped: the warranty paragraph relies on that for its bold words,
// so a caller with plain data has to escape it first.
QString paragraph(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text); }

QString summaryText(const Variant& variant) {
  QString html = QStringLiteral("<h2>%1</h2>").arg(programName(variant).toHtmlEscaped());
  // ROTULEX_VERSION has to expand to a string literal, since QStringLiteral builds its string at
  // compile time.
  html += paragraph(QStringLiteral("Versão %1").arg(QStringLiteral(ROTULEX_VERSION)));
  html += paragraph(QStringLiteral(
      "Folhas A4 de 27 etiquetas com código de barras dos números das declarações aduaneiras."));
  html += paragraph(QStringLiteral("© 2027 Desenvolvedores do Rotulex"));
  html += paragraph(QStringLiteral(
      "Este programa é software livre: você pode redistribuí-lo e/ou modificá-lo sob os termos "
      "da Licença Pública Geral GNU (GNU GPL), conforme publicada pela Free Software "
      "Foundation, na versão 3 da Licença ou (a seu critério) em qualquer versão posterior."));
  html += paragraph(QStringLiteral(
      "Este programa é distribuído na esperança de que seja útil, mas <b>SEM NENHUMA "
      "GARANTIA</b>; nem mesmo a garantia implícita de COMERCIABILIDADE ou de ADEQUAÇÃO A UM "
      "FIM ESPECÍFICO. Veja a Licença Pública Geral GNU para mais detalhes."));
  html += paragraph(QStringLiteral(
      "Você deve ter recebido uma cópia da Licença Pública Geral GNU junto com este programa "
      "(o arquivo COPYING; o botão \"Licença completa\" a mostra). Se não, veja "
      "https://www.gnu.org/licenses/."));
#ifdef Q_OS_WIN
  // The platform is settled here as a plain bool, so carriedParts compiles both lists on either
  // system and can be asked for either one.
  const bool windowsBuild = true;
#else
  const bool windowsBuild = false;
#endif
  html += paragraph(QStringLiteral("Componentes incluídos e suas licenças:"));
  html += QStringLiteral("<ul>");
  for (const CarriedPart& part : carriedParts(windowsBuild)) {
    // Both values go into one arg call, which fills the two places in a single pass; with chained
    // calls, a name containing "%2" would have the licence put into it.
    html += QStringLiteral("<li>%1: %2</li>")
                .arg(part.name.toHtmlEscaped(), part.licence.toHtmlEscaped());
  }
  html += QStringLiteral("</ul>");
  return html;
}

}  // namespace

QList<CarriedPart> carriedParts(bool windowsBuild) {
  // qVersion() gives the version of the Qt library in use at run time, while the other entries are
  // fixed texts to be kept in step by hand with what is shipped.
  QList<CarriedPart> parts{
      {QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
       QStringLiteral("GNU LGPL versão 3")},
      {QStringLiteral("Poppler"), QStringLiteral("GNU GPL versão 2 ou 3, usada sob a versão 3")},
      {QStringLiteral("libjpeg-turbo"),
       QStringLiteral("licenças IJG, BSD de 3 cláusulas (BSD-3-Clause) e zlib")},
  };
  if (windowsBuild) {
    parts += {
        {QStringLiteral("FreeType"), QStringLiteral("FreeType License (FTL)")},
        {QStringLiteral("Fontes Liberation 1.07.4"),
         QStringLiteral("GNU GPL versão 2 com a exceção para fontes")},
        {QStringLiteral("Bibliotecas de execução do GCC (libgcc, libstdc++)"),
         QStringLiteral("GNU GPL versão 3 com a exceção da biblioteca de execução do GCC")},
        {QStringLiteral("winpthreads (MinGW-w64)"),
         QStringLiteral("licença MIT (Expat), com partes sob a BSD de 3 cláusulas")},
    };
  }
  return parts;
}

QString programName(const Variant& variant) {
  // The name is returned as plain text; summaryText escapes it for its heading.
  return QStringLiteral("Rotulex ") + fromUtf8(variant.kindName);
}

// Both views are built at once and share one layout, with the licence hidden at first;
// onLicenceClicked only swaps which one shows. The widgets are children of the box and are deleted
// with it.
AboutBox::AboutBox(const Variant& variant, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Sobre o Rotulex"));

  summary_ = new QLabel(summaryText(variant), this);
  summary_->setObjectName(QStringLiteral("AboutText"));
  // Set outright, so that the label does not have to guess from the string whether it holds HTML.
  summary_->setTextFormat(Qt::RichText);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A word-wrapped label can shrink to a narrow, tall column; this keeps the lines at a readable
  // length.
  summary_->setMinimumWidth(460);

  licenceText_ = new QPlainTextEdit(this);
  licenceText_->setObjectName(QStringLiteral("AboutLicenceText"));
  licenceText_->setReadOnly(true);
  // The licence is laid out with spaces and line breaks, so its indents and centred headings line
  // up only in a fixed-width font.
  licenceText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Has to come before the open below, which finds the file only once the resource is registered.
  registerLicence();
  QFile licence(QString::fromLatin1(kLicenceResource));
  // If the open fails, the view stays empty and the box still comes up with its summary.
  if (licence.open(QIODevice::ReadOnly)) {
    // Set as plain text, so angle brackets in the licence appear as written instead of being read
    // as tags.
    licenceText_->setPlainText(QString::fromUtf8(licence.readAll()));
  }
  licenceText_->setMinimumSize(620, 420);
  // An explicit hide keeps the view out of sight when the dialog shows its children, and it is the
  // state that the first click on the licence button reads.
  licenceText_->hide();

  licenceButton_ = new QPushButton(QStringLiteral("Licença completa"), this);
  licenceButton_->setObjectName(QStringLiteral("AboutLicenceButton"));
  connect(licenceButton_, &QPushButton::clicked, this, [this] { onLicenceClicked(); });
  auto* closeButton = new QPushButton(QStringLiteral("Fechar"), this);
  closeButton->setObjectName(QStringLiteral("AboutCloseButton"));
  // Push buttons in a dialog are auto-default, so without this the first of them, the licence
  // button, would answer Enter when the box opens.
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(licenceButton_);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(licenceText_);
  layout->addLayout(buttons);
}

void AboutBox::onLicenceClicked() {
  // The view's own hidden flag is the only record of which side is showing. isHidden, unlike
  // isVisible, does not depend on the box itself being on screen. On the first click it is true:
  // the summary goes, the licence appears and the button reads "Voltar"; the next click undoes all
  // three.
  const bool showLicence = licenceText_->isHidden();
  summary_->setVisible(!showLicence);
  licenceText_->setVisible(showLicence);
  licenceButton_->setText(showLicence ? QStringLiteral("Voltar")
                                      : QStringLiteral("Licença completa"));
  // A hidden widget takes no room in the layout, so the box is fitted anew to the view now
  // showing, growing for the licence and shrinking back for the summary.
  adjustSize();
}
