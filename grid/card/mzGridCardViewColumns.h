#pragma once
// The columns of a pass: the cards placed at one place each.
#include <memory>
#include <vector>

class TmzGridCardViewInfo;

// The cards at one place: a vertical stack (ldHorizontal), or the c-th card of every visual row
// (ldVertical). Cards are not owned.
class TmzGridCardViewColumn {
public:
  explicit TmzGridCardViewColumn(int AIndex) : FIndex(AIndex) {}
  int Index() const { return FIndex; }
  int Count() const { return int(FCards.size()); }
  TmzGridCardViewInfo* Cards(int APosition) const { return FCards.at(size_t(APosition)); }
  // Stores ACard at APosition (appending at the end) and tells the card where it is.
  void Put(int APosition, TmzGridCardViewInfo* ACard);
  // The cards up to and including the last shown one.
  int ShownCount() const;
  // Null when no card is shown.
  TmzGridCardViewInfo* LastShownCard() const;
  // The first card whose bottom is below AY; the last card when none is (null when empty).
  TmzGridCardViewInfo* FindCardByY(int AY) const;

private:
  int FIndex;
  std::vector<TmzGridCardViewInfo*> FCards;
};

class TmzGridCardViewColumns {
public:
  int Count() const { return int(FItems.size()); }
  // Asking beyond the end appends columns up to AIndex.
  TmzGridCardViewColumn& Items(int AIndex);
  const TmzGridCardViewColumn& At(int AIndex) const { return *FItems.at(size_t(AIndex)); }
  // Null without columns.
  TmzGridCardViewColumn* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  // The columns up to and including the last one whose first card is shown.
  int ShownCount() const;
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TmzGridCardViewColumn>> FItems;
};
