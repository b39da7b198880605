// A value, or the reason there is none in the words the program shows: what a library gives
// back where a refusal has a text. Pure code, no Qt.
#pragma once

#include <string>
#include <utility>
#include <variant>

template <class T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: a value converts
  static Result Refused(std::string reason) { return Result(std::move(reason), RefusedTag{}); }

  bool HasValue() const { return state_.index() == 0; }
  explicit operator bool() const { return HasValue(); }
  // Only with a value.
  const T& operator*() const { return std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  // Only without a value.
  const std::string& Reason() const { return std::get<1>(state_); }

 private:
  struct RefusedTag {};
  Result(std::string reason, RefusedTag) : state_(std::in_place_index<1>, std::move(reason)) {}

  std::variant<T, std::string> state_;
};
