// The hub's calls to this client as they arrive over HTTP: only those carrying the client's key are
// read; hostile XML is refused; every param is checked before anything acts on it.
#include "samp/callback_request.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldo::samp {
namespace {

constexpr std::int64_t kMaxRows = 1'000'000;

std::string Value(const std::string& text) { return "<value><string>" + text + "</string></value>"; }

std::string Struct(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string xml = "<value><struct>";
  for (const auto& [name, value] : members)
    xml.append("<member><name>").append(name).append("</name>").append(value).append("</member>");
  return xml + "</struct></value>";
}

std::string Array(const std::vector<std::string>& texts) {
  std::string xml = "<value><array><data>";
  for (const std::string& text : texts) xml += Value(text);
  return xml + "</data></array></value>";
}

// samp.client.receiveCall carrying `key`, from "c1", as message "m1".
std::string CallBody(const std::string& key, const std::string& mtype,
                     const std::vector<std::pair<std::string, std::string>>& params) {
  return "<?xml version=\"1.0\"?><methodCall><methodName>samp.client.receiveCall</methodName><params>"
         "<param>" +
         Value(key) + "</param><param>" + Value("c1") + "</param><param>" + Value("m1") + "</param><param>" +
         Struct({{"samp.mtype", Value(mtype)}, {"samp.params", Struct(params)}}) + "</param></params></methodCall>";
}

bool IsFault(const std::string& response) { return response.find("<fault>") != std::string::npos; }

TEST(CallbackRequest, EachMessageIsReadIntoItsTypedForm) {
  const CallbackOutcome point = HandleCallback(
      CallBody("k", "coord.pointAt.sky", {{"ra", Value("187.70593")}, {"dec", Value("-12.5")}}), "k", kMaxRows);
  ASSERT_TRUE(point.message);
  EXPECT_FALSE(IsFault(point.response));
  EXPECT_EQ(point.message->msgId, "m1");
  EXPECT_EQ(point.message->senderId, "c1");
  const auto& at = std::get<PointAt>(point.message->content);
  EXPECT_EQ(at.raDeg, 187.70593L);
  EXPECT_EQ(at.decDeg, -12.5L);

  const CallbackOutcome rows = HandleCallback(
      CallBody("k", "table.select.rowList", {{"table-id", Value("t")}, {"row-list", Array({"3", "0", "999999"})}}), "k",
      kMaxRows);
  ASSERT_TRUE(rows.message);
  EXPECT_EQ(std::get<SelectRows>(rows.message->content).rows, (std::vector<std::int64_t>{3, 0, 999999}));

  const CallbackOutcome load = HandleCallback(
      CallBody("k", "table.load.votable", {{"url", Value("file:///t.vot")}, {"name", Value("a &amp; b")}}), "k",
      kMaxRows);
  ASSERT_TRUE(load.message);
  EXPECT_EQ(std::get<LoadTable>(load.message->content).name, "a & b");
  EXPECT_EQ(MessageLine(*load.message), "table.load.votable from c1: url file:///t.vot name a & b");
}

struct RefusedCase {
  const char* name;
  std::string body;
  std::string fault;  // the fault's text, or empty when the call is taken and its message refused
  std::string reason;
};

class RefusedCallTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallTest, NothingIsActedOnAndTheReasonNamesTheFault) {
  const CallbackOutcome outcome = HandleCallback(GetParam().body, "k", kMaxRows);
  if (!GetParam().fault.empty()) {
    EXPECT_TRUE(IsFault(outcome.response)) << outcome.response;
    EXPECT_NE(outcome.response.find(GetParam().fault), std::string::npos) << outcome.response;
    EXPECT_FALSE(outcome.message);
    return;
  }
  ASSERT_TRUE(outcome.message);
  const auto* refused = std::get_if<Refused>(&outcome.message->content);
  ASSERT_NE(refused, nullptr) << MessageLine(*outcome.message);
  EXPECT_EQ(refused->reason, GetParam().reason);
}

const std::string kLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
    "<methodCall><methodName>samp.client.receiveNotification</methodName><params><param>"
    "<value><string>k</string></value></param><param><value><string>&lol3;</string></value></param>"
    "</params></methodCall>";

std::string Deep(int depth) {
  std::string xml;
  for (int k = 0; k < depth; ++k) xml += "<value><array><data>";
  for (int k = 0; k < depth; ++k) xml += "</data></array></value>";
  return "<methodCall><methodName>samp.client.receiveNotification</methodName><params><param>" + Value("k") +
         "</param><param>" + xml + "</param></params></methodCall>";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedCallTest,
    ::testing::Values(
        RefusedCase{"WrongKey", CallBody("K", "samp.app.ping", {}), "private key", ""},
        RefusedCase{"LongerKey", CallBody("kk", "samp.app.ping", {}), "private key", ""},
        RefusedCase{"NotXml", "hello", "not an XML-RPC call", ""},
        RefusedCase{"BillionLaughs", kLaughs, "document type declaration", ""},
        RefusedCase{"NestedTooDeep", Deep(5000), "nested more than", ""},
        RefusedCase{"UnknownMethod",
                    "<methodCall><methodName>system.listMethods</methodName><params><param>" + Value("k") +
                        "</param></params></methodCall>",
                    "no method system.listMethods", ""},
        RefusedCase{"RowBelowZero",
                    CallBody("k", "table.highlight.row", {{"table-id", Value("t")}, {"row", Value("-1")}}), "",
                    "param row is outside 0 to 999999: -1"},
        RefusedCase{"RowOfABillion",
                    CallBody("k", "table.highlight.row", {{"url", Value("file:///t")}, {"row", Value("1000000000")}}),
                    "", "param row is outside 0 to 999999: 1000000000"},
        RefusedCase{"RowBeyondAnyInteger",
                    CallBody("k", "table.highlight.row", {{"url", Value("u")}, {"row", Value("99999999999999999999")}}),
                    "", "param row is outside 0 to 999999: 99999999999999999999"},
        RefusedCase{"RowAsAWord",
                    CallBody("k", "table.highlight.row", {{"table-id", Value("t")}, {"row", Value("five")}}), "",
                    "param row is not a whole number: \"five\""},
        RefusedCase{"RowMissing", CallBody("k", "table.highlight.row", {{"table-id", Value("t")}}), "",
                    "param row is missing"},
        RefusedCase{"TableUnnamed", CallBody("k", "table.highlight.row", {{"row", Value("1")}}), "",
                    "param table-id and param url are both missing"},
        RefusedCase{"RowListWithABadRow",
                    CallBody("k", "table.select.rowList", {{"table-id", Value("t")}, {"row-list", Array({"1", "-1"})}}),
                    "", "param row-list is outside 0 to 999999: -1"},
        RefusedCase{"RowListAsAString",
                    CallBody("k", "table.select.rowList", {{"table-id", Value("t")}, {"row-list", Value("1,2")}}), "",
                    "param row-list is not a list"},
        RefusedCase{"RaAsAWord", CallBody("k", "coord.pointAt.sky", {{"ra", Value("east")}, {"dec", Value("1")}}), "",
                    "param ra is not a number: \"east\""},
        RefusedCase{"RaNotFinite", CallBody("k", "coord.pointAt.sky", {{"ra", Value("nan")}, {"dec", Value("1")}}), "",
                    "param ra is not a number: \"nan\""},
        RefusedCase{"DecOffTheSky", CallBody("k", "coord.pointAt.sky", {{"ra", Value("1")}, {"dec", Value("95")}}), "",
                    "param dec is outside -90 to 90: 95"},
        RefusedCase{"DecMissing", CallBody("k", "coord.pointAt.sky", {{"ra", Value("1")}}), "", "param dec is missing"},
        RefusedCase{"UrlMissing", CallBody("k", "table.load.votable", {{"name", Value("n")}}), "",
                    "param url is missing"},
        RefusedCase{"UnknownMtype", CallBody("k", "image.load.fits", {{"url", Value("u")}}), "",
                    "this client does not take image.load.fits messages"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CallbackRequest, NoCallIsTakenBeforeTheClientHasAKey) {
  const CallbackOutcome outcome = HandleCallback(CallBody("", "samp.app.ping", {}), "", kMaxRows);
  EXPECT_TRUE(IsFault(outcome.response));
  EXPECT_FALSE(outcome.message);
}

}  // namespace
}  // namespace kaldo::samp
