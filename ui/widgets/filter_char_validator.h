// The accepted-characters setting of an edit box: characters outside the set never enter it,
// whether typed or pasted.
#pragma once

#include <QString>
#include <QValidator>

namespace kaldo::ui {

class FilterCharValidator : public QValidator {
  Q_OBJECT
 public:
  // `allowed` lists every accepted character; an empty list accepts everything.
  explicit FilterCharValidator(QString allowed, QObject* parent = nullptr);

  const QString& allowed() const noexcept { return allowed_; }

  // Drops the refused characters from `input` (moving `pos` with them), so a typed refused
  // character leaves the text as it was and a paste keeps only its accepted characters.
  State validate(QString& input, int& pos) const override;

 private:
  QString allowed_;
};

}  // namespace kaldo::ui
