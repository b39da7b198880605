// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode element's 8-bit text and its one conversion each way to the windows' QString.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* note;
  QString windows;    // as a window holds it
  std::string bytes;  // as the element holds it
  QString back;       // the element's text shown in a window again
};

TEST(Latin1Text, OneByteACharacterAndBack) {
  const std::vector<Case> cases = {
      {"a declaration number: digits and BR stay as they are", QStringLiteral("24BR0000170788"),
       "24BR0000170788", QStringLiteral("24BR0000170788")},
      {"a Portuguese letter of Latin-1 is one byte and comes back", QString::fromUtf8("Declaração"),
       "Declara\xE7\xE3o", QString::fromUtf8("Declaração")},
      {"a character outside Latin-1 becomes '?', never a byte of its UTF-8",
       QString::fromUtf8("€5"), "?5", QStringLiteral("?5")},
      {"an empty text stays empty", QString(), "", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Latin1Text text = Latin1Text::fromQString(c.windows);
    EXPECT_EQ(text.bytes(), c.bytes);
    EXPECT_EQ(text.toQString(), c.back);
  }
}

// Every byte is a character of its own: an 8-bit text shown and read back keeps every byte.
TEST(Latin1Text, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString shown = Latin1Text(all).toQString();
  EXPECT_EQ(shown.size(), 255);
  EXPECT_EQ(Latin1Text::fromQString(shown).bytes(), all);
}

}  // namespace
