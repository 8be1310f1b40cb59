/*
 * Raises the database error and turns a field type into the name shown in messages; the name table
 * is indexed by the enum's numeric value, so its entries must stay in the order of TFieldType.
 */
#include "platform/db/DBTypes.h"

#include "platform/base/Component.h"

void DatabaseError(const std::string& AMessage, const TComponent* AComponent) {
  if (AComponent && !AComponent->Name().empty()) throw EDatabaseError(AComponent->Name() + ": " + AMessage);
  throw EDatabaseError(AMessage);
}

std::string FieldTypeName(TFieldType AType) {
  static const char* const names[] = {
      "Unknown",     "String",    "SmallInt",  "Integer",       "Word",     "Boolean",      "Float",
      "Currency",    "BCD",       "Date",      "Time",          "DateTime", "Bytes",        "VarBytes",
      "AutoInc",     "Blob",      "Memo",      "Graphic",       "FmtMemo",  "ParadoxOle",   "DBaseOle",
      "TypedBinary", "Cursor",    "FixedChar", "WideString",    "LargeInt", "ADT",          "Array",
      "Reference",   "DataSet",   "OraBlob",   "OraClob",       "Variant",  "Interface",    "IDispatch",
      "Guid",        "TimeStamp", "FMTBcd",    "FixedWideChar", "WideMemo", "OraTimeStamp", "OraInterval"};
  // A number outside the table gives "Unknown", the same text as ftUnknown, while ftInteger, value
  // 3, gives "Integer".
  const int index = static_cast<int>(AType);
  return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "Unknown";
}
