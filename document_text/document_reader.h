// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document reader: the program started again, apart from the window, to read files.
#pragma once

#include <QtGlobal>

// The most memory the reader may take: no extract comes near it, and a file made to take all of
// the machine's stops there.
inline constexpr qint64 kReaderMemoryBytes = 1024LL * 1024 * 1024;

// Whether the program was started as the document reader (kDocumentReaderArgument first).
bool startedAsDocumentReader(int argc, char** argv);

// The reader's whole run: it takes its limits, reads the paths on stdin and answers each file on
// stdout (reader_protocol.h), and returns the process's exit code once stdin ends. Needs no
// application object. The environment variable ROTULEX_READER_STOP_ON names a file (by its name)
// on which the reader aborts, as a crash inside the PDF library would: the tests' way to crash it.
int runDocumentReader();
