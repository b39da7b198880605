// The number field: a line edit with the design's input mask, reading the text it stands for.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <string_view>

#include "mainwindow/masked_text.h"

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
