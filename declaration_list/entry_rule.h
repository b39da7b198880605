// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry rule: whether a text of the number field joins the declaration list, and why not.
#pragma once

#include <string_view>

#include "declaration_list/sheet_grid.h"
#include "platform/result.h"
#include "variants/variant.h"

// The declaration list holds at most this many entries through the entry rule: one sheet's cells.
inline constexpr int kDeclarationListLimit = kSheetCells;

enum class EntryDecision {
  Append,              // the text joins the end of the list
  NotANumber,          // the number test failed; the field keeps the text
  ListFull,            // the list already holds kDeclarationListLimit entries; the field keeps it
  WrongLength,         // a number, but not a declaration number's length; the field is emptied
  CheckDigitMismatch,  // complete, but its check digit does not match; the field keeps it
};

// The rule's tests in their order: the number test, the list-full test, the length test.
// `fieldText` is the field's text (UTF-8), `listed` the entries the list holds already.
EntryDecision decideEntry(std::string_view fieldText, int listed, int numberLength);

// The rule for the variant's numbers. Where its mask holds letters ("BR"), they stand in the
// text at the mask's places (typed, they cannot be other) and the number test looks at the
// digits around them; a variant with a check digit refuses, after the length test, a number
// whose last digit does not match the others.
EntryDecision decideEntry(std::string_view fieldText, int listed, const Variant& variant);

// After an append and after the length message the field is emptied and takes the focus.
constexpr bool entryEmptiesTheField(EntryDecision decision) {
  return decision == EntryDecision::Append || decision == EntryDecision::WrongLength;
}

// The rule's answer for a decision: done for kAppend; for a refusal an Error whose kind is the
// decision and whose text is the variant's message for it.
Result<void, EntryDecision> entryAnswer(const Variant& variant, EntryDecision decision);
