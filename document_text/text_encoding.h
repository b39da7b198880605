// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding of a text file as spreadsheets and mail programs write them, told from its bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file's text: UTF-16 where its byte-order mark says so and the rest reads as UTF-16, else
// UTF-8 (with or without its mark) where it reads as UTF-8, else Latin-1. None for a file of
// another kind: a NUL byte outside UTF-16 (a picture, a workbook, a program).
std::optional<QString> decodedPlainText(const QByteArray& bytes);
