// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Several numbers pasted at once: the split, each text's reading, the entry rule in turn and the
// one message, on any pasted text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/entry_rule.h"
#include "declaration_list/pasted_numbers.h"
#include "fuzz/fuzz_support.h"
#include "variants/variant.h"

namespace {

// Runs one paste through splitting, entering and message building, and aborts at the first
// property that fails. The split texts are checked first and then read one by one. The same views
// go to the batch entry, whose result is compared with a replay that calls the single-entry rule
// for each text. The message is checked last, against that same result. All the texts are views
// into the fuzz input, so they are valid only during the call.
constexpr std::string_view kSeparators = "\r\n\t;, \v\f";

bool isSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

// Well-formed UTF-8 by the plainest reading: the message box must get whole characters.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // The cast to unsigned keeps the shifts below non-negative. For example, 0xE2 >> 4 is 14, so
    // three bytes are expected, while a continuation byte such as 0x80 matches no case and gets
    // length 0.
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void checkSplit(std::string_view pasted, const std::vector<std::string_view>& texts) {
  std::string joined;
  for (const std::string_view text : texts) {
    require(!text.empty(), "no empty text");
    for (const char c : text) require(!isSeparator(c), "no separator inside a text");
    // Compares addresses, not contents: a text equal to part of the paste but stored elsewhere
    // would fail.
    require(
        text.data() >= pasted.data() && text.data() + text.size() <= pasted.data() + pasted.size(),
        "each text is a piece of the paste");
    joined += text;
  }
  std::string expected;
  for (const char c : pasted) {
    if (!isSeparator(c)) expected += c;
  }
  require(joined == expected, "the texts are the paste without its separators, in order");
}

void checkReading(std::string_view text, const Variant& variant) {
  const std::optional<std::string> digits = pastedFieldText(text, variant.inputMask);
  // True only when the text has no other character, so "123" must read as "123", while "12-3" is
  // left to the checks below.
  if (allDigits(text) == text) {
    require(digits && *digits == text, "a run of digits reads as itself");
  }
  if (!digits) return;
  require(*digits == allDigits(text), "only the mask's literals are left out");
  for (const char c : text) {
    // The variant is recognised by its address, so it must be passed on by reference; a copy would
    // never count as the import one.
    require(isAsciiDigit(c) || c == '-' || (c == '/' && &variant == &importVariant()),
            "nothing but digits and the mask's literals read as a number");
  }
}

}  // namespace

// First byte: bit 0 picks the variant, the rest (mod 31) the entries listed before; then the
// pasted text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Variant& variant = (data[0] & 1) != 0 ? importVariant() : exportVariant();
  // Gives 0 to 30. A first byte of 65 picks the import variant and 65 >> 1 = 32, 32 % 31 = 1 entry
  // listed.
  const int listed = (data[0] >> 1) % 31;
  const std::string_view pasted = asText(data + 1, size - 1);

  const std::vector<std::string_view> texts = splitPastedText(pasted);
  checkSplit(pasted, texts);
  for (const std::string_view text : texts) checkReading(text, variant);

  const PasteResult result = enterPastedNumbers(texts, listed, variant);
  require(result.pasted == texts.size(), "every text counted");
  require(result.added.size() + result.refused.size() == texts.size(),
          "every text added or refused, none lost");
  // Clamped at 0, because a negative room cast to an unsigned size would become huge and the check
  // would always pass.
  const int room = listed >= kDeclarationListLimit ? 0 : kDeclarationListLimit - listed;
  require(result.added.size() <= static_cast<std::size_t>(room), "never beyond the list's limit");
  for (const std::string& number : result.added) {
    require(number.size() == static_cast<std::size_t>(variant.declarationNumberLength) &&
                allDigits(number) == number,
            "only complete declaration numbers are added");
  }
  // Replayed text by text, each refusal is the rule's own decision at that point.
  int inList = listed;
  // Positions in the two result lists. Each text advances exactly one of them, and the sizes add
  // up to the number of texts, so both lists are used up when the loop ends.
  std::size_t added = 0;
  std::size_t refused = 0;
  for (const std::string_view text : texts) {
    const std::optional<std::string> digits = pastedFieldText(text, variant.inputMask);
    const EntryDecision decision =
        digits ? decideEntry(*digits, inList, variant.declarationNumberLength)
               : EntryDecision::NotANumber;
    if (decision == EntryDecision::Append) {
      require(added < result.added.size() && result.added[added] == *digits, "added in order");
      ++added;
      // Only an appended number takes a place, so the rule sees the list as the earlier texts left
      // it.
      ++inList;
    } else {
      require(refused < result.refused.size() && result.refused[refused].text == text &&
                  result.refused[refused].reason == decision,
              "refused in order, for the rule's reason");
      ++refused;
    }
  }

  const std::string message = pasteMessage(result, variant);
  require(message.empty() == result.refused.empty(), "a message exactly when something is refused");
  // Demanded only when the paste itself is well formed.
  if (isUtf8(pasted)) require(isUtf8(message), "the message is whole characters");
  std::size_t lines = message.empty() ? 0 : 1;
  for (const char c : message) lines += c == '\n' ? 1 : 0;
  require(lines <= 15, "the message stays one readable box");
  // Bounds the total at 9000 bytes, not each line by itself.
  require(message.size() <= 15 * 600, "no line runs on without end");
  return 0;
}
