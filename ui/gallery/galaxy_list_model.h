// The galaxies of the gallery's selection as a Qt list model: one row per galaxy number, in the
// selection's order, with the texts a thumbnail is labelled with and the eleven texts as its tip.
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

#include "catalogue/catalogue.h"

namespace kaldo::ui {

class GalaxyListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    GalaxyRole = Qt::UserRole,  // the galaxy number
    TypeCodeRole,               // the type code as the catalogue has it
  };

  explicit GalaxyListModel(const Catalogue& cat, QObject* parent = nullptr);

  void setMembers(std::vector<std::int32_t> members);
  const std::vector<std::int32_t>& members() const noexcept { return members_; }
  // The row of `galaxy`, or -1 when it is not a member.
  int RowOf(std::int32_t galaxy) const;
  std::int32_t GalaxyAt(int row) const { return members_[static_cast<std::size_t>(row)]; }

  // The eleven texts of `galaxy`, one a line, as the main window shows them.
  QString GalaxyTexts(std::int32_t galaxy) const;
  // The same texts of several galaxies as a table: a header line, then one galaxy a line, the
  // texts separated by tabs.
  QString TextTable(const std::vector<std::int32_t>& galaxies) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole is the principal name; ToolTipRole the eleven texts.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const Catalogue& cat_;
  std::vector<std::int32_t> members_;
  std::vector<int> rows_;  // by galaxy number - 1: its row, or -1
};

}  // namespace kaldo::ui
