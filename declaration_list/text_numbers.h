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

// The numbers of the mask's shape in the text, in order, each as written. The shape is the
// mask's: its digits, its letters in either case ("br" for "BR"), each of its other literals
// ("-", "/") written or left out. A number stands alone: no letter or digit touches it, and it
// is not one group of a longer figure joined by ".", "/" or "-" (a CNPJ, a date, a telephone
// number written with its separators, a longer run of digits). `maskPattern` is a design mask,
// "99BR999999999-9;0;_", or its pattern alone.
//
// The text is read as the clerk sees it: the invisible marks (U+200B to U+200F, U+2060, U+FEFF)
// are not there. A number a line break cut in two, as a narrow table column or a mail program
// cuts it, is joined where its first piece ends one line and the rest begins the next (spaces
// and tabs beside the break aside), or where the rest stands on the next line right below the
// piece, a blank after the piece (a table's row read across the page: its column in
// characters, or one off); each stands alone, and the break falls right after the number's "-"
// ("2345678901-" then "2"), or, for the numbers with a check digit (DU-E, DUIMP: the masks with
// letters), anywhere inside when the joined number's check digit matches ("25BR0019360" then
// "663"). A piece or a rest that is itself a number of a program's shape is never joined, nor a
// number across pages (which a form feed separates) or a blank line. A joined number is written
// as its two pieces, put together.
std::vector<std::string> findNumbersInText(std::string_view text, std::string_view maskPattern);

// The text as the clerk sees it: without the invisible marks (U+200B to U+200F, U+2060, U+FEFF),
// which a pasted number may carry inside where it was copied from a web page or a mail.
std::string withoutInvisibleMarks(std::string_view text);

// The cells of a spreadsheet's text that a spreadsheet turned from a number of the mask's kind
// into another figure, as written: digits alone, one or two fewer than the kind's number has,
// without a leading zero (a column saved as numbers drops the zeros a number begins with), or
// a figure in scientific notation of the same size ("2,00891E+10", "2.00891E+10"). A text is a
// spreadsheet's when every line that is not blank holds the same number of cells split by tabs,
// semicolons or commas (quotes kept together). A text of one cell a line is a spreadsheet's
// column when `oneColumn` says so (a CSV file) or when every line after the first (its heading)
// is one figure without blanks (a column copied); a mail's lines have words. Only a column of the
// kind is looked at: its first cell names the kind ("DE", "Nº da DI"), or another of its cells is a
// number of the kind, or the text has one column. The numbers with letters (DU-E, DUIMP) stay
// text in a spreadsheet, which keeps their every digit: none for their masks.
std::vector<std::string> findDamagedCells(std::string_view text, std::string_view maskPattern,
                                          bool oneColumn);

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

// The numbers found in a text through the entry rule, each declaration once: a number met again
// in the text is counted as repeated and not taken again, one the list holds already (`listed`,
// the list's entries) is named as such. Where the text is a spreadsheet's (of two columns or
// more), the cells a spreadsheet damaged are named too; none is added.
PasteResult enterNumbersFoundInText(std::string_view text, const std::vector<std::string>& listed,
                                    const Variant& variant);

// The one message after numbers were taken from a text: how many of those found were added, and
// why each of the others was not; when none was found, that the text has none of the kind.
std::string textPasteMessage(const PasteResult& result, const Variant& variant);

// Why the document reader gave up a file it was reading.
enum class ReaderFailure {
  None,
  TooComplex,  // it passed the reader's memory, or its text the answer's size
  NoAnswer,    // no answer within the time for one file (a share that stopped answering)
  Stopped,     // the reader died on it, or answered nonsense
};

// What came of one file a clerk gave the program: the numbers found in its text, or why it
// could not be read.
struct FileNumbers {
  std::string name;                  // the file's name, as the message shows it
  std::vector<std::string> numbers;  // as written in the file, in order
  std::string problem;               // why it was not read (its message); empty when it was
  ReaderFailure failure = ReaderFailure::None;  // why the reader gave it up
  int answerSeconds = 0;                        // the time the reader had, for NoAnswer
  // Its cells a spreadsheet damaged, as written.
  std::vector<std::string> damaged = {};
};

// The numbers of a file's text, and the cells a spreadsheet damaged in a spreadsheet's text: a
// CSV file (of one column or more) or a text file of two columns or more; a PDF's text ("….pdf")
// is an extract's or a listing's, whose figures are never cells.
FileNumbers numbersOfFile(std::string name, std::string_view text, std::string_view maskPattern);

// The numbers of all files, in the files' order, through the entry rule, each declaration once
// across the files and the list (as enterNumbersFoundInText), and their damaged cells named.
PasteResult enterNumbersOfFiles(const std::vector<FileNumbers>& files,
                                const std::vector<std::string>& listed, const Variant& variant);

// The one message after files were read: how many numbers found were added and why each of the
// others was not, then a line for each file that could not be read and each that holds no
// number of the kind (at most a few such lines, then how many more). A file's name is shown
// with its control and direction characters as "?", so that it cannot break or turn a line.
std::string filesMessage(const PasteResult& result, const std::vector<FileNumbers>& files,
                         const Variant& variant);

// "O texto não tem número de DU-E."
std::string noNumberInTextMessage(const Variant& variant);
