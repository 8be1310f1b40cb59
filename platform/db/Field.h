#pragma once
// Fields: the typed views of one column (or one calculated value) of a dataset's current record.
// A field reads and writes through its dataset, which holds the record buffers; the field converts
// values to its kind and turns them into texts (AsString, the edit text, the display text with the
// field's format). Persistent fields are components of a form or data module attached with
// SetDataSet; a dataset opened without any creates default fields from its table and owns them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Alignment.h"
#include "platform/base/Component.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DBTypes.h"

class TDataSet;
class TField;

// Sender: the field. ADisplayText tells whether the display text (or the edit text) is asked for.
using TFieldGetTextEvent = TEvent<std::string& /*Text*/, bool /*DisplayText*/>;
using TFieldSetTextEvent = TEvent<const std::string& /*Text*/>;

class TField : public TComponent {
public:
  explicit TField(TComponent* AOwner);
  ~TField() override;

  // The dataset the field belongs to (not owned). Attaching appends the field to its Fields;
  // the dataset must be closed.
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* AValue);
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& AValue);
  TFieldType DataType() const { return FDataType; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind AValue);
  bool Calculated() const { return FFieldKind == fkCalculated; }
  bool Lookup() const { return FFieldKind == fkLookup; }
  // Characters of a string field; 0 for fixed-size kinds.
  int Size() const { return FSize; }
  void SetSize(int AValue);
  // 1-based column of the table while the dataset is open; 0 for calculated and lookup fields.
  int FieldNo() const { return FFieldNo; }
  // Position in the dataset's Fields, -1 without a dataset.
  int Index() const;
  void SetIndex(int AValue);

  const std::string& DisplayLabel() const { return FDisplayLabel; }
  void SetDisplayLabel(const std::string& AValue) { FDisplayLabel = AValue; }
  // DisplayLabel, or FieldName when no label is set.
  const std::string& DisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  // Characters the field's text usually takes (a string field: its Size).
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }
  void SetDisplayWidth(int AValue) { FDisplayWidth = AValue; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  // A required field must have a value when the record is posted.
  bool Required() const { return FRequired; }
  void SetRequired(bool AValue) { FRequired = AValue; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }
  const std::string& Origin() const { return FOrigin; }
  void SetOrigin(const std::string& AValue) { FOrigin = AValue; }
  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& AValue) { FEditMask = AValue; }
  // How controls align the field's text: numbers to the right, everything else to the left unless
  // set. A change tells the open dataset's links (dePropertyChange).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValue);

  // Lookup fields: the value is LookupResultField of the LookupDataSet record whose LookupKeyFields
  // equal this dataset's KeyFields (field names separated by semicolons).
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* AValue);
  const std::string& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const std::string& AValue) { FKeyFields = AValue; }
  const std::string& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const std::string& AValue) { FLookupKeyFields = AValue; }
  const std::string& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const std::string& AValue) { FLookupResultField = AValue; }

  // --- Values of the dataset's active record. A closed dataset reads as Null.
  bool IsNull() const { return Value().IsNull(); }
  TVariant Value() const;
  // Converts AValue to the field's kind (Null and Empty clear the field). Raises EDatabaseError
  // when the field cannot be modified or the dataset is not editing, EVariantError or EConvertError
  // when the value does not convert.
  void SetValue(const TVariant& AValue);
  TVariant AsVariant() const { return Value(); }
  void SetAsVariant(const TVariant& AValue) { SetValue(AValue); }
  void Clear() { SetValue(TVariant::Null()); }
  std::string AsString() const { return GetAsString(); }
  void SetAsString(const std::string& AValue) { SetFromString(AValue); }
  std::u16string AsWideString() const;
  std::int32_t AsInteger() const;
  void SetAsInteger(std::int32_t AValue) { SetValue(TVariant(AValue)); }
  double AsFloat() const;
  void SetAsFloat(double AValue) { SetValue(TVariant(AValue)); }
  bool AsBoolean() const;
  void SetAsBoolean(bool AValue) { SetValue(TVariant(AValue)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime AValue) { SetValue(TVariant::FromDate(AValue)); }

  // The edit text: OnGetText (DisplayText false) when assigned, else the text with the edit format.
  std::string Text() const;
  // Through OnSetText when assigned, else as AsString.
  void SetText(const std::string& AValue);
  // The display text: OnGetText (DisplayText true) when assigned, else the text with the display
  // format.
  std::string DisplayText() const;

  // Whether a value may be written: not read-only, a data (or lookup) field, the dataset modifiable.
  bool CanModify() const;
  virtual bool IsBlob() const { return false; }
  // Asks the dataset's linked controls to focus the control showing this field.
  void FocusControl();

  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;
  TNotifyEvent OnChange;

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  void SetDataType(TFieldType AValue) { FDataType = AValue; }
  virtual int DefaultDisplayWidth() const { return 10; }
  // The value converted to the stored kind; Null and Empty become Null.
  virtual TVariant Coerce(const TVariant& AValue) const { return AValue; }
  virtual std::string GetAsString() const;
  virtual void SetFromString(const std::string& AValue);
  // The text without handlers: display text or edit text.
  virtual std::string GetText(bool ADisplayText) const {
    (void)ADisplayText;
    return GetAsString();
  }

private:
  friend class TDataSet;
  friend class TFields;

  TDataSet* FDataSet = nullptr;
  std::string FFieldName;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  int FSize = 0;
  int FFieldNo = 0;    // set by the dataset when it opens
  int FCalcSlot = -1;  // the dataset's calculated value slot
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
  bool FReadOnly = false;
  bool FRequired = false;
  bool FVisible = true;
  std::string FOrigin;
  std::string FEditMask;
  TAlignment FAlignment = taLeftJustify;
  TDataSet* FLookupDataSet = nullptr;
  std::string FKeyFields;
  std::string FLookupKeyFields;
  std::string FLookupResultField;
};

class TStringField : public TField {
public:
  explicit TStringField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return Size(); }
  // Texts longer than Size characters are cut to Size characters.
  TVariant Coerce(const TVariant& AValue) const override;
  void SetFromString(const std::string& AValue) override;
};

// Numbers with an optional display format (FormatFloat patterns such as "#,##0.00") and edit
// format.
class TNumericField : public TField {
public:
  explicit TNumericField(TComponent* AOwner);
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& AValue) { FDisplayFormat = AValue; }
  const std::string& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const std::string& AValue) { FEditFormat = AValue; }

protected:
  std::string GetText(bool ADisplayText) const override;
  void SetFromString(const std::string& AValue) override;

private:
  std::string FDisplayFormat;
  std::string FEditFormat;
};

class TIntegerField : public TNumericField {
public:
  explicit TIntegerField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 11; }
  TVariant Coerce(const TVariant& AValue) const override;
};

class TSmallintField : public TIntegerField {
public:
  explicit TSmallintField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 6; }
  TVariant Coerce(const TVariant& AValue) const override;
};

class TWordField : public TIntegerField {
public:
  explicit TWordField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 5; }
  TVariant Coerce(const TVariant& AValue) const override;
};

// The table numbers new records itself; the field is read-only.
class TAutoIncField : public TIntegerField {
public:
  explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TNumericField {
public:
  explicit TLargeintField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 15; }
  TVariant Coerce(const TVariant& AValue) const override;
};

class TFloatField : public TNumericField {
public:
  explicit TFloatField(TComponent* AOwner);
  // Shown as a money amount ("#,##0.00") when no display format is set.
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool AValue) { FCurrency = AValue; }

protected:
  TVariant Coerce(const TVariant& AValue) const override;
  std::string GetText(bool ADisplayText) const override;

private:
  bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
public:
  explicit TCurrencyField(TComponent* AOwner);
};

class TBooleanField : public TField {
public:
  explicit TBooleanField(TComponent* AOwner);
  // "TrueText;FalseText" (default "True;False"); texts are read back without regard to case.
  const std::string& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const std::string& AValue);

protected:
  int DefaultDisplayWidth() const override { return 5; }
  TVariant Coerce(const TVariant& AValue) const override;
  std::string GetAsString() const override;
  void SetFromString(const std::string& AValue) override;

private:
  std::string FDisplayValues = "True;False";
  std::string FTrueText = "True";
  std::string FFalseText = "False";
};

// Date and time; the display format uses FormatDateTime's tokens. Without one the text is the
// format settings' date (and time, when the value has one).
class TDateTimeField : public TField {
public:
  explicit TDateTimeField(TComponent* AOwner);
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& AValue) { FDisplayFormat = AValue; }

protected:
  int DefaultDisplayWidth() const override { return 18; }
  TVariant Coerce(const TVariant& AValue) const override;
  std::string GetAsString() const override;
  void SetFromString(const std::string& AValue) override;
  std::string GetText(bool ADisplayText) const override;
  virtual std::string DefaultText(TDateTime AValue) const { return DateTimeToStr(AValue); }

private:
  std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
public:
  explicit TDateField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 10; }
  TVariant Coerce(const TVariant& AValue) const override;
  std::string DefaultText(TDateTime AValue) const override { return DateToStr(AValue); }
};

class TTimeField : public TDateTimeField {
public:
  explicit TTimeField(TComponent* AOwner);

protected:
  int DefaultDisplayWidth() const override { return 10; }
  TVariant Coerce(const TVariant& AValue) const override;
  std::string DefaultText(TDateTime AValue) const override { return TimeToStr(AValue); }
};

// Binary data held as a byte string.
class TBlobField : public TField {
public:
  explicit TBlobField(TComponent* AOwner);
  bool IsBlob() const override { return true; }

protected:
  TVariant Coerce(const TVariant& AValue) const override;
};

// Text of any length; the display text is the text itself.
class TMemoField : public TBlobField {
public:
  explicit TMemoField(TComponent* AOwner);
};

// The fields of a dataset in field order (not owned: persistent fields belong to their owner,
// default fields to the dataset).
class TFields {
public:
  explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;

  TDataSet* DataSet() const { return FDataSet; }
  int Count() const { return static_cast<int>(FList.size()); }
  // Null outside 0..Count-1.
  TField* Fields(int AIndex) const;
  TField* operator[](int AIndex) const { return Fields(AIndex); }
  int IndexOf(const TField* AField) const;
  // Compared without regard to case; null when there is none.
  TField* FindField(const std::string& AFieldName) const;
  // Raises EDatabaseError "Field 'X' not found".
  TField* FieldByName(const std::string& AFieldName) const;
  std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
  std::vector<TField*>::const_iterator end() const { return FList.end(); }

private:
  friend class TDataSet;
  friend class TField;
  TDataSet* FDataSet;
  std::vector<TField*> FList;
};

// The description of a table column, read from the table when it opens (or given for CreateTable).
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
};

class TFieldDefs {
public:
  int Count() const { return static_cast<int>(FList.size()); }
  const TFieldDef& operator[](int AIndex) const { return FList.at(AIndex); }
  void Add(const std::string& AName, TFieldType ADataType, int ASize = 0, bool ARequired = false) {
    FList.push_back({AName, ADataType, ASize, ARequired});
  }
  // Position of the definition with this name (without regard to case), or -1.
  int IndexOf(const std::string& AName) const;
  void Clear() { FList.clear(); }
  std::vector<TFieldDef>::const_iterator begin() const { return FList.begin(); }
  std::vector<TFieldDef>::const_iterator end() const { return FList.end(); }

private:
  std::vector<TFieldDef> FList;
};

// Creates the field class for a column of ADataType (owned by AOwner); null for unsupported types.
TField* CreateFieldForType(TFieldType ADataType, TComponent* AOwner);
// Splits "A;B; C" into trimmed names; empty names are dropped.
std::vector<std::string> SplitFieldNames(const std::string& AFieldNames);
