// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the libraries' answer type: a value or an error with its reason and kind.
#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class SaveProblem { DiskFull, LockBusy };

// A library call as the callers see it: a value for a good text, a reason for a bad one.
Result<int> parsed(const std::string& text) {
  if (text == "bad") return Error("'bad' is not a valid integer value.");
  return static_cast<int>(text.size());
}

}  // namespace

TEST(Result, HoldsEitherTheValueOrTheReason) {
  struct Case {
    std::string text;
    std::optional<int> value;
    std::string reason;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"abc", 3, "", "a value answer carries the value"},
      {"", 0, "", "a zero value is a value, not a failure"},
      {"bad", std::nullopt, "'bad' is not a valid integer value.", "a refusal carries its text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Result<int> answer = parsed(c.text);
    ASSERT_EQ(answer.hasValue(), c.value.has_value());
    EXPECT_EQ(static_cast<bool>(answer), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*answer, *c.value);
    } else {
      EXPECT_EQ(answer.error().message(), c.reason);
    }
  }
}

// A caller branches on the kind; the reason may be known or not.
TEST(Result, ErrorsCarryTheKindCallersBranchOn) {
  struct Case {
    Error<SaveProblem> error;
    SaveProblem kind;
    std::string message;
    const char* note;
  };
  const std::vector<Case> cases = {
      {Error(SaveProblem::DiskFull, "sem espaço no disco"), SaveProblem::DiskFull,
       "sem espaço no disco", "a write that failed with its reason"},
      {Error(SaveProblem::LockBusy), SaveProblem::LockBusy, "", "a kind whose reason is not known"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Result<void, SaveProblem> answer = c.error;
    ASSERT_FALSE(answer.hasValue());
    EXPECT_EQ(answer.error().kind(), c.kind);
    EXPECT_EQ(answer.error().message(), c.message);
    EXPECT_EQ(answer.error(), c.error);
  }
  const Result<void, SaveProblem> saved;
  EXPECT_TRUE(saved.hasValue()) << "an answer with nothing to give back is done by default";
}

// Values that cannot be copied (an open resource) are handed out of the answer.
TEST(Result, HandsOutAValueThatCannotBeCopied) {
  Result<std::unique_ptr<int>> answer = std::make_unique<int>(27);
  ASSERT_TRUE(answer.hasValue());
  const std::unique_ptr<int> taken = std::move(answer).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 27);
}

// A text value and a text reason stay apart: the reason never passes for the value.
TEST(Result, KeepsATextValueApartFromAReason) {
  const Result<std::string> value = std::string("24000012345");
  const Result<std::string> refused = Error(std::string("24000012345"));
  EXPECT_TRUE(value.hasValue());
  EXPECT_FALSE(refused.hasValue());
  EXPECT_EQ(refused.error().message(), "24000012345");
}
