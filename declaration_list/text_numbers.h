// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found by their shape in a text with words and other figures around them:
// an e-mail, a spreadsheet with its other columns, the text of an extract.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/pasted_numbers.h"
#include "variants/variant.h"

// The numbers of the mask's shape in the text, in order; the views point into `text`. The shape
// is the mask's: its digits, its letters in either case ("br" for "BR"), each of its other
// literals ("-", "/") written or left out. A number stands alone: no letter or digit touches
// it, and it is not one group of a longer figure joined by ".", "/" or "-" (a CNPJ, a date, a
// telephone number written with its separators, a longer run of digits). `maskPattern` is a
// design mask, "99BR999999999-9;0;_", or its pattern alone.
std::vector<std::string_view> findNumbersInText(std::string_view text,
                                                std::string_view maskPattern);

// Whether a pasted text is, whole, a number of another program's shape and not of this one's:
// a DU-E pasted into Rotulex DUIMP, a DI into Rotulex DE/DSE.
bool isAnotherProgramsNumber(std::string_view text, std::string_view ownMask);

// How a paste is taken.
enum class PasteKind {
  Nothing,        // only separators
  OneNumber,      // one text of figures: it fills the field as typing it would
  Numbers,        // several texts, each holding a digit: each through the entry rule
  TextWithWords,  // words among the figures: the numbers of the program's shape in it
};

// Several texts that each hold a digit are a paste of numbers, taken as they always were (a typo
// among them is reported); with words among them they are a text to find numbers in. One text
// is one number for the field, unless it is none but holds numbers of the program's shape
// ("DU-E:24BR0000170788").
PasteKind kindOfPaste(std::string_view pasted, const std::vector<std::string_view>& texts,
                      const Variant& variant);

// The numbers found in a text through the entry rule, as enterPastedNumbers takes texts.
PasteResult enterNumbersFoundInText(std::string_view text, int listed, const Variant& variant);

// The one message after numbers were taken from a text: how many of those found were added, and
// why each of the others was not; when none was found, that the text has none of the kind.
std::string textPasteMessage(const PasteResult& result, const Variant& variant);

// What came of one file a clerk gave the program: the numbers found in its text, or why it
// could not be read.
struct FileNumbers {
  std::string name;                  // the file's name, as the message shows it
  std::vector<std::string> numbers;  // as written in the file, in order
  std::string problem;               // why it was not read (its message); empty when it was
};

// The numbers of all files, in the files' order, through the entry rule.
PasteResult enterNumbersOfFiles(const std::vector<FileNumbers>& files, int listed,
                                const Variant& variant);

// The one message after files were read: how many numbers found were added and why each of the
// others was not, then a line for each file that could not be read and each that holds no
// number of the kind (at most a few such lines, then how many more).
std::string filesMessage(const PasteResult& result, const std::vector<FileNumbers>& files,
                         const Variant& variant);

// "O texto não tem número de DU-E."
std::string noNumberInTextMessage(const Variant& variant);
