/*
 * Implements a combo box whose values come from a list of items, each pairing a value with a
 * description and a picture index. A value goes through FindItemByValue and GetItemDisplay to a
 * text and a picture, which CalculateImageComboBoxValue lays out for painted cells and for the
 * live editor alike. Typed text goes the other way, through FindItemByDescription back to a value.
 * Changes climb from item to list to properties and are held back while the list's FUpdating is
 * above zero. Image lists are borrowed, so the properties watch them and drop their references
 * when the watch fires.
 */
#include "editors/mzImageComboBox.h"

#include <algorithm>
#include <memory>

#include "core/mzClipScope.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/ImageListWatch.h"

// --- Items -----------------------------------------------------------------------------------------

int TmzImageComboBoxItem::Index() const {
  // Compares addresses, so two items with equal content stay distinct. The position is looked up
  // on demand and therefore stays right after earlier items are deleted, at the cost of a walk
  // through the list.
  for (int i = 0; i < FCollection->Count(); ++i)
    if (&FCollection->Items(i) == this) return i;
  return -1;
}

void TmzImageComboBoxItem::Changed() { FCollection->Changed(); }

void TmzImageComboBoxItem::SetDescription(const std::string& AValue) {
  if (FDescription == AValue) return;
  FDescription = AValue;
  Changed();
}

void TmzImageComboBoxItem::SetImageIndex(int AValue) {
  if (FImageIndex == AValue) return;
  FImageIndex = AValue;
  Changed();
}

void TmzImageComboBoxItem::SetValue(const TVariant& AValue) {
  if (FValue == AValue) return;  // exactly: same type and content
  FValue = AValue;
  Changed();
}

void TmzImageComboBoxItem::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzImageComboBoxItem*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  {
    // Adds one to whatever count is there. While the whole list is being assigned the count is
    // still above zero after this block, so the Changed below is swallowed and a list of five
    // items gives one report, not five.
    const TScopedValue<int> updating(FCollection->FUpdating, FCollection->FUpdating + 1);
    FDescription = source->FDescription;
    FImageIndex = source->FImageIndex;
    FTag = source->FTag;
    FValue = source->FValue;
  }
  Changed();
}

void TmzImageComboBoxItems::Changed() {
  // A list without an owner is allowed; its changes go nowhere.
  if (FUpdating == 0 && FOwner) FOwner->Changed();
}

TmzImageComboBoxItem& TmzImageComboBoxItems::Add() {
  // Items are held by pointer, so the returned reference survives later growth of the vector. It
  // ends when the item is deleted or the list is cleared or assigned.
  FItems.push_back(MakeObject<TmzImageComboBoxItem>(this));
  TmzImageComboBoxItem& item = *FItems.back();
  const TImageList* images = FOwner ? FOwner->Images() : nullptr;
  // Count() already includes the new item: with 3 pictures the third item gets index 2 and the
  // fourth keeps -1. The field is written directly so that Add reports one change instead of two.
  if (images && images->Count() >= Count()) item.FImageIndex = Count() - 1;
  Changed();
  return item;
}

// AIndex must lie in 0..Count() - 1, as the iterator arithmetic does no checking. The item is
// destroyed; later items move down one place but keep their ImageIndex.
void TmzImageComboBoxItems::Delete(int AIndex) {
  FItems.erase(FItems.begin() + AIndex);
  Changed();
}

void TmzImageComboBoxItems::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TmzImageComboBoxItems::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzImageComboBoxItems*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  {
    const TScopedValue<int> updating(FUpdating, FUpdating + 1);
    // Items are rebuilt, not matched up, so pointers to the old ones end here. They are not made
    // through Add because their ImageIndex comes from the source, not from their position.
    FItems.clear();
    for (const auto& item : source->FItems) {
      FItems.push_back(MakeObject<TmzImageComboBoxItem>(this));
      FItems.back()->Assign(*item);
    }
  }
  Changed();
}

// --- Properties ------------------------------------------------------------------------------------

TmzCustomImageComboBoxProperties::TmzCustomImageComboBoxProperties(TPersistent* AOwner)
    : TmzCustomComboBoxProperties(AOwner), FItems(MakeObject<TmzImageComboBoxItems>(this)) {
  // Typed text must be an item's description.
  SetDropDownListStyle(lsEditFixedList);
}

// The watch callback captures this, so it has to be removed here; otherwise an image list that
// outlives the properties would call into a destroyed object.
TmzCustomImageComboBoxProperties::~TmzCustomImageComboBoxProperties() {
  if (TImageList* images = std::exchange(FImages, nullptr)) UnwatchImageList(images, this);
  if (TImageList* large = std::exchange(FLargeImages, nullptr)) UnwatchImageList(large, this);
}

// Called after the field already holds the new list, so the test below sees the new state. If
// Images and LargeImages were both A and Images becomes B, A is still in use and stays watched.
void TmzCustomImageComboBoxProperties::WatchImages(TImageList* AOld, TImageList* ANew) {
  // One notification per list and key: the two references use their own keys.
  if (AOld && AOld != FImages && AOld != FLargeImages) UnwatchImageList(AOld, this);
  if (!ANew) return;
  // The registration is made under this object whichever field asked for it, so the callback looks
  // at both. The comparisons spare a field that holds another list by then.
  WatchImageList(ANew, this, [this, ANew] {
    if (FImages == ANew) FImages = nullptr;
    if (FLargeImages == ANew) FLargeImages = nullptr;
    Changed();
  });
}

void TmzCustomImageComboBoxProperties::SetImages(TImageList* AValue) {
  if (FImages == AValue) return;
  TImageList* old = std::exchange(FImages, AValue);
  WatchImages(old, AValue);
  Changed();
}

void TmzCustomImageComboBoxProperties::SetLargeImages(TImageList* AValue) {
  if (FLargeImages == AValue) return;
  TImageList* old = std::exchange(FLargeImages, AValue);
  WatchImages(old, AValue);
  Changed();
}

void TmzCustomImageComboBoxProperties::SetDefaultDescription(const std::string& AValue) {
  if (FDefaultDescription == AValue) return;
  FDefaultDescription = AValue;
  Changed();
}

void TmzCustomImageComboBoxProperties::SetDefaultImageIndex(int AValue) {
  if (FDefaultImageIndex == AValue) return;
  FDefaultImageIndex = AValue;
  Changed();
}

void TmzCustomImageComboBoxProperties::SetImageAlign(TmzImageAlign AValue) {
  if (FImageAlign == AValue) return;
  FImageAlign = AValue;
  Changed();
}

void TmzCustomImageComboBoxProperties::SetMultiLineText(bool AValue) {
  if (FMultiLineText == AValue) return;
  FMultiLineText = AValue;
  Changed();
}

void TmzCustomImageComboBoxProperties::SetShowDescriptions(bool AValue) {
  if (FShowDescriptions == AValue) return;
  FShowDescriptions = AValue;
  Changed();
}

// Walks the list in order, so of two items with the same value the later one is not found and its
// description and picture are not used for that value.
TmzImageComboBoxItem* TmzCustomImageComboBoxProperties::FindItemByValue(const TVariant& AValue) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i).Value() == AValue) return &FItems->Items(i);
  return nullptr;
}

TmzImageComboBoxItem* TmzCustomImageComboBoxProperties::FindItemByDescription(const std::string& AText) const {
  // With descriptions off typed text cannot pick an item, and TakeDisplayValue falls back to the
  // text of the current value.
  if (!FShowDescriptions) return nullptr;
  for (int i = 0; i < FItems->Count(); ++i)
    if (AnsiSameText(FItems->Items(i).Description(), AText)) return &FItems->Items(i);
  return nullptr;
}

TmzImageComboBoxDisplay TmzCustomImageComboBoxProperties::GetItemDisplay(const TmzImageComboBoxItem* AItem) const {
  TmzImageComboBoxDisplay display;
  // The defaults stand in for a missing item, not for missing content: an item with an empty
  // description shows empty text, and one with image index -1 shows no picture.
  if (FShowDescriptions) display.Description = AItem ? AItem->Description() : FDefaultDescription;
  display.ImageIndex = AItem ? AItem->ImageIndex() : FDefaultImageIndex;
  return display;
}

bool TmzCustomImageComboBoxProperties::AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const {
  // Two values missing from the list both get the defaults and so compare equal, though the values
  // differ. With descriptions off both texts are empty and the picture alone decides; without
  // Images differing indexes are ignored.
  const TmzImageComboBoxDisplay a = GetValueDisplay(A), b = GetValueDisplay(B);
  // Case counts here (unlike finding an item by its description): "MALE" is painted differently.
  return a.Description == b.Description && (!FImages || a.ImageIndex == b.ImageIndex);
}

std::u16string TmzCustomImageComboBoxProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  return Utf8ToUtf16(GetValueDisplay(AValue).Description);
}

void TmzCustomImageComboBoxProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                        bool AEditing) const {
  // Stored as wide text, the form in which TakeDisplayValue reads it back.
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}

std::unique_ptr<TmzCustomEditViewData> TmzCustomImageComboBoxProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                                        bool AIsInplace,
                                                                                        bool APreviewMode) {
  auto viewData = MakeObject<TmzImageComboBoxViewData>(this, AStyle, AIsInplace);
  viewData->Preview = APreviewMode;
  return viewData;
}

std::unique_ptr<TmzCustomEditViewInfo> TmzCustomImageComboBoxProperties::CreateViewInfo() const {
  // EditValueToDrawValue casts the view info to this type without a check, so an override has to
  // return this class or a descendant.
  return MakeObject<TmzImageComboBoxViewInfo>();
}

void TmzCustomImageComboBoxProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomComboBoxProperties::Assign(ASource);
    const auto* source = dynamic_cast<const TmzCustomImageComboBoxProperties*>(&ASource);
    // This leaves the lambda, after the base settings are copied: a source of another combo box
    // kind hands over those and nothing more.
    if (!source) return;
    SetDefaultDescription(source->FDefaultDescription);
    SetDefaultImageIndex(source->FDefaultImageIndex);
    SetImageAlign(source->FImageAlign);
    SetImages(source->FImages);
    // Unlike the setters around it, this reports a change even when the items are equal, because
    // the list's Assign does not compare.
    FItems->Assign(*source->FItems);
    SetLargeImages(source->FLargeImages);
    SetMultiLineText(source->FMultiLineText);
    SetShowDescriptions(source->FShowDescriptions);
  });
}

TmzCustomEdit* TmzCustomImageComboBoxProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  return CreateEditOf<TmzImageComboBox>(AOwner, AInplace);
}

// --- Painting a value ------------------------------------------------------------------------------

namespace {
// Space between the picture and the content's edges, and between the picture and the text area.
constexpr int ImageMargin = 2;

// Draws a picture clipped to ABounds, restoring the clip region afterwards.
void DrawClippedImage(TmzCanvas& ACanvas, const TRect& ABounds, const TImageList& AImages, int AX, int AY,
                      int AIndex, bool AEnabled) {
  const TmzClipScope clip(ACanvas);
  // Intersecting narrows the clip already in force instead of replacing it, so the picture stays
  // inside the area being painted as well as inside ABounds.
  ACanvas.IntersectClip(ABounds);
  AImages.Draw(ACanvas.Canvas(), AX, AY, AIndex, AEnabled);
}
}  // namespace

// ClientRect must be set beforehand, as the layout is derived from it. With content 0..100 by
// 0..20, 16 x 16 pictures and iaLeft, ImageRect is (2, 2, 18, 18), TextArea starts at 20 and
// TextRect is (22, 1, 98, 19). With iaRight the picture takes 82..98 and the text area ends at 80.
void CalculateImageComboBoxValue(const TmzCustomImageComboBoxProperties& AProperties, const TVariant& AValue,
                                 TmzImageComboBoxViewInfo& AViewInfo) {
  TmzImageComboBoxViewInfo& v = AViewInfo;
  v.ImageAlign = AProperties.ImageAlign();
  v.Images = AProperties.Images();
  v.ShowDescriptions = AProperties.ShowDescriptions();
  const TmzImageComboBoxDisplay display = AProperties.GetValueDisplay(AValue);
  v.ImageIndex = display.ImageIndex;
  const TRect content = v.ClientRect;
  v.TextArea = content;
  v.ImageRect = {};
  // Room is taken whenever there is an image list, even for an index of -1, so texts line up
  // between values with and without a picture.
  if (v.Images) {
    TRect image{content.Left + ImageMargin, content.Top, content.Right - ImageMargin, content.Bottom};
    const int width = v.Images->Width(), height = v.Images->Height();
    // ImageRect keeps the full room here, and Paint cuts off what does not fit on the right.
    if (width >= image.Width()) {
      v.TextArea.Left = v.TextArea.Right;
    } else if (!v.ShowDescriptions) {
      // A width of 16 in the room 2..98 gives 2 + (96 - 16) / 2 = 42, so the picture takes 42..58.
      image.Left += (image.Width() - width) / 2;
      image.Right = image.Left + width;
    } else if (v.ImageAlign == iaRight) {
      image.Left = image.Right - width;
      v.TextArea.Right = image.Left - ImageMargin;
    } else {
      image.Right = image.Left + width;
      v.TextArea.Left = image.Right + ImageMargin;
    }
    // A picture at least as tall as the content keeps the full height and is drawn from the top,
    // its lower part clipped.
    if (height < image.Height()) {
      image.Top += (image.Height() - height) / 2;
      image.Bottom = image.Top + height;
    }
    v.ImageRect = image;
  }
  v.TextRect = {v.TextArea.Left + 2, v.TextArea.Top + 1, v.TextArea.Right - 2, v.TextArea.Bottom - 1};
  // The margins can turn a small area inside out: an empty text area at 100 gives 102..98, which
  // becomes 102..102.
  if (v.TextRect.Right < v.TextRect.Left) v.TextRect.Right = v.TextRect.Left;
  if (v.TextRect.Bottom < v.TextRect.Top) v.TextRect.Bottom = v.TextRect.Top;
  v.Text = v.ShowDescriptions ? display.Description : std::string();
}

void TmzImageComboBoxViewInfo::Paint(TmzCanvas& ACanvas) const {
  TmzCustomEditViewInfo::Paint(ACanvas);
  // SetImageIndex accepts any number and the list can change later, so the range is tested at
  // paint time. An index outside it leaves the reserved room empty.
  if (!Images || ImageIndex < 0 || ImageIndex >= Images->Count() || ImageRect.IsEmpty()) return;
  DrawClippedImage(ACanvas, ImageRect, *Images, ImageRect.Left, ImageRect.Top, ImageIndex,
                   !StateFlags.Contains(StateDisabled));
}

void TmzImageComboBoxViewInfo::Offset(int ADX, int ADY) {
  TmzCustomEditViewInfo::Offset(ADX, ADY);
  // These two rectangles belong to this class, so they have to be moved here or the picture and
  // inner edit would stay behind.
  OffsetRect(ImageRect, ADX, ADY);
  OffsetRect(TextArea, ADX, ADY);
}

void TmzImageComboBoxViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  TmzCustomEditViewInfo::Assign(ASource);
  const auto* source = dynamic_cast<const TmzImageComboBoxViewInfo*>(&ASource);
  if (!source) return;
  // The pointer is copied, not the list, so both view infos rely on the same list staying alive.
  Images = source->Images;
  ImageIndex = source->ImageIndex;
  ImageRect = source->ImageRect;
  TextArea = source->TextArea;
  ImageAlign = source->ImageAlign;
  ShowDescriptions = source->ShowDescriptions;
}

void TmzImageComboBoxViewData::EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                                                    TmzCustomEditViewInfo& AViewInfo) {
  TmzCustomEditViewData::EditValueToDrawValue(ACanvas, AEditValue, AViewInfo);
  auto& viewInfo = static_cast<TmzImageComboBoxViewInfo&>(AViewInfo);
  // Runs after the base so that its text and rectangles are the ones that remain.
  CalculateImageComboBoxValue(static_cast<const TmzCustomImageComboBoxProperties&>(*Properties()), AEditValue,
                              viewInfo);
  viewInfo.IncSearchLength = 0;
  viewInfo.IncSearchRect = {};
}

TSize TmzImageComboBoxViewData::GetEditSize(TmzCanvas& ACanvas, const TVariant& AEditValue, TSize AConstraints) {
  TSize size = TmzCustomEditViewData::GetEditSize(ACanvas, AEditValue, AConstraints);
  if (const TImageList* images = static_cast<const TmzCustomImageComboBoxProperties&>(*Properties()).Images()) {
    int pictureHeight = images->Height();
    if (!IsInplace()) {
      // A stand-alone editor's frame comes on top of the picture; in a cell the host adds its room.
      const std::unique_ptr<TmzCustomEditViewInfo> info = Properties()->CreateViewInfo();
      // A throwaway layout in an oversized rectangle, with the mouse at (-1, -1); just its extent
      // is used. With 3 pixels above and 3 below, a 16-pixel picture asks for 22.
      CalculateViewInfo(ACanvas, {0, 0, 30000, 30000}, {-1, -1}, mbLeft, {}, *info, false);
      const TmzClientExtent extent = GetClientExtent(*info);
      pictureHeight += extent.Top + extent.Bottom;
    }
    size.cy = std::max(size.cy, pictureHeight);
    size.cx += images->Width() + 5;
  } else {
    size.cx += 1;
  }
  return size;
}

// --- The drop-down list ----------------------------------------------------------------------------

TmzCustomImageComboBoxProperties& TmzImageComboBoxListBox::ImageProperties() const {
  // The cast is unchecked and relies on the editor accepting this family of properties, as
  // IsPropertiesAccepted tells it.
  return static_cast<TmzCustomImageComboBoxProperties&>(Properties());
}

int TmzImageComboBoxListBox::ItemCount() const { return ImageProperties().Items().Count(); }

const TImageList* TmzImageComboBoxListBox::Images() const {
  const TmzCustomImageComboBoxProperties& properties = ImageProperties();
  return properties.LargeImages() ? properties.LargeImages() : properties.Images();
}

int TmzImageComboBoxListBox::MeasureItem(int AIndex) {
  const TImageList* images = Images();
  // A width of 120 with 16-pixel pictures leaves 120 - 2 - 20 = 98 for wrapping. Such a row is at
  // least 18 high for 16-pixel-high pictures, and 28 when the wrapped text needs 26.
  int available = MeasureWidth() - 2;
  if (images) available -= images->Width() + 4;
  const int base = images ? images->Height() + 2 : 0;
  TmzCanvas& canvas = ActiveCanvas();
  // The same font as in DrawItem; with another one the measured height would not fit the drawn
  // text.
  canvas.Font().Assign(Edit().Font());
  // Pictures can use up the whole width; the row then gets the height of a single line.
  if (ImageProperties().MultiLineText() && available > 0) {
    TRect r{0, 0, available, 0};
    canvas.CalcTextRect(ImageProperties().Items().Items(AIndex).Description(), r,
                        tfAlignLeft | tfAlignTop | tfWordBreak | tfExpandTabs);
    return std::max(base, r.Height() + 2);
  }
  return std::max(canvas.MeasureTextHeight("Wg") + 2, base);
}

int TmzImageComboBoxListBox::CalculateWidth() {
  const TImageList* images = Images();
  TmzCanvas& canvas = ActiveCanvas();
  canvas.Font().Assign(Edit().Font());
  int widest = 0;
  const TmzImageComboBoxItems& items = ImageProperties().Items();
  for (int i = 0; i < items.Count(); ++i)
    widest = std::max(widest, canvas.MeasureTextWidth(items.Items(i).Description()));
  // Descriptions are measured as single lines even when MultiLineText is on. A widest text of 60
  // with 16-pixel pictures gives 84, plus the scroll bar when not all items fit.
  int width = (images ? images->Width() + 8 : 4) + widest;
  if (items.Count() > ImageProperties().DropDownRows()) width += ScrollBarWidth();
  return width;
}

TSize TmzImageComboBoxListBox::CalculatePopupSize(int AEditWidth) {
  const TmzCustomImageComboBoxProperties& properties = ImageProperties();
  int width = properties.DropDownWidth();
  // A DropDownWidth of 0 means automatic: as wide as the editor, or wider if the items need it.
  // Another value is used as it is.
  if (width == 0) width = std::max(AEditWidth, CalculateWidth());
  const int rows = std::min(ItemCount(), properties.DropDownRows());
  const bool scrolls = ItemCount() > rows;
  // The scroll bar takes its width from the rows once it is known to show.
  Recalculate(width - (scrolls ? ScrollBarWidth() : 0));
  // Asked for after Recalculate, since wrapped rows change height with their width. The popup
  // keeps its full width and the rows lose the bar: 120 with a bar of 17 leaves them 103. An empty
  // list still gets a height of 1.
  return {width, std::max(CalculateHeight(rows), 1)};
}

void TmzImageComboBoxListBox::DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect,
                                       TmzListItemStates AState) {
  TColor textColor = clWindowText;
  DrawListItemBackground(ACanvas, ARect, AState, textColor);
  const TmzCustomImageComboBoxProperties& properties = ImageProperties();
  const TmzImageComboBoxItem& item = properties.Items().Items(AIndex);
  TRect text{ARect.Left + 2, ARect.Top, ARect.Right, ARect.Bottom};
  if (const TImageList* images = Images()) {
    // In a row 0..120 with 16-pixel pictures the picture area is 0..20 and the text starts at 20;
    // with iaRight the area is 100..120 and the text takes 2..100. MeasureItem subtracts the same
    // width + 4, so the two must change together.
    const int areaWidth = images->Width() + 4;
    const bool right = properties.ImageAlign() == iaRight;
    const TRect area = right ? TRect{ARect.Right - areaWidth, ARect.Top, ARect.Right, ARect.Bottom}
                             : TRect{ARect.Left, ARect.Top, ARect.Left + areaWidth, ARect.Bottom};
    const int index = item.ImageIndex();
    // An item without a valid picture keeps the empty area, so its text stays aligned with the
    // other rows.
    if (index >= 0 && index < images->Count())
      DrawClippedImage(ACanvas, ARect, *images, area.Left + 1, area.Top + (area.Height() - images->Height()) / 2,
                       index, !AState.Contains(lisDisabled));
    if (right)
      text.Right = area.Left;
    else
      text.Left = area.Right;
  }
  ACanvas.Font().Assign(Edit().Font());
  ACanvas.Font().SetColor(textColor);
  TCanvas& canvas = ACanvas.Canvas();
  // The canvas is borrowed, so its mode is put back at the end. Transparent text leaves the row
  // background drawn above visible.
  const TBackgroundMode mode = canvas.BackgroundMode();
  canvas.SetBackgroundMode(bkTransparent);
  // The description is drawn even when ShowDescriptions is off, as that setting is not consulted
  // here. The word-wrap flags have to match those in MeasureItem, or rows would be too low or too
  // high.
  ACanvas.DrawText(item.Description(), text,
                   properties.MultiLineText() ? tfAlignLeft | tfAlignTop | tfWordBreak | tfExpandTabs
                                              : tfAlignLeft | tfAlignVCenter | tfSingleLine);
  canvas.SetBackgroundMode(mode);
}

// --- The editor ------------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzImageComboBox::CreateProperties() {
  return MakeObject<TmzImageComboBoxProperties>(this);
}

bool TmzImageComboBox::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  // ActiveProperties casts without a check and depends on this answer. Testing for the custom base
  // class lets sibling descendants in too.
  return dynamic_cast<const TmzCustomImageComboBoxProperties*>(&AProperties) != nullptr;
}

TmzCustomComboBoxListBox* TmzImageComboBox::CreateListBox() {
  return TComponent::Create<TmzImageComboBoxListBox>(this, this);
}

int TmzImageComboBox::ItemIndexOfValue(const TVariant& AValue) const {
  // A value that no item has gives -1; with duplicates it is the first item's index.
  const TmzImageComboBoxItem* item = ActiveProperties().FindItemByValue(AValue);
  return item ? item->Index() : -1;
}

// AIndex must be valid: Items looks it up with at(), which throws for an index out of range, -1
// included.
TVariant TmzImageComboBox::ItemValue(int AIndex) const { return ActiveProperties().Items().Items(AIndex).Value(); }

std::u16string TmzImageComboBox::ItemText(int AIndex) const {
  return Utf8ToUtf16(ActiveProperties().Items().Items(AIndex).Description());
}

void TmzImageComboBox::CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) {
  // The base goes first because the layout below starts from the view info's ClientRect.
  TmzCustomComboBox::CalculateViewInfo(AMousePos, AShift, AIsMouseEvent);
  auto* viewInfo = dynamic_cast<TmzImageComboBoxViewInfo*>(&WritableViewInfo());
  if (!viewInfo || IsDestroying()) return;
  CalculateImageComboBoxValue(ActiveProperties(), EditValue(), *viewInfo);
  // The inner edit shows the text; the view info draws only the picture.
  viewInfo->Text.clear();
}

TRect TmzImageComboBox::InnerControlBounds() const {
  const auto* viewInfo = dynamic_cast<const TmzImageComboBoxViewInfo*>(&ViewInfo());
  // Follows the last calculated layout, so the inner edit moves aside for the picture once
  // CalculateViewInfo has run.
  return viewInfo ? viewInfo->TextArea : TmzCustomComboBox::InnerControlBounds();
}

void TmzImageComboBox::TakeDisplayValue(const TVariant& ADisplayValue) {
  // Null counts as empty text, which can still match an item whose description is empty.
  const std::string text = ADisplayValue.IsNull() ? std::string() : Utf16ToUtf8(ADisplayValue.AsWideString());
  // Case is ignored, so "male" picks the item "Male" and the editor takes that item's value. Of
  // several equal descriptions the first wins.
  if (const TmzImageComboBoxItem* item = ActiveProperties().FindItemByDescription(text)) {
    InternalSetEditValue(item->Value());
    return;
  }
  SynchronizeDisplayValue();
}

void TmzImageComboBox::SynchronizeDisplayValue() {
  TmzCustomComboBox::SynchronizeDisplayValue();
  // The picture follows the value.
  if (!IsDestroying()) UpdateViewInfo();
}
