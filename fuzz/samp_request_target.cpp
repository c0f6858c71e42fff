// A request to the callable SAMP client's server as any caller could send it: answered with a
// response or a fault, never an exception; a message only for a call that carries the key, with
// every value within the bounds its checks promise.
#include <cmath>
#include <variant>

#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"
#include "samp/callback_request.h"

namespace kaldo::fuzz::samp_request {

namespace {

constexpr std::int64_t kMaxRows = 1000;

bool RowInRange(std::int64_t row) { return row >= 0 && row < kMaxRows; }

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string_view body = input.TakeRest();
  const samp::CallbackOutcome outcome = samp::HandleCallback(body, "key", kMaxRows);
  Require(outcome.response.find("<methodResponse>") != std::string::npos, "no methodResponse: " + outcome.response);
  const bool fault = outcome.response.find("<fault>") != std::string::npos;
  if (!outcome.message) return 0;
  Require(!fault, "a fault, yet a message to act on");
  Require(body.find("key") != std::string_view::npos, "a message from a call without the key");
  const samp::ReceivedMessage& message = *outcome.message;
  Require(!message.mtype.empty(), "a message without an mtype");
  const std::string line = samp::MessageLine(message);
  Require(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos, "a line that breaks: " + line);
  if (const auto* at = std::get_if<samp::PointAt>(&message.content))
    Require(std::isfinite(at->raDeg) && at->raDeg >= 0 && at->raDeg <= 360 && at->decDeg >= -90 && at->decDeg <= 90,
            "a position off the sky: " + line);
  if (const auto* row = std::get_if<samp::HighlightRow>(&message.content))
    Require(RowInRange(row->row) && !(row->tableId.empty() && row->url.empty()),
            "a row out of range or unnamed: " + line);
  if (const auto* rows = std::get_if<samp::SelectRows>(&message.content))
    for (const std::int64_t row : rows->rows) Require(RowInRange(row), "a listed row out of range: " + line);
  if (const auto* load = std::get_if<samp::LoadTable>(&message.content))
    Require(!load->url.empty(), "a table without a URL");
  if (const auto* refused = std::get_if<samp::Refused>(&message.content))
    Require(!refused->reason.empty(), "a refusal without a reason");
  return 0;
}

}  // namespace kaldo::fuzz::samp_request
