/*
 * Keeps a pixel set in a QRegion inside FImpl and converts between TRect and QRect at the edges.
 * Each constructor allocates its own TImpl and copies take the QRegion by value, so changing one
 * region leaves the others alone.
 */
#include "platform/ui/Region.h"

#include "platform/ui/private/GraphicsQt.h"

TRegion::TRegion() : FImpl(std::make_unique<TImpl>()) {}

TRegion::TRegion(const TRect& ARect) : FImpl(std::make_unique<TImpl>()) {
  if (!ARect.IsEmpty()) FImpl->Region = QRegion(ToQRect(ARect));
}

TRegion::~TRegion() = default;

TRegion::TRegion(const TRegion& AOther) : FImpl(std::make_unique<TImpl>(*AOther.FImpl)) {}

TRegion& TRegion::operator=(const TRegion& AOther) {
  FImpl->Region = AOther.FImpl->Region;
  return *this;
}

bool TRegion::IsEmpty() const { return FImpl->Region.isEmpty(); }

TRect TRegion::BoundingBox() const { return FromQRect(FImpl->Region.boundingRect()); }

std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> result;
  for (const QRect& r : FImpl->Region) result.push_back(FromQRect(r));
  return result;
}

bool TRegion::Contains(int AX, int AY) const { return FImpl->Region.contains(QPoint(AX, AY)); }

bool TRegion::operator==(const TRegion& AOther) const { return FImpl->Region == AOther.FImpl->Region; }

void TRegion::Offset(int ADX, int ADY) { FImpl->Region.translate(ADX, ADY); }

void TRegion::Combine(const TRegion& A, const TRegion& B, TRegionCombineMode AMode) {
  // a and b may refer to this region: each case builds its result as a new QRegion before
  // assigning it.
  const QRegion& a = A.FImpl->Region;
  const QRegion& b = B.FImpl->Region;
  // On one row, with A covering pixels 0 to 9 and B 5 to 14, rcmAnd gives 5 to 9, rcmDiff 0 to 4,
  // and rcmXor 0 to 4 plus 10 to 14.
  switch (AMode) {
    case rcmAnd:
      FImpl->Region = a.intersected(b);
      break;
    case rcmOr:
      FImpl->Region = a.united(b);
      break;
    case rcmXor:
      FImpl->Region = a.xored(b);
      break;
    case rcmDiff:
      FImpl->Region = a.subtracted(b);
      break;
    case rcmCopy:
      FImpl->Region = a;
      break;
  }
}
