/*
 * Extracts a PGC number, or none, for each row of the first TABLE in a VOTable document.
 * ReadVOTablePgc checks the number of row tags, parses the XML inside the caller's buffer and lets
 * PgcColumn choose a position among the FIELDs. That position selects the cell in each row, either
 * among the TDs of a TABLEDATA or, through ReadBinaryRows, in a base64 stream. PgcOfCell turns the
 * text from both into a number. A row without a usable number still gets an entry, so the result
 * stays aligned with the table's rows.
 */
#include "votable_pgc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "catalogue/errors.h"
#include "table_errors.h"
#include "votable_binary.h"

namespace kaldo::samp {

namespace {

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The start tags of rows (TR, with any namespace prefix), counted without parsing: the limit on
// rows holds before the document is built in memory. A TR tag inside a comment counts too, which
// can only make the count larger.
std::size_t CountRowTags(std::string_view document) {
  std::size_t rows = 0;
  for (std::size_t at = document.find('<'); at != std::string_view::npos; at = document.find('<', at + 1)) {
    std::size_t end = at + 1;
    while (end < document.size() && IsNameChar(document[end])) ++end;
    // No name follows the '<' in "</TR>", "<!--" or "<?xml", so end tags, comments and
    // declarations are passed over. A name that runs to the end of the document is an unfinished
    // tag.
    if (end == at + 1 || end == document.size()) continue;
    std::string_view name = document.substr(at + 1, end - at - 1);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    const char next = document[end];
    // "<TR>", "<TR/>" and "<vot:TR id=" count, while "<TRX>" does not, its name being read whole.
    // Case matters, as it does when the parsed elements are matched.
    if (name == "TR" && (next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next)) != 0)) ++rows;
  }
  return rows;
}

// An element's name without its namespace prefix: VOTables are written with and without one.
std::string_view LocalName(const pugi::xml_node& node) {
  // The view points into the parsed document and is valid only as long as that is. A null node has
  // an empty name, which matches no element.
  const std::string_view name = node.name();
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node FirstChild(const pugi::xml_node& parent, std::string_view localName) {
  for (const pugi::xml_node& child : parent.children())
    if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
  // A null node can be used without a test: in pugixml its attributes read as empty and it has no
  // children.
  return {};
}

// The search goes depth first, in document order, so a TABLE nested in several RESOURCEs is found
// too.
pugi::xml_node FirstDescendant(const pugi::xml_node& root, std::string_view localName) {
  return root.find_node([localName](const pugi::xml_node& node) {
    return node.type() == pugi::node_element && LocalName(node) == localName;
  });
}

std::string Lower(std::string_view text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The column of the PGC numbers: the one a UCD marks as the main identifier, else the first
// named after the PGC; its position among the FIELDs.
std::optional<std::size_t> PgcColumn(const std::vector<pugi::xml_node>& fields, std::string& name) {
  // The name is written only on a match, so a failed search by UCD leaves it untouched for the
  // search by name.
  const auto pick = [&](auto matches) -> std::optional<std::size_t> {
    for (std::size_t k = 0; k < fields.size(); ++k)
      if (matches(fields[k])) {
        name = fields[k].attribute("name").value();
        return k;
      }
    return std::nullopt;
  };
  // All FIELDs are tried by UCD before any is tried by name: with "PGC" at position 0 and the main
  // identifier at position 3, the result is 3. The whole UCD must match, so "meta.id" alone does
  // not.
  if (auto byUcd = pick([](const pugi::xml_node& f) { return Lower(Trimmed(f.attribute("ucd").value())) == "meta.id;meta.main"; }))
    return byUcd;
  return pick([](const pugi::xml_node& f) {
    const std::string n = Lower(Trimmed(f.attribute("name").value()));
    return n == "pgc" || n == "pgc_number";
  });
}

// "2557", "PGC 2557", "pgc0002557": 2557. Anything else names no PGC number.
std::optional<std::int64_t> PgcOfCell(std::string_view cell) {
  std::string_view text = Trimmed(cell);
  if (text.size() >= 3 && Lower(text.substr(0, 3)) == "pgc") text = Trimmed(text.substr(3));
  // Checked first because from_chars would accept a minus sign and stop quietly at a trailing
  // letter; "-5" and "2557a" must both give none.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A run of digits too long for 64 bits is reported as out of range here and gives none, not a
  // wrapped number.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ReadBinaryRows(const pugi::xml_node& data, const std::vector<pugi::xml_node>& fields, std::size_t column,
                    bool binary2, std::size_t maxRows, const std::string& table, VOTablePgc& result) {
  // Without a STREAM child this node is null; its encoding then reads as empty and the encoding
  // check below throws.
  const pugi::xml_node stream = FirstChild(data, "STREAM");
  // Rows elsewhere would have this program fetch whatever address the document gives.
  if (stream.attribute("href"))
    throw TableReadError(table + " keeps its rows at \"" + QuotableText(stream.attribute("href").value()) +
                         "\", which is not fetched");
  if (Lower(Trimmed(stream.attribute("encoding").value())) != "base64")
    throw TableReadError(table + " holds a STREAM of encoding \"" + QuotableText(stream.attribute("encoding").value()) +
                         "\"; only base64 is read");
  // The layouts of all FIELDs are needed, not just the PGC column's: binary cells carry no tags,
  // so the others must be measured to be stepped over.
  std::vector<BinaryField> layout;
  layout.reserve(fields.size());
  for (const pugi::xml_node& field : fields)
    layout.push_back({std::string(Trimmed(field.attribute("datatype").value())),
                      std::string(Trimmed(field.attribute("arraysize").value()))});
  // The row limit is passed on because rows in a stream have no TR tags, and the count made before
  // parsing does not see them.
  for (const std::optional<std::string>& cell :
       ReadBinaryColumn(stream.text().get(), layout, column, binary2, maxRows, table))
    result.pgc.push_back(cell ? PgcOfCell(*cell) : std::nullopt);
}

}  // namespace

VOTablePgc ReadVOTablePgc(std::string& document, const std::string& source, std::size_t maxRows) {
  const std::string table = "The table at \"" + QuotableText(source) + "\"";
  // This has to come before the parse, which rewrites the buffer in place.
  const std::size_t rowTags = CountRowTags(document);
  if (rowTags > maxRows)
    throw TableSizeError(table + " has " + std::to_string(rowTags) + " rows, more than the limit of " +
                         std::to_string(maxRows));

  // The default parse expands only the five predefined entities and character references;
  // a DOCTYPE, with whatever entities it declares, is skipped and nothing is fetched for it.
  // UTF-8 only, as the rows were counted in it.
  pugi::xml_document doc;
  // The nodes point into the document's buffer, so it must stay alive and unchanged while doc is
  // in use. Embedding the character data keeps a cell's text in its TD element instead of a node
  // of its own, which saves memory in a table of many cells; text() reads it either way.
  const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
      document.data(), document.size(), pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
  if (!parsed)
    throw TableReadError(table + " is not well-formed XML (" + parsed.description() + " at byte " +
                         std::to_string(parsed.offset) + ")");
  const pugi::xml_node root = doc.document_element();
  if (LocalName(root) != "VOTABLE") throw TableReadError(table + " is not a VOTable");
  const pugi::xml_node tableNode = FirstDescendant(root, "TABLE");
  if (!tableNode) throw TableReadError(table + " holds no TABLE");

  VOTablePgc result;
  std::vector<pugi::xml_node> fields;
  for (const pugi::xml_node& child : tableNode.children())
    if (child.type() == pugi::node_element && LocalName(child) == "FIELD") fields.push_back(child);
  // The position counts FIELD elements alone, without any DESCRIPTION or PARAM between them, and
  // so agrees with the position of the TD in a row.
  const std::optional<std::size_t> column = PgcColumn(fields, result.column);
  if (!column)
    throw TableReadError(table + " has no PGC column: no FIELD has the UCD meta.id;meta.main or the name PGC, pgc "
                                 "or pgc_number");

  const pugi::xml_node data = FirstChild(tableNode, "DATA");
  pugi::xml_node rows;
  // The first form that is recognized decides; other elements in DATA are passed over.
  for (const pugi::xml_node& child : data.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view form = LocalName(child);
    if (form == "TABLEDATA") {
      rows = child;
      break;
    }
    if (form == "BINARY" || form == "BINARY2") {
      ReadBinaryRows(child, fields, *column, form == "BINARY2", maxRows, table, result);
      return result;
    }
    if (form == "FITS")
      throw TableReadError(table + " holds its rows in FITS form, which is not read; send it as TABLEDATA");
  }
  // When there is no DATA or no TABLEDATA, rows is a null node, the loop does not run and the
  // result has no rows.
  for (const pugi::xml_node& tr : rows.children()) {
    if (tr.type() != pugi::node_element || LocalName(tr) != "TR") continue;
    std::optional<std::int64_t> pgc;
    std::size_t k = 0;
    for (const pugi::xml_node& td : tr.children()) {
      if (td.type() != pugi::node_element || LocalName(td) != "TD") continue;
      // Only TDs advance k, so column 2 is the third TD. A row with fewer cells ends the loop with
      // pgc still empty.
      if (k++ == *column) {
        pgc = PgcOfCell(td.text().get());
        break;
      }
    }
    result.pgc.push_back(pgc);
  }
  return result;
}

}  // namespace kaldo::samp
