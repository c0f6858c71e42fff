// The ways a table named by another SAMP tool can fail to become galaxies: an address that is not
// read, a table that cannot be read or is too large, a row it does not have. Each what() is the
// sentence the reply and the status line give, naming the URL, the row or the limit.
#pragma once

#include "hub_location.h"

namespace kaldo::samp {

// An address this program reads no table from; nothing was fetched.
class TableUrlError : public SampError {
 public:
  using SampError::SampError;
};

// A table that could not be fetched or read, or holds no PGC column.
class TableReadError : public SampError {
 public:
  using SampError::SampError;
};

// A table over the size or row limit, refused before it was read whole.
class TableSizeError : public TableReadError {
 public:
  using TableReadError::TableReadError;
};

// A row index that the table does not have.
class TableRowError : public SampError {
 public:
  using SampError::SampError;
};

}  // namespace kaldo::samp
