// Reading the PGC numbers of a VOTable's rows: which column, which cells, and documents that are
// too large, hostile or broken.
#include "samp/votable_pgc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "samp/table_errors.h"

namespace kaldo::samp {
namespace {

using Pgcs = std::vector<std::optional<std::int64_t>>;

// A VOTable whose first TABLE holds `fields` and `rows` in TABLEDATA.
std::string Document(const std::string& fields, const std::string& rows, const std::string& doctype = "") {
  // The pieces are joined unescaped, so markup in `rows` reaches the parser as it stands, such as
  // the "&lol9;" of BillionLaughs. `doctype` goes between the XML declaration and the root
  // element, where XML allows a DOCTYPE; with none given, the root follows the declaration
  // directly.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
         "<VOTABLE version=\"1.4\" xmlns=\"http://www.ivoa.net/xml/VOTable/v1.3\">\n"
         "<RESOURCE><TABLE name=\"t\">" + fields + "<DATA><TABLEDATA>" + rows +
         "</TABLEDATA></DATA></TABLE></RESOURCE></VOTABLE>\n";
}

// Both columns carry meta.id, and the name column stands first. A reader that took the first
// meta.id would report "name"; the cases expect "pgc_number", the one that also has meta.main.
const std::string kNameAndPgc = R"(<FIELD name="name" datatype="char" arraysize="*" ucd="meta.id"/>)"
                                R"(<FIELD name="pgc_number" datatype="int" ucd="meta.id;meta.main"/>)";

// How ReadVOTablePgc must end: kRead by returning, kTooLarge by throwing TableSizeError,
// kUnreadable by throwing TableReadError.
enum class Outcome { kRead, kTooLarge, kUnreadable };

// One document and what reading it must give. `column` has two uses, chosen by `outcome`, so a
// case for a refusal puts a piece of the error text where the others put a column name.
struct DocumentCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold
  // nothing but letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::string document;
  Outcome outcome = Outcome::kRead;
  std::string column;  // read: the column found; otherwise a part of the message
  // One entry per row, in row order, with nullopt where the row gives no number. Refused documents
  // leave it out, as no rows are compared for them.
  Pgcs pgc = {};
};

class VOTablePgcTest : public ::testing::TestWithParam<DocumentCase> {};

// Reads the document once and lets the way the call ends pick the checks: a return is compared
// with the column and numbers, an exception with the outcome and message. An exception of another
// type is not caught here, and GoogleTest reports it as a failure.
TEST_P(VOTablePgcTest, ReadsThePgcColumnOrSaysWhyNot) {
  const DocumentCase& c = GetParam();
  // The parameter is const and belongs to GoogleTest, so the reader is handed a copy made for this
  // test.
  std::string document = c.document;
  try {
    // The limit of 3 rows is what the size cases are built around: RowsUpToTheLimit has three rows
    // and is read, RowOverTheLimit has four and is refused. The URL names the source in error
    // messages; the content comes from the string.
    const VOTablePgc read = ReadVOTablePgc(document, "file:///tmp/t.vot", 3);
    // ASSERT leaves the test at this point, so a document that should have been refused is not
    // also compared with a message fragment as though that were a column name.
    ASSERT_EQ(c.outcome, Outcome::kRead) << "read a document it should refuse";
    EXPECT_EQ(read.column, c.column);
    EXPECT_EQ(read.pgc, c.pgc);
  } catch (const TableSizeError& e) {
    // EXPECT lets the message check below run even when the outcome is wrong, so that one run
    // shows both.
    EXPECT_EQ(c.outcome, Outcome::kTooLarge) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.column), std::string::npos) << e.what();
  } catch (const TableReadError& e) {
    EXPECT_EQ(c.outcome, Outcome::kUnreadable) << e.what();
    // Unlike the size error, this one must also name the source, whatever the reason for the
    // refusal.
    EXPECT_NE(std::string(e.what()).find("file:///tmp/t.vot"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.column), std::string::npos) << e.what();
  }
}

// The fields of a table as STILTS writes it in BINARY and BINARY2 (its rows: "NGC 224", 2557;
// "M 87, a long name", 41361; and a row of nulls).
const std::string kStiltsFields = R"(<FIELD name="name" datatype="char" arraysize="*"/>)"
                                  R"(<FIELD name="flags" datatype="short" arraysize="2"/>)"
                                  R"(<FIELD name="ok" datatype="boolean"/>)"
                                  R"(<FIELD name="pgc_number" datatype="int" ucd="meta.id;meta.main"/>)"
                                  R"(<FIELD name="ra" datatype="double"/>)";
// The reader has to walk over the earlier fields to find pgc_number, whose place varies with the
// name's length. After one byte of null flags, "NGC 224" takes 4 bytes of count and 7 of text, the
// two shorts 4 and the boolean 1, so the number starts 17 bytes into the row; for the 17
// characters of "M 87, a long name" it starts at 27. The line breaks inside the base64 must be
// skipped.
const std::string kStiltsBinary2 =
    "AAAAAAdOR0MgMjI0AAEAAlQAAAn9QCVcKPXCj1wAAAAAEU0gODcsIGEgbG9uZyBu\n"
    "YW1lAAMABEYAAKGRQGd2ZmZmZmawAAAAAAAFAAYgAAAAAD/4AAAAAAAA\n";
// The same rows without the leading byte of null flags, so pgc_number starts one byte earlier in
// each: at 16 in the first row.
const std::string kStiltsBinary =
    "AAAAB05HQyAyMjQAAQACVAAACf1AJVwo9cKPXAAAABFNIDg3LCBhIGxvbmcgbmFt\n"
    "ZQADAARGAAChkUBndmZmZmZmAAAAAAAFAAYggAAAAD/4AAAAAAAA\n";

// A table in `form` (BINARY or BINARY2) with `stream` as the STREAM's attributes and text.
std::string BinaryDocument(const std::string& fields, const std::string& form, const std::string& stream) {
  // `stream` closes the STREAM start tag itself, so it must contain the '>' between attributes and
  // text, as in "encoding='base64'>AAAA". Without it the closing tag would run into the attributes
  // and the document would fail as malformed XML.
  return "<VOTABLE version=\"1.4\" xmlns=\"http://www.ivoa.net/xml/VOTable/v1.3\"><RESOURCE><TABLE>" + fields +
         "<DATA><" + form + "><STREAM " + stream + "</STREAM></" + form + "></DATA></TABLE></RESOURCE></VOTABLE>";
}

// Each entity is ten copies of the one before, so lol1 stands for 10 \"lol\" and lol9 for 10^9 of
// them, about 3 GB of text from a declaration of under a kilobyte or so. A reader that expanded
// the reference would run out of time or memory.
const std::string kBillionLaughs =
    "<!DOCTYPE VOTABLE [\n <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
    " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
    " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
    " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
    " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n]>\n";

// UcdBeforeName expects 2, not 1: the UCD outranks a column named pgc, and its case does not
// matter. Cells without a number still yield an entry, so entries stay aligned with rows.
// BinaryRowOverTheLimit repeats three rows to make six. BinaryHugeArraysize multiplies to about
// 10^22, beyond 64 bits, though either factor fits. Malformed keeps 200 characters, which end
// inside the second FIELD.
INSTANTIATE_TEST_SUITE_P(
    Documents, VOTablePgcTest,
    ::testing::Values(
        DocumentCase{"PgcByUcd", Document(kNameAndPgc, "<TR><TD>NGC 224</TD><TD>2557</TD></TR>"
                                                       "<TR><TD>M 87</TD><TD> 41361 </TD></TR>"),
                     Outcome::kRead, "pgc_number", {2557, 41361}},
        DocumentCase{"PgcByName",
                     Document(R"(<FIELD name="ra" datatype="double"/><FIELD name="PGC" datatype="char" arraysize="*"/>)",
                              "<TR><TD>10.68</TD><TD>PGC 2557</TD></TR><TR><TD>187.7</TD><TD>pgc0041361</TD></TR>"),
                     Outcome::kRead, "PGC", {2557, 41361}},
        DocumentCase{"UcdBeforeName",
                     Document(R"(<FIELD name="pgc" datatype="int"/><FIELD name="id" datatype="int" ucd="META.ID;META.MAIN"/>)",
                              "<TR><TD>1</TD><TD>2</TD></TR>"),
                     Outcome::kRead, "id", {2}},
        DocumentCase{"PrefixedElements",
                     "<v:VOTABLE xmlns:v=\"http://www.ivoa.net/xml/VOTable/v1.3\"><v:RESOURCE><v:TABLE>"
                     "<v:FIELD name=\"pgc\" datatype=\"int\"/><v:DATA><v:TABLEDATA><v:TR><v:TD>5</v:TD></v:TR>"
                     "</v:TABLEDATA></v:DATA></v:TABLE></v:RESOURCE></v:VOTABLE>",
                     Outcome::kRead, "pgc", {5}},
        DocumentCase{"MissingAndUnreadableCells",
                     Document(kNameAndPgc, "<TR><TD>a</TD></TR><TR><TD>b</TD><TD/></TR>"
                                           "<TR><TD>c</TD><TD>NGC 224</TD></TR>"),
                     Outcome::kRead, "pgc_number", {std::nullopt, std::nullopt, std::nullopt}},
        DocumentCase{"NoRows", Document(kNameAndPgc, ""), Outcome::kRead, "pgc_number", {}},
        DocumentCase{"RowsUpToTheLimit", Document(kNameAndPgc, "<TR/><TR/><TR/>"), Outcome::kRead, "pgc_number",
                     {std::nullopt, std::nullopt, std::nullopt}},
        DocumentCase{"RowOverTheLimit", Document(kNameAndPgc, "<TR/><TR/><TR/><TR />"), Outcome::kTooLarge,
                     "more than the limit of 3"},
        // Entities are neither expanded nor fetched: the cell keeps the reference, which is no number.
        DocumentCase{"BillionLaughs", Document(kNameAndPgc, "<TR><TD>x</TD><TD>&lol9;</TD></TR>", kBillionLaughs),
                     Outcome::kRead, "pgc_number", {std::nullopt}},
        DocumentCase{"ExternalEntity",
                     Document(kNameAndPgc, "<TR><TD>x</TD><TD>&xxe;</TD></TR>",
                              "<!DOCTYPE VOTABLE [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]>\n"),
                     Outcome::kRead, "pgc_number", {std::nullopt}},
        DocumentCase{"NoPgcColumn", Document(R"(<FIELD name="ra" ucd="pos.eq.ra;meta.main"/>)", "<TR><TD>1</TD></TR>"),
                     Outcome::kUnreadable, "no PGC column"},
        DocumentCase{"Binary2", BinaryDocument(kStiltsFields, "BINARY2", "encoding='base64'>" + kStiltsBinary2),
                     Outcome::kRead, "pgc_number", {2557, 41361, std::nullopt}},
        // Without null flags, an int's null is its smallest value.
        DocumentCase{"Binary", BinaryDocument(kStiltsFields, "BINARY", "encoding='base64'>" + kStiltsBinary),
                     Outcome::kRead, "pgc_number", {2557, 41361, std::nullopt}},
        DocumentCase{"Binary2TextColumnAfterArrays",
                     BinaryDocument(R"(<FIELD name="sizes" datatype="double" arraysize="*"/>)"
                                    R"(<FIELD name="grid" datatype="unsignedByte" arraysize="2x2"/>)"
                                    R"(<FIELD name="PGC" datatype="unicodeChar" arraysize="*"/>)"
                                    R"(<FIELD name="id" datatype="long"/>)",
                                    "BINARY2",
                                    "encoding='base64'>AAAAAAM/8AAAAAAAAEAAAAAAAAAAQAgAAAAAAAABAgMEAAAACABQAEcAQwAgADIA"
                                    "NQA1ADcAAAAAAAAAAYAAAAAABQYHCAAAAAoAcABnAGMAMAAwADQAMQAzADYAMQAAAAAAAAAC"),
                     Outcome::kRead, "PGC", {2557, 41361}},
        DocumentCase{"BinaryRowOverTheLimit",
                     BinaryDocument(kStiltsFields, "BINARY2", "encoding='base64'>" + kStiltsBinary2 + kStiltsBinary2),
                     Outcome::kTooLarge, "more rows than the limit of 3"},
        DocumentCase{"BinaryCutShort",
                     BinaryDocument(kStiltsFields, "BINARY2", "encoding='base64'>" + kStiltsBinary2.substr(0, 100)),
                     Outcome::kUnreadable, "ends in the middle of row 2"},
        DocumentCase{"BinaryNotBase64", BinaryDocument(kStiltsFields, "BINARY2", "encoding='base64'>AA*A"),
                     Outcome::kUnreadable, "not base64"},
        DocumentCase{"BinaryGzipped", BinaryDocument(kStiltsFields, "BINARY2", "encoding='gzip'>AAAA"),
                     Outcome::kUnreadable, "encoding \"gzip\""},
        DocumentCase{"BinaryElsewhere",
                     BinaryDocument(kStiltsFields, "BINARY", "href='http://127.0.0.1:9/rows' encoding='base64'>"),
                     Outcome::kUnreadable, "http://127.0.0.1:9/rows\", which is not fetched"},
        DocumentCase{"BinaryUnknownDatatype",
                     BinaryDocument(R"(<FIELD name="pgc" datatype="integer"/>)", "BINARY", "encoding='base64'>AAAA"),
                     Outcome::kUnreadable, "datatype \"integer\""},
        DocumentCase{"BinaryHugeArraysize",
                     BinaryDocument(R"(<FIELD name="x" datatype="double" arraysize="99999999999x99999999999"/>)"
                                    R"(<FIELD name="pgc" datatype="int"/>)",
                                    "BINARY", "encoding='base64'>AAAA"),
                     Outcome::kUnreadable, "arraysize"},
        DocumentCase{"Fits",
                     "<VOTABLE><RESOURCE><TABLE><FIELD name=\"pgc\" datatype=\"int\"/><DATA><FITS>"
                     "<STREAM encoding=\"base64\">AAAACQ==</STREAM></FITS></DATA></TABLE></RESOURCE></VOTABLE>",
                     Outcome::kUnreadable, "FITS"},
        DocumentCase{"Malformed", Document(kNameAndPgc, "<TR><TD>1</TD></TR").substr(0, 200), Outcome::kUnreadable,
                     "not well-formed"},
        DocumentCase{"NotXml", "PGC,ra\n2557,10.68\n", Outcome::kUnreadable, "not well-formed"},
        DocumentCase{"AnotherXmlDocument", "<html><body><table/></body></html>", Outcome::kUnreadable,
                     "not a VOTable"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::samp
