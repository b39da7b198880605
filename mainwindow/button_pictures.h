// The small colour pictures on the main window's buttons.
#pragma once

#include <QPixmap>
#include <QSize>

inline constexpr QSize kWarningPictureSize{20, 19};    // "Excluir"
inline constexpr QSize kErrorPictureSize{21, 21};      // "Excluir tudo"
inline constexpr QSize kBarcodePictureSize{29, 27};    // "Gerar códigos"
inline constexpr QSize kQuestionPictureSize{34, 33};   // help
inline constexpr QSize kMagnifierPictureSize{21, 20};  // start-line preview

// Orange warning triangle with an exclamation mark (the style's warning icon).
QPixmap WarningPicture();
// Red disc with a white cross (the style's error icon).
QPixmap ErrorPicture();
// Blue disc with a white question mark (the style's question icon).
QPixmap QuestionPicture();
// A magnifying glass.
QPixmap MagnifierPicture();
// A black barcode on white, bars drawn from the program's own encoder.
QPixmap BarcodePicture();
