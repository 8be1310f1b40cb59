/*
 * Converts, checks and formats the values of dataset columns; the values themselves stay in the
 * dataset and are reached through GetFieldValue and SetFieldValue. Entered text runs from SetText
 * through SetFromString to SetValue, which checks that writing is allowed and lets the virtual
 * Coerce bring the value to the field's type. Reading starts at Value and ends in GetText or
 * GetAsString. Name, kind, size and lookup dataset go through the dataset's CheckInactive before
 * they change. The end of the code looks fields up by name and creates the class that suits a data
 * type.
 */
#include "platform/db/Field.h"

#include <algorithm>
#include <cctype>

#include "platform/base/FormatSettings.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"

namespace {

std::string Trim(const std::string& AText) {
  std::size_t b = AText.find_first_not_of(" \t\r\n");
  // A text of nothing but white space has no first character to keep and becomes empty.
  if (b == std::string::npos) return {};
  std::size_t e = AText.find_last_not_of(" \t\r\n");
  return AText.substr(b, e - b + 1);
}

// Cuts a UTF-8 text after ACount code points.
std::string CutCodePoints(std::string AText, int ACount) {
  int points = 0;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character; any other byte starts one. Cutting only at
    // a start never splits a character: "añb" cut to 2 stops at byte 3 and leaves "añ".
    if ((static_cast<unsigned char>(AText[i]) & 0xC0) != 0x80) {
      if (points == ACount) {
        AText.resize(i);
        break;
      }
      ++points;
    }
  }
  return AText;
}

bool Blank(const TVariant& AValue) { return AValue.IsNull() || AValue.IsEmpty(); }

}  // namespace

// --- TField -----------------------------------------------------------------------------------

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
  // Leaves the dataset's list, which would otherwise keep a pointer to a freed field.
  if (FDataSet) FDataSet->RemoveField(this);
}

void TField::SetDataSet(TDataSet* AValue) {
  if (AValue == FDataSet) return;
  // Both datasets are asked before either is touched, so a refusal leaves the field where it was.
  // FDataSet is not assigned here but left to RemoveField and AddField.
  if (FDataSet) FDataSet->CheckInactive();
  if (AValue) AValue->CheckInactive();
  if (FDataSet) FDataSet->RemoveField(this);
  if (AValue) AValue->AddField(this);
}

void TField::SetFieldName(const std::string& AValue) {
  if (AValue == FFieldName) return;
  if (FDataSet) FDataSet->CheckInactive();
  FFieldName = AValue;
}

void TField::SetFieldKind(TFieldKind AValue) {
  if (AValue == FFieldKind) return;
  if (FDataSet) FDataSet->CheckInactive();
  FFieldKind = AValue;
}

void TField::SetSize(int AValue) {
  if (AValue == FSize) return;
  if (FDataSet) FDataSet->CheckInactive();
  // Negative sizes become 0, which TStringField::Coerce takes as no limit.
  FSize = std::max(AValue, 0);
}

void TField::SetAlignment(TAlignment AValue) {
  if (AValue == FAlignment) return;
  FAlignment = AValue;
  // Alignment does not shape the record, so it may change while the dataset is open; the event
  // lets listeners redraw.
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(dePropertyChange, 0);
}

int TField::Index() const { return FDataSet ? FDataSet->Fields().IndexOf(this) : -1; }

void TField::SetIndex(int AValue) {
  if (FDataSet) FDataSet->MoveField(this, AValue);
}

void TField::SetLookupDataSet(TDataSet* AValue) {
  if (AValue == FLookupDataSet) return;
  if (FDataSet) FDataSet->CheckInactive();
  // The free notification follows the pointer: it is withdrawn from the old dataset and requested
  // from the new one, so that Notification can clear the pointer when that dataset is freed.
  if (FLookupDataSet) RemoveFreeNotification(FLookupDataSet);
  FLookupDataSet = AValue;
  if (FLookupDataSet) FreeNotification(FLookupDataSet);
}

void TField::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

TVariant TField::Value() const { return FDataSet ? FDataSet->GetFieldValue(this) : TVariant::Null(); }

void TField::SetValue(const TVariant& AValue) {
  if (!FDataSet) DatabaseError("Field '" + DisplayName() + "' has no dataset");
  const bool calculated = FFieldKind == fkCalculated || FFieldKind == fkLookup;
  // While the dataset computes calculated fields the rule is turned round: only calculated and
  // lookup fields may be written, and CanModify is not asked.
  if (FDataSet->State() == dsCalcFields) {
    if (!calculated) DatabaseError("Field '" + DisplayName() + "' cannot be modified", FDataSet);
    FDataSet->SetFieldValue(this, Blank(AValue) ? TVariant::Null() : Coerce(AValue));
    return;
  }
  if (!CanModify()) {
    // A closed dataset gets its own message; the general one would wrongly point at the field.
    if (!FDataSet->Active()) DatabaseError(SDataSetClosed, FDataSet);
    DatabaseError("Field '" + DisplayName() + "' cannot be modified", FDataSet);
  }
  // Blank values skip Coerce, which would turn null into a real value such as 0. Coerce runs
  // before SetFieldValue is entered, so a value it rejects changes nothing in the record.
  FDataSet->SetFieldValue(this, Blank(AValue) ? TVariant::Null() : Coerce(AValue));
}

std::u16string TField::AsWideString() const { return Utf8ToUtf16(AsString()); }

std::int32_t TField::AsInteger() const {
  TVariant v = Value();
  // A blank reads as 0, here and likewise in the other typed getters; a caller that must tell null
  // from zero has to look at Value().
  return Blank(v) ? 0 : v.AsInteger();
}

double TField::AsFloat() const {
  TVariant v = Value();
  return Blank(v) ? 0.0 : v.AsDouble();
}

bool TField::AsBoolean() const {
  TVariant v = Value();
  return Blank(v) ? false : v.AsBoolean();
}

TDateTime TField::AsDateTime() const {
  TVariant v = Value();
  return Blank(v) ? 0.0 : v.AsDate();
}

std::string TField::GetAsString() const { return VarToStr(Value()); }

void TField::SetFromString(const std::string& AValue) {
  // Empty text means null here; TStringField overrides this to keep an empty string.
  SetValue(AValue.empty() ? TVariant::Null() : TVariant(AValue));
}

std::string TField::Text() const {
  std::string text;
  if (OnGetText) {
    // A handler replaces GetText completely, even when it leaves the text empty. The last argument
    // is false for text to edit and true in DisplayText.
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
  }
  return GetText(false);
}

void TField::SetText(const std::string& AValue) {
  // With a handler set nothing is stored here; storing the value is up to the handler.
  if (OnSetText)
    CallEvent(OnSetText, this, AValue);
  else
    SetFromString(AValue);
}

std::string TField::DisplayText() const {
  std::string text;
  if (OnGetText) {
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
  }
  return GetText(true);
}

bool TField::CanModify() const {
  if (FReadOnly || !FDataSet) return false;
  if (FFieldKind == fkCalculated || FFieldKind == fkAggregate) return false;
  // A lookup field is changed by way of its key fields, so with keys "A;B" both must exist and be
  // modifiable themselves.
  if (FFieldKind == fkLookup) {
    for (const std::string& name : SplitFieldNames(FKeyFields)) {
      TField* key = FDataSet->FindField(name);
      if (!key || !key->CanModify()) return false;
    }
    // An empty key list gives the loop nothing to reject, so it is refused separately.
    if (FKeyFields.empty()) return false;
  }
  return FDataSet->CanModify();
}

void TField::FocusControl() {
  if (!FDataSet || !FDataSet->Active()) return;
  TField* field = this;
  // Passes the address of a local variable, valid only during this call. Links read the field
  // through it and may set it to null to consume the request.
  FDataSet->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(&field));
}

// --- Strings ----------------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  SetSize(20);
}

TVariant TStringField::Coerce(const TVariant& AValue) const {
  std::string text = AValue.AsString();
  // Longer text is cut without an error, and the size counts code points rather than bytes.
  if (Size() > 0) text = CutCodePoints(std::move(text), Size());
  return TVariant(text);
}

// Keeps an empty string as a value, where the base would store null.
void TStringField::SetFromString(const std::string& AValue) { SetValue(TVariant(AValue)); }

// --- Numbers ----------------------------------------------------------------------------------

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) { SetAlignment(taRightJustify); }

std::string TNumericField::GetText(bool ADisplayText) const {
  TVariant v = Value();
  if (Blank(v)) return {};
  // The display format also serves for editing when no edit format is set, but the edit format is
  // never used for display.
  const std::string& format = ADisplayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
  if (format.empty()) return GetAsString();
  return FormatFloat(format, v.AsDouble());
}

void TNumericField::SetFromString(const std::string& AValue) {
  std::string text = Trim(AValue);
  if (text.empty()) {
    // Blank input clears the field instead of reaching the number parser, which needs digits.
    Clear();
  } else if (DataType() == ftFloat || DataType() == ftCurrency || DataType() == ftBCD || DataType() == ftFMTBcd) {
    SetValue(TVariant(StrToFloat(text)));
  } else {
    // Parsed as 64 bits so that Coerce sees the full number: "70000" typed into a smallint field
    // reaches the range check as 70000 and is refused there, not wrapped.
    SetValue(TVariant(static_cast<long long>(StrToInt64(text))));
  }
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftInteger); }

TVariant TIntegerField::Coerce(const TVariant& AValue) const { return TVariant(AValue.AsInteger()); }

namespace {
// Never returns, which lets the Coerce methods go straight on to the narrowing cast after their
// check.
[[noreturn]] void RangeError(const TField* AField, std::int64_t AValue, int AMin, int AMax) {
  DatabaseError(std::to_string(AValue) + " is not a valid value for field '" + AField->DisplayName() +
                "'. The allowed range is " + std::to_string(AMin) + " to " + std::to_string(AMax));
}
}  // namespace

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftSmallint); }

TVariant TSmallintField::Coerce(const TVariant& AValue) const {
  // Read wide before the cast to 16 bits: 32767 is stored, 32768 raises the range error.
  std::int64_t v = AValue.AsInt64();
  if (v < -32768 || v > 32767) RangeError(this, v, -32768, 32767);
  return TVariant(static_cast<std::int16_t>(v));
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftWord); }

TVariant TWordField::Coerce(const TVariant& AValue) const {
  std::int64_t v = AValue.AsInt64();
  // Unsigned 16 bits, so -1 is refused as well as 65536.
  if (v < 0 || v > 65535) RangeError(this, v, 0, 65535);
  return TVariant(static_cast<std::uint16_t>(v));
}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftAutoInc);
  // Makes CanModify false, so SetValue refuses ordinary writes to the field.
  SetReadOnly(true);
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftLargeint); }

TVariant TLargeintField::Coerce(const TVariant& AValue) const {
  return TVariant(static_cast<long long>(AValue.AsInt64()));
}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftFloat); }

TVariant TFloatField::Coerce(const TVariant& AValue) const { return TVariant(AValue.AsDouble()); }

std::string TFloatField::GetText(bool ADisplayText) const {
  TVariant v = Value();
  if (Blank(v)) return {};
  const std::string& format = ADisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  // Applies only when no format was chosen. With comma and point as separators, 1234.5 shows as
  // "1,234.50" and is edited as "1234.50", without the grouping.
  if (format.empty() && FCurrency) return FormatFloat(ADisplayText ? "#,##0.00" : "0.00", v.AsDouble());
  return TNumericField::GetText(ADisplayText);
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

// --- Booleans ---------------------------------------------------------------------------------

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBoolean); }

void TBooleanField::SetDisplayValues(const std::string& AValue) {
  std::size_t semi = AValue.find(';');
  // "Yes;No" gives "Yes" and "No". Without a semicolon the whole text stands for true and the
  // false text stays empty.
  std::string trueText = AValue.substr(0, semi);
  std::string falseText = semi == std::string::npos ? std::string() : AValue.substr(semi + 1);
  // One empty side is accepted, both are not. The check comes before the members are set, so a bad
  // format leaves the old texts in place.
  if (trueText.empty() && falseText.empty()) DatabaseError("'" + AValue + "' is not a valid boolean format");
  FDisplayValues = AValue;
  FTrueText = trueText;
  FFalseText = falseText;
}

TVariant TBooleanField::Coerce(const TVariant& AValue) const {
  if (AValue.IsString()) {
    std::string text = AValue.AsString();
    // The field's own texts win over the general spellings known to TryStrToBool. They must match
    // in full here; beginnings are accepted only in SetFromString. An empty text is skipped so
    // that it cannot match an empty string.
    if (!FTrueText.empty() && AnsiSameText(text, FTrueText)) return TVariant(true);
    if (!FFalseText.empty() && AnsiSameText(text, FFalseText)) return TVariant(false);
    bool b = false;
    if (TryStrToBool(text, b)) return TVariant(b);
    DatabaseError("'" + text + "' is not a valid boolean value");
  }
  return TVariant(AValue.AsBoolean());
}

std::string TBooleanField::GetAsString() const {
  TVariant v = Value();
  if (Blank(v)) return {};
  // A side left out of the display values reads as an empty string, the same as a blank field.
  return v.AsBoolean() ? FTrueText : FFalseText;
}

void TBooleanField::SetFromString(const std::string& AValue) {
  std::string text = Trim(AValue);
  if (text.empty()) {
    Clear();
    return;
  }
  // A beginning of either text is enough ("T", "fal").
  auto starts = [&](const std::string& AWhole) {
    // An empty display text matches nothing, and input longer than the text is no beginning of it.
    return !AWhole.empty() && text.size() <= AWhole.size() &&
           AnsiSameText(text, std::string_view(AWhole).substr(0, text.size()));
  };
  // False is tried first, so with "On;Off" the input "o", which begins both, stores false.
  if (starts(FFalseText))
    SetValue(TVariant(false));
  else if (starts(FTrueText))
    SetValue(TVariant(true));
  else
    DatabaseError("'" + text + "' is not a valid boolean value");
}

// --- Dates and times --------------------------------------------------------------------------

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftDateTime); }

TVariant TDateTimeField::Coerce(const TVariant& AValue) const {
  // Strings are parsed as date and time; other values are converted by the variant itself.
  if (AValue.IsString()) return TVariant::FromDate(StrToDateTime(AValue.AsString()));
  return TVariant::FromDate(AValue.AsDate());
}

std::string TDateTimeField::GetAsString() const {
  TVariant v = Value();
  // DisplayFormat plays no part here; it is applied only in GetText.
  return Blank(v) ? std::string() : DefaultText(v.AsDate());
}

void TDateTimeField::SetFromString(const std::string& AValue) {
  std::string text = Trim(AValue);
  if (text.empty())
    Clear();
  else
    SetAsDateTime(StrToDateTime(text));
}

std::string TDateTimeField::GetText(bool ADisplayText) const {
  TVariant v = Value();
  if (Blank(v)) return {};
  // Text for editing ignores the display format and uses DefaultText.
  if (ADisplayText && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, v.AsDate());
  return DefaultText(v.AsDate());
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftDate); }

TVariant TDateField::Coerce(const TVariant& AValue) const {
  // The base conversion accepts strings and dates alike, then the time of day is dropped: 45000.75
  // is stored as 45000.
  return TVariant::FromDate(DateOf(TDateTimeField::Coerce(AValue).AsDate()));
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftTime); }

TVariant TTimeField::Coerce(const TVariant& AValue) const {
  // The counterpart of the date field: only the fraction of the day is kept, so 45000.75 is stored
  // as 0.75.
  return TVariant::FromDate(TimeOf(TDateTimeField::Coerce(AValue).AsDate()));
}

// --- Blobs and memos --------------------------------------------------------------------------

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBlob); }

// Size is not applied, so unlike a string field the content is never cut.
TVariant TBlobField::Coerce(const TVariant& AValue) const { return TVariant(AValue.AsString()); }

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftMemo); }

// --- Lists ------------------------------------------------------------------------------------

TField* TFields::Fields(int AIndex) const {
  // An index out of range gives null rather than an error, so callers have to check.
  return AIndex >= 0 && AIndex < Count() ? FList[static_cast<std::size_t>(AIndex)] : nullptr;
}

int TFields::IndexOf(const TField* AField) const {
  auto it = std::find(FList.begin(), FList.end(), AField);
  return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

namespace {
bool SameName(std::string_view A, std::string_view B) {
  // The lengths are compared first because std::equal reads B as far as A reaches. The casts are
  // needed because tolower is undefined for negative char values.
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

TField* TFields::FindField(const std::string& AFieldName) const {
  // Searches in list order, so the first of two equal names wins.
  for (TField* field : FList)
    if (SameName(field->FieldName(), AFieldName)) return field;
  return nullptr;
}

TField* TFields::FieldByName(const std::string& AFieldName) const {
  TField* field = FindField(AFieldName);
  // Raises where FindField would return null, so callers can use the result unchecked.
  if (!field) DatabaseError("Field '" + AFieldName + "' not found", FDataSet);
  return field;
}

int TFieldDefs::IndexOf(const std::string& AName) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (SameName(FList[i].Name, AName)) return static_cast<int>(i);
  return -1;
}

TField* CreateFieldForType(TFieldType ADataType, TComponent* AOwner) {
  // Related types share a class, and its constructor sets the data type: a request for ftGuid
  // returns a field marked ftString, one for ftBCD a field marked ftFloat. The new field belongs
  // to AOwner.
  switch (ADataType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid:
      return new TStringField(AOwner);
    case ftSmallint:
      return new TSmallintField(AOwner);
    case ftInteger:
      return new TIntegerField(AOwner);
    case ftWord:
      return new TWordField(AOwner);
    case ftAutoInc:
      return new TAutoIncField(AOwner);
    case ftLargeint:
      return new TLargeintField(AOwner);
    case ftBoolean:
      return new TBooleanField(AOwner);
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
      return new TFloatField(AOwner);
    case ftCurrency:
      return new TCurrencyField(AOwner);
    case ftDate:
      return new TDateField(AOwner);
    case ftTime:
      return new TTimeField(AOwner);
    case ftDateTime:
    case ftTimeStamp:
      return new TDateTimeField(AOwner);
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
      return new TMemoField(AOwner);
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
    case ftTypedBinary:
      return new TBlobField(AOwner);
    default:
      // Types without a field class give null, which the caller must handle.
      return nullptr;
  }
}

std::vector<std::string> SplitFieldNames(const std::string& AFieldNames) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The bound includes the size itself, where substr still yields an empty string. For "A;" the
  // start goes 0, 2, 3: it adds "A", drops the empty rest and stops.
  while (start <= AFieldNames.size()) {
    std::size_t semi = AFieldNames.find(';', start);
    if (semi == std::string::npos) semi = AFieldNames.size();
    std::string name = Trim(AFieldNames.substr(start, semi - start));
    // Empty parts are dropped, so "Id; Name;;" gives "Id" and "Name", and an empty list gives no
    // names.
    if (!name.empty()) names.push_back(name);
    start = semi + 1;
  }
  return names;
}
