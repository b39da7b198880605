// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point for tests that need a QApplication (run headless, offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "document_text/document_reader.h"

int main(int argc, char** argv) {
  // The windows under test read files in a reader that is this program started again.
  if (startedAsDocumentReader(argc, argv)) return runDocumentReader();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
