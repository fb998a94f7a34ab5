/*
 * Writes a history as JSON text and reads it back. On the way out ExportEntry prepares each list
 * row, and EntryJson and ProcedureJson put it into a document that keeps its keys in the order
 * they are set. On the way in ParseJsonTree gives a tree that knows its lines, EntryFromJson
 * gathers the cells of one entry, and ImportEntry turns them into bytes. A fault in the syntax or
 * the outer shape ends the import at once, while refused entries are collected and thrown
 * together.
 */
#include "exchange/HistoryJson.h"

#include <nlohmann/json.hpp>

#include "exchange/ExchangeEntry.h"
#include "exchange/ImportError.h"
#include "exchange/JsonTree.h"

namespace {

using TJson = nlohmann::ordered_json;
constexpr std::string_view kEntries = "entries";

std::string Key(std::string_view key) { return std::string(key); }

TJson ProcedureJson(const TExportProcedure& p) {
  TJson j;
  j[Key(procedure_key::kServiceType)] = p.serviceType;
  j[Key(procedure_key::kTypeCode)] = p.typeCode;
  j[Key(procedure_key::kStatus)] = p.status;
  j[Key(procedure_key::kStatusCode)] = p.statusCode;
  if (!p.reserved.empty()) j[Key(procedure_key::kReserved)] = p.reserved;
  return j;
}

TJson EntryJson(const TExportEntry& e) {
  TJson j;
  j[Key(column::kNumber)] = e.number;
  j[Key(column::kDate)] = e.date;
  j[Key(column::kKM)] = e.km;
  j[Key(column::kWorkshopType)] = e.workshopType;
  j[Key(column::kWorkshopTypeCode)] = e.workshopTypeCode;
  j[Key(column::kWorkshopID)] = e.workshopID;
  j[Key(column::kStatus)] = e.status;
  j[Key(column::kStatusCode)] = e.statusCode;
  j[Key(column::kCount)] = e.procedures.size();
  // Starts as an array because a default JSON value is null: an entry without procedures is
  // written as [], which EntryFromJson takes, while null would be refused as not a list.
  TJson procedures = TJson::array();
  for (const TExportProcedure& p : e.procedures) procedures.push_back(ProcedureJson(p));
  j[Key(column::kProcedures)] = std::move(procedures);
  if (!e.dateBytes.empty()) j[Key(column::kDateBytes)] = e.dateBytes;
  if (!e.reserved.empty()) j[Key(column::kReserved)] = e.reserved;
  if (!e.workshopIDBytes.empty()) j[Key(column::kWorkshopIDBytes)] = e.workshopIDBytes;
  return j;
}

// The kind of a value that is neither a number nor a text, as a refusal names it.
TPhrase KindPhrase(TJsonValue::Kind kind) {
  switch (kind) {
    case TJsonValue::Kind::Null:
      return {TMessageId::JsonNull};
    case TJsonValue::Kind::Boolean:
      return {TMessageId::JsonBoolean};
    case TJsonValue::Kind::Array:
      return {TMessageId::JsonArray};
    // Only Object gets here, since Cell takes texts and numbers before it asks for a phrase.
    default:
      return {TMessageId::JsonObject};
  }
}

// A value as a cell's text: a text as it is, a number as typed; anything else is refused. A cell
// stands on its key's line.
std::optional<TImportCell> Cell(const TJsonValue& object, std::string_view key) {
  const TJsonMember* member = object.Find(key);
  // A missing key is not refused here, so that optional ones can stay out, as ProcedureJson leaves
  // out an empty reserved text.
  if (!member) return std::nullopt;
  const TJsonValue& value = member->value;
  if (value.kind == TJsonValue::Kind::String || value.kind == TJsonValue::Kind::Number) {
    return TImportCell{value.text, member->line};
  }
  throw TImportError(member->line, {TMessageId::JsonKind, {std::string(key), KindPhrase(value.kind)}});
}

// One entry of the "entries" list (the i-th, from 0) as bytes; throws TImportError.
TBuffer EntryFromJson(const TJsonValue& e, std::size_t i) {
  if (e.kind != TJsonValue::Kind::Object) {
    // Indexes count from 0 and messages from 1: the first entry is named as 1.
    throw TImportError(e.line, {TMessageId::JsonEntryNotObject, {static_cast<std::int64_t>(i + 1)}});
  }
  TImportEntry entry = EntryCells(e.line, [&](std::string_view key) { return Cell(e, key); });
  const TJsonMember* procedures = e.Find(column::kProcedures);
  // Tells a missing key from an empty list. Both leave entry.procedures empty, but the flag is
  // false only when the key is missing.
  entry.proceduresGiven = procedures != nullptr;
  if (procedures && procedures->value.kind != TJsonValue::Kind::Array) {
    throw TImportError(procedures->line, {TMessageId::JsonProceduresNotList, {}});
  }
  // The pointer is tested in the condition because a missing key must skip the loop.
  for (std::size_t k = 0; procedures && k < procedures->value.items.size(); ++k) {
    const TJsonValue& p = procedures->value.items[k];
    if (p.kind != TJsonValue::Kind::Object) {
      throw TImportError(p.line, {TMessageId::JsonProcedureNotObject, {static_cast<std::int64_t>(k + 1)}});
    }
    TImportProcedure procedure;
    procedure.line = p.line;
    procedure.typeCode = Cell(p, procedure_key::kTypeCode);
    procedure.statusCode = Cell(p, procedure_key::kStatusCode);
    procedure.serviceType = Cell(p, procedure_key::kServiceType);
    procedure.status = Cell(p, procedure_key::kStatus);
    procedure.reserved = Cell(p, procedure_key::kReserved);
    entry.procedures.push_back(std::move(procedure));
  }
  return ImportEntry(entry);
}

}  // namespace

std::string HistoryToJson(const THistoryList& list) {
  TJson entries = TJson::array();
  for (std::size_t row = 0; row < list.size(); ++row)
    entries.push_back(EntryJson(ExportEntry(list[row], row, list.size())));
  TJson doc;
  doc[Key(kEntries)] = std::move(entries);
  // Indents by two spaces. dump throws on a string that is not valid UTF-8, so the texts from
  // ExportEntry must be UTF-8.
  return doc.dump(2) + "\n";
}

THistoryList HistoryFromJson(std::string_view text) {
  const TJsonValue doc = ParseJsonTree(text);
  const TJsonMember* entries = doc.kind == TJsonValue::Kind::Object ? doc.Find(kEntries) : nullptr;
  if (!entries || entries->value.kind != TJsonValue::Kind::Array) {
    throw TImportError(entries ? entries->line : 1, {TMessageId::JsonNoEntries, {}});
  }
  if (entries->value.items.empty()) {
    throw TImportError(entries->line, {TMessageId::JsonEntriesEmpty, {}});
  }
  THistoryList list;
  list.reserve(entries->value.items.size());
  TImportRefusals refusals;
  for (std::size_t i = 0; i < entries->value.items.size(); ++i) {
    // A refused entry does not stop the loop. If entries 2 and 5 of 6 are refused, list ends up
    // with four, but ThrowIfAny then throws both refusals and the short list is never returned.
    // Other exceptions pass straight through.
    try {
      list.push_back(EntryFromJson(entries->value.items[i], i));
    } catch (const TImportError& refused) {
      refusals.Add(refused);
    }
  }
  refusals.ThrowIfAny();
  return list;
}
