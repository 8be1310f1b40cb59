#pragma once
// Hit tests: what lies under a point of a grid site. A query never allocates: every hit-test class
// has exactly one instance for the whole run, kept by HitTestRegistry(); asking for a class again
// re-initialises that instance with the new point. A cell that answers a query binds the instance to
// itself (SetViewInfo), and the cell keeps a back-reference to the hit test currently naming it.
//
// So no answer may be held across another query: the next query (any caller's, for any point) may
// hand out the same instance again, re-initialised, and whoever held it then reads the new point,
// cell and view. Read what you need (code, cell, cursor) before asking again, and keep those values,
// never the hit test.
//
// Flow: the view info asks its cells' HitTest(point) in turn; the first cell whose visible bounds
// hold the point answers the registry's instance of its HitTestClass(), bound to it; with no cell
// hit the view answers TmzGridViewNoneHitTest. The controller routes the mouse to the hit cell.
//
// Hit-test classes as values: a cell names the class of its hit test with HitTestClassOf<T>(), a
// pointer to one immutable descriptor per class that reaches the registry's instance and tells
// whether a hit test is of that class (null: the cell answers no hit test).
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/mzDragAndDrop.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/GraphicsTypes.h"

class TmzCustomGridCellViewInfo;
class TmzCustomGridView;

class TmzCustomGridHitTest : public TObject {
public:
  TmzCustomGridHitTest() = default;
  // Clears the back-reference of the cell it names.
  ~TmzCustomGridHitTest() override;

  // The hit-test code of the class (-1 for this base).
  virtual int HitTestCode() const { return -1; }
  // The cursor shown over the point; crDefault: the control's own.
  virtual TCursor CursorAt() const { return crDefault; }

  const TPoint& Pos() const { return FPos; }
  // The cell hit, not owned; null when the point hit no cell. Setting it keeps the cells'
  // back-references in step: the previous cell forgets this hit test, the new one remembers it.
  TmzCustomGridCellViewInfo* ViewInfo() const { return FViewInfo; }
  void SetViewInfo(TmzCustomGridCellViewInfo* AValue);

  // Puts the instance back to a fresh answer at APos (no cell, no view).
  virtual void Init(const TPoint& APos);

private:
  TPoint FPos;
  TmzCustomGridCellViewInfo* FViewInfo = nullptr;
};

// A hit test inside a view. The view is not owned and is only valid while the answer is fresh.
class TmzCustomGridViewHitTest : public TmzCustomGridHitTest {
public:
  TmzCustomGridView* GridView() const { return FGridView; }
  void SetGridView(TmzCustomGridView* AValue) { FGridView = AValue; }
  void Init(const TPoint& APos) override;

private:
  TmzCustomGridView* FGridView = nullptr;
};

// Declares a hit-test class with its code (the groups above the framework declare theirs with it too).
#define MZ_GRID_HIT_TEST(AName, ABase, ACode)          \
  class AName : public ABase {                         \
  public:                                              \
    int HitTestCode() const override { return ACode; } \
  }

MZ_GRID_HIT_TEST(TmzGridNoneHitTest, TmzCustomGridHitTest, 0);
MZ_GRID_HIT_TEST(TmzGridViewNoneHitTest, TmzCustomGridViewHitTest, 0);
MZ_GRID_HIT_TEST(TmzGridNavigatorHitTest, TmzCustomGridViewHitTest, 1);
MZ_GRID_HIT_TEST(TmzGridCustomizationFormHitTest, TmzCustomGridViewHitTest, 2);
MZ_GRID_HIT_TEST(TmzGridFilterHitTest, TmzCustomGridViewHitTest, 101);
MZ_GRID_HIT_TEST(TmzGridFilterActivateButtonHitTest, TmzGridFilterHitTest, 102);
MZ_GRID_HIT_TEST(TmzGridFilterCloseButtonHitTest, TmzGridFilterHitTest, 103);
MZ_GRID_HIT_TEST(TmzGridFilterDropDownButtonHitTest, TmzGridFilterHitTest, 104);
MZ_GRID_HIT_TEST(TmzGridFilterCustomizeButtonHitTest, TmzGridFilterHitTest, 105);
MZ_GRID_HIT_TEST(TmzGridRecordHitTest, TmzCustomGridViewHitTest, 106);
MZ_GRID_HIT_TEST(TmzGridRecordCellHitTest, TmzGridRecordHitTest, 107);
MZ_GRID_HIT_TEST(TmzGridExpandButtonHitTest, TmzGridRecordHitTest, 108);
// --- Registry ------------------------------------------------------------------------------------

// One instance per hit-test class, created on first request and kept for the whole run.
class TGridHitTests {
public:
  TGridHitTests() = default;
  TGridHitTests(const TGridHitTests&) = delete;
  TGridHitTests& operator=(const TGridHitTests&) = delete;

  // The one instance of T, re-initialised at APos (no cell, no view). Owned by the registry.
  template <class T>
  T* Get(const TPoint& APos) {
    T* result = nullptr;
    for (const auto& item : FItems)
      if (typeid(*item) == typeid(T)) {
        result = static_cast<T*>(item.get());
        break;
      }
    if (!result) {
      auto created = MakeObject<T>();
      result = created.get();
      FItems.push_back(std::move(created));
    }
    result->Init(APos);
    return result;
  }
  int Count() const { return int(FItems.size()); }

private:
  std::vector<std::unique_ptr<TmzCustomGridHitTest>> FItems;
};

// The process-wide registry, created on first use.
TGridHitTests& HitTestRegistry();

// --- Hit-test classes as values ------------------------------------------------------------------

class TmzGridHitTestClassRef {
public:
  virtual ~TmzGridHitTestClassRef() = default;
  // The registry's instance of the class, re-initialised at APos.
  virtual TmzCustomGridHitTest* Instance(const TPoint& APos) const = 0;
  // Whether AHitTest is of the class or a descendant (false for null).
  virtual bool IsClassOf(const TmzCustomGridHitTest* AHitTest) const = 0;
};
using TmzGridHitTestClass = const TmzGridHitTestClassRef*;

template <class T>
class TmzGridHitTestClassOf final : public TmzGridHitTestClassRef {
public:
  TmzCustomGridHitTest* Instance(const TPoint& APos) const override { return HitTestRegistry().Get<T>(APos); }
  bool IsClassOf(const TmzCustomGridHitTest* AHitTest) const override {
    return dynamic_cast<const T*>(AHitTest) != nullptr;
  }
};

template <class T>
TmzGridHitTestClass HitTestClassOf() {
  static const TmzGridHitTestClassOf<T> ref;
  return &ref;
}
