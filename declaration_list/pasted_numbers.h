// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Several declaration numbers pasted at once: the texts of a paste, each read as the number field
// would hold it, each put through the entry rule, and the one message on what was not added.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/entry_rule.h"
#include "variants/variant.h"

// The texts of a paste in order, split at line breaks (CR, LF, CRLF), tabs, semicolons, commas
// and spaces; runs of separators count as one and empty texts are dropped. The views point into
// `pasted`.
std::vector<std::string_view> splitPastedText(std::string_view pasted);

// One pasted text as the number field would hold it: its digits. It may be digits alone or be
// written as the field shows a number, with the mask's literals in their places ("12/3456789-0"
// for the mask "99/9999999-9"); any literal may be left out ("123456789-0"), but one that is
// written stands where the mask has it. Anything else (a letter, a sign, a literal out of its
// place or beyond the mask) is none: the field would not read it as a number. Digits beyond the
// mask's end count: the length test refuses them. The mask's letters ("BR" of
// "99BR999999999-9") are part of the number: they must be written, in either case, and the
// text holds them in the mask's (capital) form. `maskPattern` is the design mask's pattern,
// "9999999999-9", or a whole design mask, "9999999999-9;0;_".
std::optional<std::string> pastedFieldText(std::string_view text, std::string_view maskPattern);

// A pasted text that did not join the list, and the rule's reason.
struct PasteRefusal {
  std::string text;
  EntryDecision reason;
};

struct PasteResult {
  std::vector<std::string> added;  // field texts appended to the list, in order
  std::vector<PasteRefusal> refused;
  std::size_t pasted = 0;  // texts in the paste
};

// Each text through the entry rule in order, as if typed and added with ">>>" one after the
// other, the list holding `listed` entries at first.
PasteResult enterPastedNumbers(const std::vector<std::string_view>& texts, int listed,
                               const Variant& variant);

// The one message after a paste of several numbers: how many were added, then one line per
// refusal (consecutive texts refused for the same reason share a line), in the rule's words.
// Empty when every text was added.
std::string pasteMessage(const PasteResult& result, const Variant& variant);

// The same message also when every text was added: "Incluídos na lista: 3 de 3.".
std::string pasteSummary(const PasteResult& result, const Variant& variant);
