// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A library's answer: a value, or an Error with the reason in the words the program shows and,
// where a caller branches on it, a kind. Pure code, no Qt.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// The kind of an error whose callers only show its reason: all such errors are alike.
enum class NoErrorKind {};

template <class Kind = NoErrorKind>
requires std::is_enum_v<Kind>
class Error {
 public:
  // An error that has only its reason.
  explicit Error(std::string message) requires std::is_same_v<Kind, NoErrorKind>
      : message_(std::move(message)) {}
  // An error a caller tells apart by its kind; the reason may be empty when it is not known.
  explicit Error(Kind kind, std::string message = {}) : kind_(kind), message_(std::move(message)) {}

  Kind kind() const { return kind_; }
  // The reason, UTF-8, as the program shows it.
  const std::string& message() const { return message_; }

  bool operator==(const Error&) const = default;

 private:
  Kind kind_{};
  std::string message_;
};

// Error("...") is an error without a kind.
Error(std::string)->Error<NoErrorKind>;
Error(const char*)->Error<NoErrorKind>;

// Holds either a T or an Error<Kind>; an error is never an empty value.
template <class T, class Kind = NoErrorKind>
class Result {
 public:
  using ErrorType = Error<Kind>;

  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: a value converts
  Result(ErrorType error)
      : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: so does an error

  bool hasValue() const { return state_.index() == 0; }
  explicit operator bool() const { return hasValue(); }

  // Only with a value.
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // Only without a value.
  const ErrorType& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, ErrorType> state_;
};

// An answer that is only done or not: success carries nothing.
template <class Kind>
class Result<void, Kind> {
 public:
  using ErrorType = Error<Kind>;

  Result() = default;                                                   // done
  Result(ErrorType error) : error_(std::move(error)), failed_(true) {}  // NOLINT: an error converts

  bool hasValue() const { return !failed_; }
  explicit operator bool() const { return hasValue(); }

  // Only without a value.
  const ErrorType& error() const { return error_; }

 private:
  ErrorType error_{Kind{}};
  bool failed_ = false;
};
