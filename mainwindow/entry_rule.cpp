// The entry rule: whether a text of the number field joins the declaration list, and why not.
#include "mainwindow/entry_rule.h"

#include <algorithm>

#include "platform/conversions.h"
#include "symbologies/digits.h"

namespace {

// A blank inside the text (an empty position before a filled one) would pass the conversion
// when it comes first and print a wrong number: it is refused like any non-number. A run of
// digits is a number at any length (a pasted one can be longer than a double holds); the
// length test then refuses it.
bool passesNumberTest(std::string_view text) {
  if (text.find(' ') != std::string_view::npos) return false;
  return IsDigitRun(text) || IsFloatText(text);
}

}  // namespace

EntryDecision DecideEntry(std::string_view fieldText, int listed, int numberLength) {
  if (!passesNumberTest(fieldText)) return EntryDecision::kNotANumber;
  if (listed >= kDeclarationListLimit) return EntryDecision::kListFull;
  if (fieldText.size() != static_cast<std::size_t>(numberLength)) {
    return EntryDecision::kWrongLength;
  }
  return EntryDecision::kAppend;
}

std::string_view EntryMessage(const Variant& variant, EntryDecision decision) {
  switch (decision) {
    case EntryDecision::kAppend:
      return {};
    case EntryDecision::kNotANumber:
      return variant.notANumberMessage;
    case EntryDecision::kListFull:
      return variant.listFullMessage;
    case EntryDecision::kWrongLength:
      return variant.wrongLengthMessage;
  }
  return {};
}
