#pragma once
// The in-place editors of one host (a grid view): one hidden editor per properties class, created on
// its first request and reused for every cell of that kind; each request only hands the editor the
// settings of the properties asked for.
#include <memory>
#include <vector>

#include "core/mzClassRef.h"

class TmzCustomEdit;
class TmzCustomEditProperties;

class TmzInplaceEditList {
public:
  TmzInplaceEditList();
  virtual ~TmzInplaceEditList();
  TmzInplaceEditList(const TmzInplaceEditList&) = delete;
  TmzInplaceEditList& operator=(const TmzInplaceEditList&) = delete;

  // The editor for AProperties' class (owned by the list), its own properties assigned from
  // AProperties with its change events locked.
  TmzCustomEdit* EditorFor(TmzCustomEditProperties& AProperties);
  // Destroys the editor of that properties class (it leaves its parent first); nothing when none.
  void RemoveEdit(TmzClassKey APropertiesClass);
  void Clear();
  int Count() const { return int(FItems.size()); }

protected:
  // The properties' editor class made for in-place use: no owner, hidden.
  virtual std::unique_ptr<TmzCustomEdit> CreateInplaceEdit(const TmzCustomEditProperties& AProperties);

private:
  struct TItem {
    TmzClassKey PropertiesClass;
    std::unique_ptr<TmzCustomEdit> Edit;
  };
  std::vector<TItem> FItems;
};
