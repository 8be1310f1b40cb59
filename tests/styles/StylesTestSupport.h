#pragma once
// A small style set and sheet for the style tests: three published slots, defaults that count how
// often they are asked, and a second set class that sheets of the first must refuse.
#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/Font.h"
#include "styles/mzStyleSet.h"
#include "styles/mzStyleSheet.h"

class TTestStyles : public TmzStyles {
public:
  using TmzStyles::TmzStyles;
  static constexpr int Background = 0, Content = 1, Selection = 2;

  std::span<const TmzStyleSlotProperty> SlotProperties() const override {
    static const TmzStyleSlotProperty properties[] = {
        {"Content", Content}, {"Background", Background}, {"Selection", Selection}};
    return properties;
  }

  TFont* DefaultFont = nullptr;
  mutable int DefaultsAsked = 0;
  std::vector<int> Changed;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override {
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    ++DefaultsAsked;
    AParams.Font = DefaultFont;
    if (AIndex == Selection) return;  // like an incremental-search slot: no default colours
    AParams.Color = clWindow;
    AParams.TextColor = clWindowText;
  }
  void SlotChanged(int AIndex) override { Changed.push_back(AIndex); }
};

class TOtherStyles : public TmzStyles {
public:
  using TmzStyles::TmzStyles;
};

template <class TStyles>
class TSheetOf : public TmzCustomStyleSheet {
public:
  using TmzCustomStyleSheet::TmzCustomStyleSheet;
  TStyles& Set() const { return static_cast<TStyles&>(Styles()); }

protected:
  std::unique_ptr<TmzCustomStyles> CreateStyles() override { return MakeObject<TStyles>(this); }
};
using TTestSheet = TSheetOf<TTestStyles>;
using TOtherSheet = TSheetOf<TOtherStyles>;

// Counts what a style tells its observers.
class TStyleSpy : public ImzStyleObserver {
public:
  int Changes = 0, Removals = 0;
  TmzCustomStyle* Watched = nullptr;
  void Watch(TmzCustomStyle* AStyle) {
    Watched = AStyle;
    AStyle->AttachObserver(this);
  }
  ~TStyleSpy() override {
    if (Watched) Watched->DetachObserver(this);
  }
  void NotifyStyleChanged(TmzCustomStyle*) override { ++Changes; }
  void NotifyStyleRemoved(TmzCustomStyle* AStyle) override {
    ++Removals;
    AStyle->DetachObserver(this);
    Watched = nullptr;
  }
};
