#pragma once
// The image combo box: a fixed list of values, each shown as a picture and a description (the
// demo's gender: False as a woman and "Female", True as a man and "Male").
//
// A value is shown through GetValueDisplay: the first item whose Value equals it exactly (variant
// type included), or the default description and picture when no item has it. The same layout
// serves a painted cell (view data, no editor) and the editor (the inner edit covers the text area
// beside the picture):
//
//   content rectangle (the client rectangle less the buttons)
//   +--------------------------------------+
//   | 2 |picture| 2 | text area            |   iaLeft; iaRight mirrors it; without descriptions
//   +--------------------------------------+   the picture is centred and there is no text
//
// The text rectangle is the text area less 2 pixels on each side and 1 at the top and bottom. A
// picture as wide as the content (less 2 on each side) or wider leaves no text area.
//
// The drop-down list draws every item with its picture (LargeImages when set, else Images) and its
// description, single line or word-wrapped (MultiLineText). Typed text becomes a value only when it
// is an item's description (case-insensitive); choosing an item makes its Value the editor's value.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/mzComboBox.h"
#include "platform/ui/ImageList.h"

enum TmzImageAlign { iaLeft, iaRight };

class TmzImageComboBoxItems;
class TmzCustomImageComboBoxProperties;

class TmzImageComboBoxItem : public TPersistent {
public:
  explicit TmzImageComboBoxItem(TmzImageComboBoxItems* ACollection) : FCollection(ACollection) {}

  TmzImageComboBoxItems* Collection() const { return FCollection; }
  int Index() const;
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& AValue);
  // -1: none.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AValue);
  std::int32_t Tag() const { return FTag; }
  void SetTag(std::int32_t AValue) { FTag = AValue; }
  bool IsTagStored() const { return FTag != 0; }
  // Null at first; a write that is not exactly equal (type included) marks the list changed.
  const TVariant& Value() const { return FValue; }
  void SetValue(const TVariant& AValue);
  bool IsValueStored() const { return !FValue.IsNull(); }
  // Copies Description, ImageIndex, Tag and Value.
  void Assign(const TPersistent& ASource) override;

private:
  friend class TmzImageComboBoxItems;
  void Changed();

  TmzImageComboBoxItems* FCollection;  // not owned: the collection owns its items
  std::string FDescription;
  int FImageIndex = -1;
  std::int32_t FTag = 0;
  TVariant FValue = TVariant::Null();
};

// The items of image combo box properties (owned by them); a change of an item, or of the list,
// makes the properties report a change.
class TmzImageComboBoxItems : public TPersistent {
public:
  explicit TmzImageComboBoxItems(TmzCustomImageComboBoxProperties* AOwner) : FOwner(AOwner) {}

  TmzCustomImageComboBoxProperties* Owner() const { return FOwner; }
  int Count() const { return int(FItems.size()); }
  TmzImageComboBoxItem& Items(int AIndex) const { return *FItems.at(size_t(AIndex)); }
  // A new item's ImageIndex is its index when the owner's Images hold at least as many pictures as
  // the list has items (the new one included), else -1.
  TmzImageComboBoxItem& Add();
  void Delete(int AIndex);
  void Clear();
  // The same number of items, each assigned.
  void Assign(const TPersistent& ASource) override;

private:
  friend class TmzImageComboBoxItem;
  void Changed();

  TmzCustomImageComboBoxProperties* FOwner;  // not owned
  std::vector<std::unique_ptr<TmzImageComboBoxItem>> FItems;
  int FUpdating = 0;
};

// The text and picture a value is shown with.
struct TmzImageComboBoxDisplay {
  std::string Description;
  int ImageIndex = -1;
};

class TmzCustomImageComboBoxProperties : public TmzCustomComboBoxProperties {
public:
  explicit TmzCustomImageComboBoxProperties(TPersistent* AOwner);
  ~TmzCustomImageComboBoxProperties() override;

  const std::string& DefaultDescription() const { return FDefaultDescription; }
  void SetDefaultDescription(const std::string& AValue);
  int DefaultImageIndex() const { return FDefaultImageIndex; }
  void SetDefaultImageIndex(int AValue);
  TmzImageAlign ImageAlign() const { return FImageAlign; }
  void SetImageAlign(TmzImageAlign AValue);
  // Not owned; cleared when the list is destroyed.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* AValue);
  TmzImageComboBoxItems& Items() const { return *FItems; }
  void SetItems(const TmzImageComboBoxItems& AValue) { FItems->Assign(AValue); }
  // Pictures of the drop-down list when set (not owned; cleared when the list is destroyed).
  TImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TImageList* AValue);
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool AValue);
  bool ShowDescriptions() const { return FShowDescriptions; }
  void SetShowDescriptions(bool AValue);

  // The first item whose Value equals AValue exactly (variant type and content), or null.
  TmzImageComboBoxItem* FindItemByValue(const TVariant& AValue) const;
  // Null when ShowDescriptions is off; else the first item whose Description equals AText,
  // case-insensitive.
  TmzImageComboBoxItem* FindItemByDescription(const std::string& AText) const;
  // The item's description (without an item DefaultDescription; empty without ShowDescriptions) and
  // image index (without an item DefaultImageIndex).
  TmzImageComboBoxDisplay GetItemDisplay(const TmzImageComboBoxItem* AItem) const;
  TmzImageComboBoxDisplay GetValueDisplay(const TVariant& AValue) const {
    return GetItemDisplay(FindItemByValue(AValue));
  }

  // Descriptions equal without regard to case and, with Images, the same picture.
  bool AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const override;
  // The description, for painted values and for the editor's text alike.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode = false) override;
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override;
  // In one update: the combo box settings, then DefaultDescription, DefaultImageIndex, ImageAlign,
  // Images, Items, LargeImages, MultiLineText and ShowDescriptions.
  void Assign(const TPersistent& ASource) override;
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

private:
  void WatchImages(TImageList* AOld, TImageList* ANew);

  std::string FDefaultDescription;
  int FDefaultImageIndex = -1;
  TmzImageAlign FImageAlign = iaLeft;
  TImageList* FImages = nullptr;       // not owned
  TImageList* FLargeImages = nullptr;  // not owned
  std::unique_ptr<TmzImageComboBoxItems> FItems;
  bool FMultiLineText = false;
  bool FShowDescriptions = true;
};

class TmzImageComboBoxProperties : public TmzCustomImageComboBoxProperties {
public:
  using TmzCustomImageComboBoxProperties::TmzCustomImageComboBoxProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// --- Painting a value ------------------------------------------------------------------------------

class TmzImageComboBoxViewInfo : public TmzCustomEditViewInfo {
public:
  const TImageList* Images = nullptr;  // not owned
  int ImageIndex = -1;
  TRect ImageRect;
  // Where the text may go (before the text rectangle's margins); the editor's inner edit covers it.
  TRect TextArea;
  TmzImageAlign ImageAlign = iaLeft;
  bool ShowDescriptions = true;

  // The base painting, then the picture when its index is valid for the list.
  void Paint(TmzCanvas& ACanvas) const override;
  void Offset(int ADX, int ADY) override;
  void Assign(const TmzContainerViewInfo& ASource) override;
};

// Lays out the picture and the text of AValue in AViewInfo, whose ClientRect is the content
// rectangle: ImageRect, TextArea, TextRect, Text.
void CalculateImageComboBoxValue(const TmzCustomImageComboBoxProperties& AProperties, const TVariant& AValue,
                                 TmzImageComboBoxViewInfo& AViewInfo);

class TmzImageComboBoxViewData : public TmzCustomEditViewData {
public:
  using TmzCustomEditViewData::TmzCustomEditViewData;
  void EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                            TmzCustomEditViewInfo& AViewInfo) override;
  // With Images at least the picture's height, and the picture's width + 5 wider; without 1 wider.
  TSize GetEditSize(TmzCanvas& ACanvas, const TVariant& AEditValue, TSize AConstraints) override;
};

// --- The drop-down list ----------------------------------------------------------------------------

class TmzImageComboBoxListBox : public TmzCustomComboBoxListBox {
public:
  using TmzCustomComboBoxListBox::TmzCustomComboBoxListBox;
  int ItemCount() const override;
  // LargeImages when set, else Images; may be null.
  const TImageList* Images() const;
  int CalculateWidth() override;
  TSize CalculatePopupSize(int AEditWidth) override;

protected:
  int MeasureItem(int AIndex) override;
  void DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect, TmzListItemStates AState) override;

private:
  TmzCustomImageComboBoxProperties& ImageProperties() const;
};

// --- The editor ------------------------------------------------------------------------------------

class TmzImageComboBox : public TmzCustomComboBox {
public:
  using TmzCustomComboBox::TmzCustomComboBox;
  TmzCustomImageComboBoxProperties& ActiveProperties() const {
    return static_cast<TmzCustomImageComboBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
  int ItemIndexOfValue(const TVariant& AValue) const override;
  TVariant ItemValue(int AIndex) const override;
  std::u16string ItemText(int AIndex) const override;

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  TmzCustomComboBoxListBox* CreateListBox() override;
  void CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) override;
  TRect InnerControlBounds() const override;
  // Text that is an item's description becomes its value; any other text gives way to the value's.
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
  void SynchronizeDisplayValue() override;
};
