#pragma once
// The settings objects of a view: option groups, background bitmaps and the view's style set. Each
// registers with its view and reports a change through the view's Changed(kind), which posts the
// matching change object to the grid.
#include <map>
#include <memory>
#include <span>

#include "core/mzClasses.h"
#include "grid/framework/mzGridChanges.h"
#include "platform/ui/Bitmap.h"
#include "styles/mzStyleSet.h"

class TmzCustomGridView;

// Base of a view's option groups (OptionsBehavior, OptionsData, OptionsSelection, OptionsView).
class TmzCustomGridOptions : public TmzInterfacedPersistent {
public:
  // Registers in AGridView's options list (not owned: the view owns the options).
  explicit TmzCustomGridOptions(TmzCustomGridView* AGridView);
  ~TmzCustomGridOptions() override;
  TmzCustomGridView* GridView() const { return FGridView; }

protected:
  // Reports the change to the view (nothing once the view is being destroyed).
  void Changed(TmzGridChangeKind AKind);

private:
  TmzCustomGridView* FGridView;
};

class TmzCustomGridOptionsBehavior : public TmzCustomGridOptions {
public:
  using TmzCustomGridOptions::TmzCustomGridOptions;
  bool PostponedSynchronization() const { return FPostponedSynchronization; }
  void SetPostponedSynchronization(bool AValue) { FPostponedSynchronization = AValue; }
  void Assign(const TPersistent& ASource) override;

private:
  bool FPostponedSynchronization = true;
};

// Bitmaps by index; an index without a bitmap of its own falls back on the bitmap of the style slot
// it maps to.
class TmzCustomGridBackgroundBitmaps : public TmzCustomGridOptions {
public:
  enum { bbBackground = 0 };

  using TmzCustomGridOptions::TmzCustomGridOptions;
  // The index's own bitmap unless empty, else the mapped slot's style bitmap; null when neither.
  TBitmap* GetBitmap(int AIndex) const;
  // The own bitmap of an index (created empty on first use; owned). Setting copies it and reports
  // a layout change.
  TBitmap& GetValue(int AIndex);
  void SetValue(int AIndex, const TBitmap& AValue);
  TBitmap& Background() { return GetValue(bbBackground); }
  void SetBackground(const TBitmap& AValue) { SetValue(bbBackground, AValue); }
  void Assign(const TPersistent& ASource) override;

protected:
  // The style slot an index maps to; -1: none. Index 0 maps to slot 0.
  virtual int GetBitmapStyleIndex(int AIndex) const { return AIndex == bbBackground ? 0 : -1; }

private:
  std::map<int, std::unique_ptr<TBitmap>> FBitmaps;
};

// A view's style set: every slot takes the control's font by default (the screen canvas's without a
// control); a change of any slot reports a size change.
class TmzCustomGridStyles : public TmzStyles {
public:
  explicit TmzCustomGridStyles(TmzCustomGridView* AGridView);
  // A set owned by AOwner (a style sheet) with AGridView null: it resolves nothing itself and
  // reports no changes; views that use the sheet ask it for slot styles only.
  TmzCustomGridStyles(TPersistent* AOwner, TmzCustomGridView* AGridView)
      : TmzStyles(AOwner), FGridView(AGridView) {}
  // Null for a style sheet's own set.
  TmzCustomGridView* GridView() const { return FGridView; }

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
  void SlotChanged(int AIndex) override;

private:
  TmzCustomGridView* FGridView;
};

// Adds the Background slot: the painter's content colour with grey text by default.
class TmzCustomGridViewStyles : public TmzCustomGridStyles {
public:
  enum { vsBackground = 0 };

  using TmzCustomGridStyles::TmzCustomGridStyles;
  TmzCustomStyle* Background() const { return GetSlotStyle(vsBackground); }
  void SetBackground(TmzCustomStyle* AValue) { SetSlotStyle(vsBackground, AValue); }
  std::span<const TmzStyleSlotProperty> SlotProperties() const override;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
};
