#pragma once
// The non-visual component that registers styles and style sheets. It frees everything registered
// in it when it goes away, styles first (last registered first), then sheets.
#include <algorithm>
#include <vector>

#include "platform/base/Component.h"

class TmzCustomStyle;
class TmzCustomStyleSheet;

class TmzStyleRepository : public TComponent {
public:
  explicit TmzStyleRepository(TComponent* AOwner);
  ~TmzStyleRepository() override;

  // Creates a style of class T owned by the repository (or by AOwner) and registers it.
  template <class T>
  T* CreateStyle() {
    return CreateStyleOwnedBy<T>(this);
  }
  template <class T>
  T* CreateStyleOwnedBy(TComponent* AOwner) {
    T* style = TComponent::Create<T>(AOwner);
    style->SetRepository(this);
    return style;
  }
  template <class T>
  T* CreateStyleSheet() {
    return CreateStyleSheetOwnedBy<T>(this);
  }
  template <class T>
  T* CreateStyleSheetOwnedBy(TComponent* AOwner) {
    T* sheet = TComponent::Create<T>(AOwner);
    sheet->SetRepository(this);
    return sheet;
  }

  int StyleCount() const { return int(FStyles.size()); }
  TmzCustomStyle* StyleAt(int AIndex) const { return FStyles.at(size_t(AIndex)); }
  int SheetCount() const { return int(FSheets.size()); }
  TmzCustomStyleSheet* SheetAt(int AIndex) const { return FSheets.at(size_t(AIndex)); }

  // The children a stream writes for ARoot: the registered styles owned by ARoot, then the sheets.
  std::vector<TComponent*> GetChildren(const TComponent* ARoot) const;

  // A stream parent given to a style or sheet as its repository: EInvalidCast for anything else.
  static TmzStyleRepository* ParentAsRepository(TComponent* AParent);

private:
  friend class TmzCustomStyle;
  friend class TmzCustomStyleSheet;
  // Moves AItem from AOld's list (member AList) to the end of ANew's, unless it is listed there.
  template <class T>
  static void MoveItem(T* AItem, TmzStyleRepository* AOld, TmzStyleRepository* ANew,
                       std::vector<T*> TmzStyleRepository::*AList) {
    if (AOld) std::erase(AOld->*AList, AItem);
    if (ANew && std::find((ANew->*AList).begin(), (ANew->*AList).end(), AItem) == (ANew->*AList).end())
      (ANew->*AList).push_back(AItem);
  }
  std::vector<TmzCustomStyle*> FStyles;       // registered, not owned
  std::vector<TmzCustomStyleSheet*> FSheets;  // registered, not owned
};
