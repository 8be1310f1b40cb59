#pragma once
// What a row of one kind is in a card, answered by the kind itself: whether it is the card's title,
// whether a card shows it and it can take the focus, which style paints its cells, what its height
// is measured with, and which row view info shows it (the view info then answers for its cells, its
// background bitmaps and its drag image). Each kind is one immutable instance reached through a
// class reference; a row finds its kind's through its TmzGridCardViewRowKind.
//
// Adding a kind touches this unit only: the enumeration value here and its entry in the table of
// GridCardRowKindClass; the kind's class and row view info come in a unit of their own.
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/base/Object.h"

enum TmzGridCardViewRowKind { rkData, rkCaption };

class TmzGridCard;
class TmzGridCardViewRow;
class TmzGridCardViewInfo;
class TmzGridCardRowViewInfo;
class TmzCustomGridRecord;
struct TmzPaintParams;

class TmzGridCardRowKind {
public:
  TmzGridCardRowKind() = default;
  virtual ~TmzGridCardRowKind() = default;
  TmzGridCardRowKind(const TmzGridCardRowKind&) = delete;
  TmzGridCardRowKind& operator=(const TmzGridCardRowKind&) = delete;
  // The name of the kind's class ("TmzGridCardCaptionRowKind").
  std::string ClassName() const { return TObject::ClassNameOf(typeid(*this)); }

  // The card's title: the first visible title row holds the card's expand button.
  virtual bool IsTitle() const = 0;
  // Whether ACard (null: no card) shows ARow, a visible row of this kind.
  virtual bool IsVisibleInCard(const TmzGridCardViewRow& ARow, TmzGridCard* ACard) const = 0;
  // Whether a row of this kind can take the focus (and with it an editor).
  virtual bool CanFocus() const = 0;
  // The caption cell's parameters in ARecord (null: measuring without a record).
  virtual void GetCaptionParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                                TmzPaintParams& AParams) const = 0;
  // The value's parameters for measuring without a record.
  virtual void GetValueMeasureParams(TmzGridCardViewRow& ARow, TmzPaintParams& AParams) const = 0;
  // The value cell's content parameters in ARecord; false: the view's content parameters apply.
  virtual bool GetCellContentParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                                    TmzPaintParams& AParams) const = 0;
  // Whether a selected card paints the row's cells in the selection colours.
  virtual bool TakesSelectionColors() const = 0;
  // The row's view info in ACard.
  virtual std::unique_ptr<TmzGridCardRowViewInfo> CreateViewInfo(TmzGridCardViewInfo* ACard,
                                                                 TmzGridCardViewRow* ARow) const = 0;
};

// A row kind class reference.
using TmzGridCardRowKindClass = const TmzGridCardRowKind*;

TmzGridCardRowKindClass GridCardRowKindClass(TmzGridCardViewRowKind AKind);
