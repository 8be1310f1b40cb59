#pragma once
// Styles: small components that may assign a background colour, a font, a text colour and a
// background bitmap to whatever draws with them. A style tells its observers (the style sets whose
// slots hold it) when it changes and when it goes away; the sets resolve paint parameters from it
// (mzStyleSet.h).
//
// Flow: a setter stores the value, adjusts AssignedValues and calls NotifyChange; every observer
// hears NotifyStyleChanged, the last registered first. Freeing a style tells each remaining observer
// NotifyStyleRemoved, and each must detach itself then.
#include <memory>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Set.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class TmzCustomStyle;
class TmzStyle;
class TmzStyleRepository;

enum TmzStyleValue { svBitmap, svColor, svFont, svTextColor };
using TmzStyleValues = TSet<TmzStyleValue>;

// The four values every drawn element is painted with; filled per request, never stored. The bitmap
// and the font belong to a style, a control or a painter.
struct TmzPaintParams {
  TBitmap* Bitmap = nullptr;  // tiled background; null: the plain colour
  TColor Color = clDefault;
  TFont* Font = nullptr;
  TColor TextColor = clDefault;
  bool operator==(const TmzPaintParams&) const = default;
};

// Implemented by whatever holds styles (style sets). Lifetime is by ownership, not reference counts.
class ImzStyleObserver {
public:
  virtual ~ImzStyleObserver() = default;
  virtual void NotifyStyleChanged(TmzCustomStyle* AStyle) = 0;
  // The style is being freed: the observer must detach itself in this call.
  virtual void NotifyStyleRemoved(TmzCustomStyle* AStyle) = 0;
};

class TmzCustomStyle : public TComponent {
public:
  explicit TmzCustomStyle(TComponent* AOwner);
  ~TmzCustomStyle() override;

  // The repository the style is registered in (not owned), or null. Setting it moves the style to
  // the end of the new repository's list.
  TmzStyleRepository* Repository() const { return FRepository; }
  void SetRepository(TmzStyleRepository* AValue);

  // Stream nesting: the parent is the repository. Setting a parent that is not a repository raises
  // EInvalidCast; it is ignored while the style is loading.
  TComponent* GetParentComponent() const;
  bool HasParent() const { return FRepository != nullptr; }
  void SetParentComponent(TComponent* AValue);

  virtual void NotifyChange();
  // Each observer at most once, in registration order.
  virtual void AttachObserver(ImzStyleObserver* AObserver);
  virtual void DetachObserver(ImzStyleObserver* AObserver);
  virtual void ResetValues() {}
  int ObserverCount() const { return int(FObservers.size()); }
  // The style as a TmzStyle, or null; cheaper than a cast where paint parameters are resolved.
  virtual const TmzStyle* AsStyle() const { return nullptr; }

private:
  std::vector<ImzStyleObserver*> FObservers;  // not owned
  TmzStyleRepository* FRepository = nullptr;
};

class TmzStyle : public TmzCustomStyle {
public:
  explicit TmzStyle(TComponent* AOwner);

  TmzStyleValues AssignedValues() const { return FAssignedValues; }
  // The only way, besides ResetValues, to drop svFont. A dropped value is kept but unused.
  void SetAssignedValues(TmzStyleValues AValue);
  // clDefault removes svColor, any other value adds it.
  TColor Color() const { return FColor; }
  void SetColor(TColor AValue);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor AValue);
  // Owned. Every change of it sets svBitmap when it is not empty and removes it when it is.
  TBitmap& Bitmap() const { return *FBitmap; }
  void SetBitmap(const TBitmap& AValue) { FBitmap->Assign(AValue); }
  // Owned. Every change of it adds svFont; so does writing it, also with the settings it has.
  TFont& Font() const { return *FFont; }
  void SetFont(const TFont& AValue);

  bool IsAssigned(TmzStyleValue AValue) const { return FAssignedValues.Contains(AValue); }
  const TmzStyle* AsStyle() const override { return this; }

  // Stored-property conditions a stream writer honours.
  bool IsAssignedValuesStored() const { return !FAssignedValues.Empty(); }
  bool IsColorStored() const { return IsAssigned(svColor); }
  bool IsBitmapStored() const { return IsAssigned(svBitmap); }
  bool IsFontStored() const { return IsAssigned(svFont); }
  bool IsTextColorStored() const { return IsAssigned(svTextColor); }

  // Everything unassigned, the bitmap emptied, both colours clDefault; the font keeps its settings.
  void ResetValues() override;
  // From another TmzStyle: the values through the setters, then exactly the source's flags.
  void Assign(const TPersistent& ASource) override;

private:
  void BitmapChanged();
  void FontChanged();

  TmzStyleValues FAssignedValues;
  std::unique_ptr<TBitmap> FBitmap;
  TColor FColor = clDefault;
  std::unique_ptr<TFont> FFont;
  TColor FTextColor = clDefault;
};
