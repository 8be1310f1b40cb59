#pragma once
// What a component offers to be edited by the filter control: its items (caption, field name, edit
// properties, value type), the subject object a criterion of each item names, and the criteria to
// edit. The grid's table-like views offer it; TmzFilterItemsSource (mzFilterItemsSource.h) is a
// plain list of items for tools and tests.
#include <string>

#include "data/mzValueTypes.h"

class TObject;
class TmzCustomEditProperties;
class TmzFilterCriteria;

class ImzFilterControl {
public:
  virtual ~ImzFilterControl() = default;
  virtual int SourceItemCount() const = 0;
  virtual std::string SourceItemCaption(int AIndex) const = 0;
  // The criteria the control edits (not owned); null when the source has none.
  virtual TmzFilterCriteria* SourceCriteria() const = 0;
  // The object criteria of item AIndex name as their subject.
  virtual TObject* SourceItemSubject(int AIndex) const = 0;
  virtual std::string SourceItemFieldName(int AIndex) const = 0;
  // The item's edit properties (not owned); null when the item has none.
  virtual TmzCustomEditProperties* SourceItemProperties(int AIndex) const = 0;
  virtual TmzValueTypeClass SourceItemValueType(int AIndex) const = 0;
};

// The index of the item whose subject is ASubject, or -1.
int mzFilterSourceItemIndex(const ImzFilterControl& ASource, const TObject* ASubject);
