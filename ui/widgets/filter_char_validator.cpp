/*
 * Filters an edit box's text by rewriting the string and cursor it is handed and then accepting
 * the result, so no input is ever refused outright.
 */
#include "filter_char_validator.h"

#include <utility>

namespace kaldo::ui {

FilterCharValidator::FilterCharValidator(QString allowed, QObject* parent)
    : QValidator(parent), allowed_(std::move(allowed)) {}

QValidator::State FilterCharValidator::validate(QString& input, int& pos) const {
  if (allowed_.isEmpty()) return Acceptable;
  QString kept;
  kept.reserve(input.size());
  int keptBeforeCursor = 0;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (!allowed_.contains(input[i])) continue;
    kept.append(input[i]);
    // With digits allowed, "1a2b" and the cursor at 3 become "12" and the cursor at 2.
    if (i < pos) ++keptBeforeCursor;
  }
  input = kept;
  pos = keptBeforeCursor;
  return Acceptable;
}

}  // namespace kaldo::ui
