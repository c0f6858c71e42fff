#include "fonts.h"

#include <QFontDatabase>

namespace kaldo::ui {

QStringList GalaxyFontFamilies() {
  // DejaVu Serif Condensed keeps Georgia's large x-height and sturdy bold while staying narrow
  // enough for the coordinate labels; Liberation Serif is narrower still but fits as well.
  return {QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif Condensed"),
          QStringLiteral("Liberation Serif"), QStringLiteral("serif")};
}

QFont GalaxyLabelFont(int pixelSize) {
  QFont font;
  font.setFamilies(GalaxyFontFamilies());
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setItalic(false);
  font.setPixelSize(pixelSize);
  return font;
}

QFont InterfaceFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(12);
  return font;
}

}  // namespace kaldo::ui
