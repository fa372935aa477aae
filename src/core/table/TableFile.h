#pragma once

// The parametric table file (*.TBL): a binary stream, little-endian.
//   256          deck name (length byte, 255 bytes)
//   4, 4         column count (variables + 1), row count (runs + 1)
//   2 + 2        window origin x, y
//   4 x 2        client rectangle left, top, right, bottom
//   97 x rows    run-deck names (length byte, 96 bytes)
//   per column   60-byte record, then rows x 10-byte extended values
//   2            zero

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"
#include "core/table/TableModel.h"

namespace velmoran {

// The bytes of a table file.
std::string TableFileBytes(const ParamTable& table);

// The exact size of a table file with these counts.
std::size_t TableFileSize(int columnCount, int rowCount);

struct TableReadResult {
  std::optional<ParamTable> table;
  std::optional<Notice> notice;
};

// Reads a table from bytes; every count is checked against the size before
// anything is allocated. `fileName` names the file in the notice.
TableReadResult ParseTableBytes(std::string_view bytes, std::string_view fileName);

// Reads a table file (deck name as stored; see ResolveTableDeck).
TableReadResult ReadTableFile(std::string_view fileName);

// Saves a table atomically; sets its file name and clears its modified flag.
// A notice when the file cannot be written (the table then stays modified).
std::optional<Notice> SaveTable(ParamTable& table, std::string_view fileName);

// The deck a table reads its constants from: the stored name when it has a
// CONSTANTS block, then a relative stored name beside the table, else the
// table file's base with the stored name's extension. The notice says the
// deck was not found.
struct TableDeck {
  std::string deckName;
  std::optional<Notice> notice;
};
TableDeck ResolveTableDeck(std::string_view tableFileName, std::string_view storedDeckName, int units = 1);

}  // namespace velmoran
