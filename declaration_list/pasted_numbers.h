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
  // Texts in the paste; of a text with words or files, the numbers found (each once) and the
  // damaged cells named.
  std::size_t pasted = 0;
  // Of a text with words or files only:
  std::vector<std::string> inTheList;  // numbers found that the list held already, as written
  std::vector<std::string> damaged;    // one line for each cell a spreadsheet damaged
  std::size_t repeated = 0;            // numbers met again after their first time
};

// One pasted number through the entry rule, `fieldText` its field's text (none when it fits no
// mask): added when it may join the list's `listed` entries (which then count it one more),
// otherwise refused as `shown`, as it stood in the paste.
void enterPastedNumber(PasteResult& result, const std::optional<std::string>& fieldText,
                       std::string_view shown, int& listed, const Variant& variant);

// Each text through the entry rule in order, as if typed and added with ">>>" one after the
// other, the list holding `listed` entries at first.
PasteResult enterPastedNumbers(const std::vector<std::string_view>& texts, int listed,
                               const Variant& variant);

// The one message after a paste of several numbers: how many were added (and how many were
// repeats: "Incluídos na lista: 2 de 2; 3 repetidos."), then one line per refusal (consecutive
// texts refused for the same reason share a line), in the rule's words, the numbers the list
// held already ("25BR0019360663 — já está na lista.") and the damaged cells. Empty when every
// text was added.
std::string pasteMessage(const PasteResult& result, const Variant& variant);

// The same message also when every text was added: "Incluídos na lista: 3 de 3.".
std::string pasteSummary(const PasteResult& result, const Variant& variant);

// A text as a message shows it, on its line: the control characters (line breaks among them),
// the line and paragraph separators and the direction marks and embeddings (U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069, U+061C) each as "?", so that the text can neither break
// the message's lines nor turn them right to left. Bytes that are no UTF-8 are "?" too.
std::string visibleText(std::string_view text);
