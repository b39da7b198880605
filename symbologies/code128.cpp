// Code 128 (ISO/IEC 15417), code sets A, B and C, with its check symbol.
#include "symbologies/code128.h"

#include <cstring>

#include "symbologies/digits.h"

namespace {

struct DataSummary {
  std::size_t symbols = 0;
  int checkValue = 0;
};

DataSummary Summarise(std::string_view text, char setLetter) {
  DataSummary summary;
  // 64 bits hold position times value for any text that fits in memory.
  std::uint64_t sum = static_cast<std::uint64_t>(Code128StartValue(setLetter));
  ForEachCode128DataValue(text, setLetter, [&](int value) {
    ++summary.symbols;
    sum += summary.symbols * static_cast<std::uint64_t>(value);
  });
  summary.checkValue = static_cast<int>(sum % kCode128CheckModulus);
  return summary;
}

}  // namespace

std::string_view Code128PatternOf(std::string_view text) {
  const std::optional<int> value = Code128ValueOf(text);
  return value ? Code128Table[static_cast<std::size_t>(*value)].pattern : std::string_view();
}

int Code128CheckValue(std::string_view text, char setLetter) {
  return Summarise(text, setLetter).checkValue;
}

std::string_view Code128CheckPattern(std::string_view text, char setLetter) {
  return Code128Table[static_cast<std::size_t>(Code128CheckValue(text, setLetter))].pattern;
}

EncodedSymbol EncodeCode128(std::string_view text, char setLetter) {
  const int start = Code128StartValue(setLetter);
  const DataSummary summary = Summarise(text, setLetter);

  EncodedSymbol symbol;
  // Sized once and written in place: the label sheet encodes every cell on every repaint.
  symbol.modules.resize(kCode128SymbolModules * (summary.symbols + 2) + kCode128Stop.size());
  char* out = symbol.modules.data();
  const auto put = [&out](int value) {
    std::memcpy(out, Code128Table[static_cast<std::size_t>(value)].pattern.data(),
                kCode128SymbolModules);
    out += kCode128SymbolModules;
  };
  put(start);
  ForEachCode128DataValue(text, setLetter, put);
  put(summary.checkValue);
  std::memcpy(out, kCode128Stop.data(), kCode128Stop.size());

  symbol.legend.emplace_back(start == kCode128StartC ? DigitsOnly(text) : std::string(text));
  return symbol;
}
