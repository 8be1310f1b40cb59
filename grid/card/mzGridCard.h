#pragma once
// The records of a card view: each record is a card that may collapse to its caption rows while
// CardExpanding is on, and the view data that makes them.
#include <memory>

#include "grid/table/mzGridRecords.h"

class TmzGridCardView;

class TmzGridCard : public TmzCustomGridRecord {
public:
  using TmzCustomGridRecord::TmzCustomGridRecord;

  TmzGridCardView* CardView() const;
  bool Expanded() const override { return FExpanded; }
  void Collapse(bool ARecurse = false) override;
  void Expand(bool ARecurse = false) override;
  // OptionsCustomize.CardExpanding.
  bool CanExpand() const;
  // True unless the card can expand and is collapsed.
  bool IsExpanded() const { return !CanExpand() || FExpanded; }
  bool CanFocusCells() const override { return true; }

private:
  bool FExpanded = true;
};

class TmzGridCardViewViewData : public TmzCustomGridTableViewData {
public:
  using TmzCustomGridTableViewData::TmzCustomGridTableViewData;
  TmzGridCard* GetCardByIndex(int AIndex) { return static_cast<TmzGridCard*>(GetRecordByIndex(AIndex)); }

protected:
  std::unique_ptr<TmzCustomGridRecord> CreateRecord(int AIndex, const TmzRowInfo& ARowInfo) override;
};
