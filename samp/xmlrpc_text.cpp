/*
 * Turns the text of an XML-RPC call into XmlRpcValue trees and writes such trees back as
 * responses. Reading goes from ParseXmlRpcCall into ValueOf, which calls itself for array items
 * and struct members; writing mirrors it, with WriteValue filling the node that NewResponse
 * prepared and Text serialising the document. Each call works on a pugixml document of its own, so
 * nothing is shared between calls, and what is read is copied into strings before that document
 * goes.
 */
#include "xmlrpc_text.h"

#include <pugixml.hpp>
#include <sstream>

namespace kaldo::samp {

namespace {

// A SAMP message is a struct of a struct of arrays at most; anything far deeper is an attack on
// the stack, not a message.
constexpr int kMaxDepth = 16;

// As a view, the name is compared by its characters, not by its pointer; it is valid only while
// the document lives.
std::string_view Name(const pugi::xml_node& node) { return node.name(); }

// Expects the value element itself and looks for the type element inside it. A param starts at
// depth 1 and each array or struct adds one, so depth 16 is still read and depth 17 throws.
XmlRpcValue ValueOf(const pugi::xml_node& value, int depth) {
  if (depth > kMaxDepth) throw XmlRpcError("values nested more than " + std::to_string(kMaxDepth) + " deep");
  XmlRpcValue result;
  const pugi::xml_node typed = value.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  // A value without a type element is a string, by the XML-RPC rules.
  if (!typed) {
    result.text = value.child_value();
    return result;
  }
  const std::string_view type = Name(typed);
  if (type == "array") {
    result.kind = XmlRpcValue::Kind::kArray;
    // An array without a data element gives a null node, whose children are an empty range, so it
    // reads as an empty array.
    for (const pugi::xml_node& item : typed.child("data").children("value"))
      result.items.push_back(ValueOf(item, depth + 1));
  } else if (type == "struct") {
    result.kind = XmlRpcValue::Kind::kStruct;
    for (const pugi::xml_node& member : typed.children("member")) {
      const pugi::xml_node name = member.child("name");
      const pugi::xml_node memberValue = member.child("value");
      if (!name || !memberValue) throw XmlRpcError("a struct member without a name or a value");
      // When a member name is repeated, the last one wins.
      result.members.insert_or_assign(name.child_value(), ValueOf(memberValue, depth + 1));
    }
  } else if (type == "string" || type == "int" || type == "i4" || type == "double" || type == "boolean") {
    // The kind stays kString and the text is not checked against its type: an int holding 42
    // becomes the string "42".
    result.text = typed.child_value();
  } else {
    throw XmlRpcError("a value of type " + std::string(type) + ", which SAMP does not use");
  }
  return result;
}

// The node is a handle passed by value, so what is appended through it lands in the caller's
// document.
void WriteValue(pugi::xml_node into, const XmlRpcValue& value) {
  switch (value.kind) {
    case XmlRpcValue::Kind::kString:
      into.append_child("string").text().set(value.text.c_str());
      return;
    case XmlRpcValue::Kind::kArray: {
      pugi::xml_node data = into.append_child("array").append_child("data");
      for (const XmlRpcValue& item : value.items) WriteValue(data.append_child("value"), item);
      return;
    }
    case XmlRpcValue::Kind::kStruct: {
      pugi::xml_node members = into.append_child("struct");
      for (const auto& [name, member] : value.members) {
        pugi::xml_node node = members.append_child("member");
        node.append_child("name").text().set(name.c_str());
        WriteValue(node.append_child("value"), member);
      }
      return;
    }
  }
}

std::string Text(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw);
  return out.str();
}

// The returned handle points into `document`, which must outlive it.
pugi::xml_node NewResponse(pugi::xml_document& document) {
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  return document.append_child("methodResponse");
}

}  // namespace

XmlRpcCall ParseXmlRpcCall(std::string_view body) {
  pugi::xml_document document;
  // parse_doctype keeps a DTD in the tree so that it can be refused; pugixml never expands the
  // entities one declares.
  const pugi::xml_parse_result parsed =
      document.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) throw XmlRpcError(std::string("not well-formed XML: ") + parsed.description());
  for (const pugi::xml_node& node : document.children())
    if (node.type() == pugi::node_doctype)
      throw XmlRpcError("a document type declaration, which XML-RPC has no use for");
  const pugi::xml_node call = document.child("methodCall");
  if (!call) throw XmlRpcError("not an XML-RPC methodCall");
  XmlRpcCall result;
  // A missing methodName also gives an empty string, so the check below covers both cases.
  result.method = call.child_value("methodName");
  if (result.method.empty()) throw XmlRpcError("a methodCall without a methodName");
  for (const pugi::xml_node& param : call.child("params").children("param")) {
    const pugi::xml_node value = param.child("value");
    if (!value) throw XmlRpcError("a param without a value");
    result.params.push_back(ValueOf(value, 1));
  }
  return result;
}

std::string XmlRpcResponseText(const XmlRpcValue& value) {
  pugi::xml_document document;
  WriteValue(NewResponse(document).append_child("params").append_child("param").append_child("value"), value);
  return Text(document);
}

std::string XmlRpcFaultText(int code, const std::string& text) {
  pugi::xml_document document;
  // Built by hand rather than through WriteValue, which writes every scalar as a string, while
  // faultCode has to be an int.
  pugi::xml_node members = NewResponse(document).append_child("fault").append_child("value").append_child("struct");
  pugi::xml_node codeMember = members.append_child("member");
  codeMember.append_child("name").text().set("faultCode");
  codeMember.append_child("value").append_child("int").text().set(code);
  pugi::xml_node textMember = members.append_child("member");
  textMember.append_child("name").text().set("faultString");
  textMember.append_child("value").append_child("string").text().set(text.c_str());
  return Text(document);
}

}  // namespace kaldo::samp
