// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry rule: whether a text of the number field joins the declaration list, and why not.
#include "declaration_list/entry_rule.h"

#include <algorithm>
#include <optional>
#include <string>

#include "declaration_list/check_digit.h"
#include "platform/conversions.h"
#include "symbologies/digits.h"

namespace {

// A blank inside the text (an empty position before a filled one) would pass the conversion
// when it comes first and print a wrong number: it is refused like any non-number. A run of
// digits is a number at any length (a pasted one can be longer than a double holds); the
// length test then refuses it.
bool passesNumberTest(std::string_view text) {
  if (text.find(' ') != std::string_view::npos) return false;
  return isDigitRun(text) || isFloatText(text);
}

bool isDigitPosition(char c) { return c == '9' || c == '0'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text without the mask's letters, or none when a letter is not the mask's at its place.
// The letters' places count in the field's text, where the other literals are left out.
std::optional<std::string> withoutLetters(std::string_view fieldText, std::string_view mask) {
  const std::string_view pattern = mask.substr(0, mask.find(';'));
  std::string rest;
  std::size_t at = 0;  // place in the field's text
  for (const char m : pattern) {
    if (at >= fieldText.size()) break;
    if (isDigitPosition(m)) {
      rest += fieldText[at++];
    } else if (isLetter(m)) {
      if (fieldText[at++] != m) return std::nullopt;
    }
  }
  // Beyond the mask (a pasted text too long) everything is the number's.
  if (at < fieldText.size()) rest += fieldText.substr(at);
  return rest;
}

}  // namespace

EntryDecision decideEntry(std::string_view fieldText, int listed, int numberLength) {
  if (!passesNumberTest(fieldText)) return EntryDecision::NotANumber;
  if (listed >= kDeclarationListLimit) return EntryDecision::ListFull;
  if (fieldText.size() != static_cast<std::size_t>(numberLength)) {
    return EntryDecision::WrongLength;
  }
  return EntryDecision::Append;
}

EntryDecision decideEntry(std::string_view fieldText, int listed, const Variant& variant) {
  const std::optional<std::string> digits = withoutLetters(fieldText, variant.inputMask);
  if (!digits) return EntryDecision::NotANumber;
  // Around letters only the digits the field takes count as a number: "24BR1e5" is none.
  const bool hasLetters = digits->size() != fieldText.size();
  if (hasLetters ? !isDigitRun(*digits) : !passesNumberTest(fieldText)) {
    return EntryDecision::NotANumber;
  }
  const EntryDecision decision = decideEntry(
      hasLetters ? *digits : fieldText, listed,
      variant.declarationNumberLength - static_cast<int>(fieldText.size() - digits->size()));
  if (decision != EntryDecision::Append) return decision;
  if (variant.hasCheckDigit && !checkDigitMatches(*digits)) {
    return EntryDecision::CheckDigitMismatch;
  }
  return EntryDecision::Append;
}

Result<void, EntryDecision> entryAnswer(const Variant& variant, EntryDecision decision) {
  std::string_view message;
  switch (decision) {
    case EntryDecision::Append:
      return {};
    case EntryDecision::NotANumber:
      message = variant.notANumberMessage;
      break;
    case EntryDecision::ListFull:
      message = variant.listFullMessage;
      break;
    case EntryDecision::WrongLength:
      message = variant.wrongLengthMessage;
      break;
    case EntryDecision::CheckDigitMismatch:
      message = variant.checkDigitMessage;
      break;
  }
  return Error(decision, std::string(message));
}
