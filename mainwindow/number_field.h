// The number field: a line edit with the design's input mask, and the text it stands for.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <string_view>

// A mask as the design writes it, "pattern;save literals;blank": "9999999999-9;0;_".
// In the pattern '9' is a digit position that may stay empty and '0' one that must be filled;
// every other character is a literal.
struct DesignMask {
  QString pattern;
  bool saveLiterals = false;
  QChar blank = QLatin1Char('_');
};

DesignMask ParseDesignMask(std::string_view designMask);

// The same mask in QLineEdit's notation: the design's optional digit '9' is Qt's '0', its
// required digit '0' is Qt's '9', literals that Qt would read as mask characters are escaped.
QString QtInputMask(const DesignMask& mask);

// The field's text from what the field shows (QLineEdit::displayText, one character per mask
// position, empty positions shown as the blank character): the literals left out (unless the
// mask saves them), empty positions at the end dropped, and an empty position followed by a
// filled one read as a blank (' ').
QString MaskedFieldText(const QString& displayText, const DesignMask& mask);

class TMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TMaskEdit(QWidget* parent = nullptr);

  void SetEditMask(std::string_view designMask);
  // The field's text as the entry rule reads it (see MaskedFieldText).
  QString Text() const;

  // Runs for a character key before the field handles it; the key is not consumed.
  // Enter arrives as character 13.
  std::function<void(QChar key)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DesignMask mask_;
};
