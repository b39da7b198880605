// The entry rule: whether a text of the number field joins the declaration list, and why not.
#pragma once

#include <string_view>

#include "declaration_list/sheet_grid.h"
#include "platform/result.h"
#include "variants/variant.h"

// The declaration list holds at most this many entries through the entry rule: one sheet's cells.
inline constexpr int kDeclarationListLimit = kSheetCells;

enum class EntryDecision {
  kAppend,              // the text joins the end of the list
  kNotANumber,          // the number test failed; the field keeps the text
  kListFull,            // the list already holds kDeclarationListLimit entries; the field keeps it
  kWrongLength,         // a number, but not a declaration number's length; the field is emptied
  kCheckDigitMismatch,  // complete, but its check digit does not match; the field keeps it
};

// The rule's tests in their order: the number test, the list-full test, the length test.
// `fieldText` is the field's text (UTF-8), `listed` the entries the list holds already.
EntryDecision DecideEntry(std::string_view fieldText, int listed, int numberLength);

// The rule for the variant's numbers. Where its mask holds letters ("BR"), they stand in the
// text at the mask's places (typed, they cannot be other) and the number test looks at the
// digits around them; a variant with a check digit refuses, after the length test, a number
// whose last digit does not match the others.
EntryDecision DecideEntry(std::string_view fieldText, int listed, const Variant& variant);

// After an append and after the length message the field is emptied and takes the focus.
constexpr bool EntryEmptiesTheField(EntryDecision decision) {
  return decision == EntryDecision::kAppend || decision == EntryDecision::kWrongLength;
}

// The rule's answer for a decision: done for kAppend; for a refusal an Error whose kind is the
// decision and whose text is the variant's message for it.
Result<void, EntryDecision> EntryAnswer(const Variant& variant, EntryDecision decision);
