#include "galaxy_list_model.h"

#include <QStringList>

#include <array>
#include <exception>
#include <utility>

#include "astro/designation_texts.h"
#include "astro/display_texts.h"
#include "catalogue/text.h"

namespace kaldo::ui {

namespace {

constexpr std::array<const char*, 11> kTextHeaders{
    "PGC", "Name", "Type", "BTmag", "RA", "Dec", "SGL", "SGB", "From M87", "Distance", "Diameter"};

// The eleven texts in the order the window shows them, trailing blanks dropped. A galaxy whose
// fields do not read gives the failure's text instead.
QStringList TextsOf(const Catalogue& cat, std::int32_t galaxy) {
  DisplayTexts texts;
  long double rDist = 0;
  try {
    BuildDisplayTexts(cat, galaxy, texts, rDist);
  } catch (const std::exception& failure) {
    return {QString::fromUtf8(failure.what())};
  }
  QStringList lines;
  for (const std::u16string* text :
       {&texts.sPGC_display, &texts.spName_display, &texts.sExpType_display, &texts.sBmag_display,
        &texts.sRA_display, &texts.sDec_display, &texts.sSGL_display, &texts.sSGB_display,
        &texts.sSGL_M87_display, &texts.sDist_display, &texts.sD25_display}) {
    QString line = QString::fromStdU16String(*text);
    while (line.endsWith(u' ')) line.chop(1);
    lines << line;
  }
  return lines;
}

// The name under a thumbnail: the NGC, UGC or IC name, or else the PGC designation, which alone
// names many galaxies (and stands in for a name field that does not read).
QString NameOf(const Catalogue& cat, std::int32_t galaxy) {
  QString name;
  try {
    name = QString::fromStdU16String(GET_spName_display(cat.pName_ar[galaxy].view())).trimmed();
  } catch (const std::exception&) {
    // Left empty: the PGC designation names the galaxy.
  }
  if (name.isEmpty()) name = QString::fromStdU16String(GET_sPGC_display(cat.PGC_ar[galaxy].view())).trimmed();
  return name;
}

}  // namespace

GalaxyListModel::GalaxyListModel(const Catalogue& cat, QObject* parent)
    : QAbstractListModel(parent), cat_(cat), rows_(kCatalogueSize, -1) {}

void GalaxyListModel::setMembers(std::vector<std::int32_t> members) {
  beginResetModel();
  for (std::int32_t galaxy : members_) rows_[static_cast<std::size_t>(galaxy - 1)] = -1;
  members_ = std::move(members);
  for (std::size_t row = 0; row < members_.size(); ++row)
    rows_[static_cast<std::size_t>(members_[row] - 1)] = static_cast<int>(row);
  endResetModel();
}

int GalaxyListModel::RowOf(std::int32_t galaxy) const {
  if (galaxy < 1 || galaxy > kCatalogueSize) return -1;
  return rows_[static_cast<std::size_t>(galaxy - 1)];
}

QString GalaxyListModel::GalaxyTexts(std::int32_t galaxy) const {
  QStringList lines = TextsOf(cat_, galaxy);
  lines.removeAll(QString());
  return lines.join(u'\n');
}

QString GalaxyListModel::TextTable(const std::vector<std::int32_t>& galaxies) const {
  QStringList header;
  for (const char* name : kTextHeaders) header << QString::fromLatin1(name);
  QStringList lines{header.join(u'\t')};
  for (std::int32_t galaxy : galaxies) lines << TextsOf(cat_, galaxy).join(u'\t');
  return lines.join(u'\n') + u'\n';
}

int GalaxyListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(members_.size());
}

QVariant GalaxyListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::int32_t galaxy = GalaxyAt(index.row());
  switch (role) {
    case GalaxyRole: return galaxy;
    case Qt::DisplayRole: return NameOf(cat_, galaxy);
    case TypeCodeRole: return QString::fromStdU16String(std::u16string(TrimLeftControl(cat_.expType_ar[galaxy].view())));
    case Qt::ToolTipRole: return GalaxyTexts(galaxy);
    default: return {};
  }
}

}  // namespace kaldo::ui
