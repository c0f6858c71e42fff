#include "votable_export.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_reference.h"
#include "number_columns.h"
#include "text_columns.h"

namespace kaldo::exports {

namespace {

// VOTable 1.4 keeps the namespace of 1.3.
constexpr const char* kNamespace = "http://www.ivoa.net/xml/VOTable/v1.3";
constexpr const char* kSchemaLocation =
    "http://www.ivoa.net/xml/VOTable/v1.3 http://www.ivoa.net/xml/VOTable/VOTable-1.4.xsd";

// XML 1.0 cannot carry C0 control characters other than tab, LF and CR, nor U+FFFE and U+FFFF,
// not even as character references. A cell holds one line of text, so each of those becomes its
// visible symbol (U+2400 to U+241F) or U+FFFD rather than making the file unreadable.
std::string XmlSafe(std::string_view utf8) {
  std::string safe;
  safe.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 && byte != '\t') {
      safe += "\xE2\x90";
      safe += static_cast<char>(0x80 + byte);
    } else if (byte == 0xEF && utf8.substr(i, 2) == "\xEF\xBF" && i + 2 < utf8.size() &&
               (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
      safe += "\xEF\xBF\xBD";
      i += 2;
    } else {
      safe += utf8[i];
    }
  }
  return safe;
}

void SetText(pugi::xml_node node, std::string_view text) {
  if (text.empty()) return;
  const std::string safe = XmlSafe(text);
  node.text().set(safe.c_str());
}

void AddDescription(pugi::xml_node parent, std::string_view text) {
  SetText(parent.append_child("DESCRIPTION"), text);
}

// Text of several lines, each made safe on its own so that the line breaks stay.
void SetLines(pugi::xml_node node, const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) text += (k == 0 ? "" : "\n") + XmlSafe(lines[k]);
  if (!text.empty()) node.text().set(text.c_str());
}

void AddField(pugi::xml_node table, const NumberColumn& column) {
  pugi::xml_node field = table.append_child("FIELD");
  field.append_attribute("name") = std::string(column.key).c_str();
  field.append_attribute("datatype") = std::string(column.datatype).c_str();
  if (column.datatype == "char" || column.datatype == "unicodeChar") field.append_attribute("arraysize") = "*";
  if (!column.unit.empty()) field.append_attribute("unit") = std::string(column.unit).c_str();
  if (!column.ucd.empty()) field.append_attribute("ucd") = std::string(column.ucd).c_str();
  if (!column.coordinateSystem.empty()) field.append_attribute("ref") = std::string(column.coordinateSystem).c_str();
  AddDescription(field, column.description);
}

pugi::xml_node AddInfo(pugi::xml_node parent, std::string_view name, std::string_view value) {
  pugi::xml_node info = parent.append_child("INFO");
  info.append_attribute("name") = std::string(name).c_str();
  info.append_attribute("value") = XmlSafe(value).c_str();
  return info;
}

// Each named value of the provenance, then each data file's description of itself, its lines
// as the INFO's text.
void AddProvenanceInfos(pugi::xml_node table, const Provenance& provenance) {
  for (const auto& [name, value] : ProvenanceItems(provenance)) {
    if (name != "description") AddInfo(table, name, value);
  }
  for (const DataFileDescription& file : provenance.dataFiles) SetLines(AddInfo(table, "data_file", file.file), file.lines);
}

void AddTextCell(pugi::xml_node tr, std::string_view text) { SetText(tr.append_child("TD"), text); }

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& text) : text_(text) {}
  void write(const void* data, std::size_t size) override { text_.append(static_cast<const char*>(data), size); }

 private:
  std::string& text_;
};

// The depth of a TR element below the document: VOTABLE, RESOURCE, TABLE, DATA, TABLEDATA.
constexpr unsigned kRowDepth = 5;

// Writes the rows one by one, each from a small tree of its own. Held as nodes of the document,
// the cells of the whole catalogue took some sixty megabytes (two nodes a cell) before a byte
// was written, many times the file itself, and touching that memory was much of the time.
void WriteRows(const std::vector<ExportRow>& rows, std::ostream& out) {
  pugi::xml_writer_stream writer(out);
  pugi::xml_document rowDocument;
  for (const ExportRow& row : rows) {
    rowDocument.reset();
    pugi::xml_node tr = rowDocument.append_child("TR");
    AddTextCell(tr, std::to_string(row.record.number));
    for (const NumberColumn& column : kNumberColumns) AddTextCell(tr, CellText(column.value(row.numbers)));
    AddTextCell(tr, row.ErrorColumn());
    for (const std::string& text : row.record.texts) AddTextCell(tr, text);
    tr.print(writer, " ", pugi::format_indent, pugi::encoding_utf8, kRowDepth);
  }
}

}  // namespace

void WriteVOTable(const std::vector<ExportRow>& rows, std::ostream& out, std::string_view tableName,
                  std::string_view tableId, const Provenance& provenance) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";

  pugi::xml_node votable = doc.append_child("VOTABLE");
  votable.append_attribute("version") = "1.4";
  votable.append_attribute("xmlns") = kNamespace;
  votable.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  votable.append_attribute("xsi:schemaLocation") = kSchemaLocation;

  pugi::xml_node resource = votable.append_child("RESOURCE");
  resource.append_attribute("type") = "results";
  // The systems that tools plotting the sky read the position columns in.
  pugi::xml_node equatorial = resource.append_child("COOSYS");
  equatorial.append_attribute("ID") = std::string(kEquatorialSystem).c_str();
  equatorial.append_attribute("system") = "eq_FK5";
  equatorial.append_attribute("equinox") = "J2000";
  pugi::xml_node supergalactic = resource.append_child("COOSYS");
  supergalactic.append_attribute("ID") = std::string(kSupergalacticSystem).c_str();
  supergalactic.append_attribute("system") = "supergalactic";

  pugi::xml_node table = resource.append_child("TABLE");
  table.append_attribute("ID") = std::string(tableId).c_str();
  table.append_attribute("name") = std::string(tableName).c_str();
  table.append_attribute("nrows") = static_cast<unsigned long long>(rows.size());
  SetLines(table.append_child("DESCRIPTION"),
           {ProvenanceHeadline(provenance), "Written by " + provenance.program + " " + provenance.version + " on " +
                                                provenance.date + " from " + provenance.catalogueFolder +
                                                "; selection: " + provenance.selection});
  AddProvenanceInfos(table, provenance);

  AddField(table, kNumberField);
  for (const NumberColumn& column : kNumberColumns) AddField(table, column);
  AddField(table, kErrorField);
  for (const TextColumn& column : kTextColumns) AddField(table, TextField(column));

  // A synthetic sample's source is the program that invented it, not the article.
  if (!provenance.synthetic) {
    pugi::xml_node link = table.append_child("LINK");
    link.append_attribute("content-role") = "doc";
    link.append_attribute("href") = std::string(kCatalogueArticleAddress).c_str();
  }

  // The document without its rows, which then take the place of the empty TABLEDATA element (in
  // the written text only a tag can hold a "<", so the element is found there for certain).
  table.append_child("DATA").append_child("TABLEDATA");
  std::string document;
  StringWriter documentWriter(document);
  doc.save(documentWriter, " ", pugi::format_indent, pugi::encoding_utf8);
  constexpr std::string_view kEmptyTableData = "<TABLEDATA />";
  const std::size_t at = document.find(kEmptyTableData);
  if (at == std::string::npos) throw std::logic_error("pugixml wrote no empty TABLEDATA element");
  const std::size_t lineStart = document.rfind('\n', at) + 1;

  out.write(document.data(), static_cast<std::streamsize>(at));
  out << "<TABLEDATA>\n";
  WriteRows(rows, out);
  out.write(document.data() + lineStart, static_cast<std::streamsize>(at - lineStart));  // the indentation
  out << "</TABLEDATA>";
  const std::size_t after = at + kEmptyTableData.size();
  out.write(document.data() + after, static_cast<std::streamsize>(document.size() - after));
}

}  // namespace kaldo::exports
