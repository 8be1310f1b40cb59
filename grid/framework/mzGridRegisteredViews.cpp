#include "grid/framework/mzGridRegisteredViews.h"

int TmzGridRegisteredViews::CompareItems(const std::string& A, const std::string& B) const {
  const bool dbA = A.starts_with("DB"), dbB = B.starts_with("DB");
  if (dbA != dbB) return dbA ? 1 : -1;
  return TmzRegisteredClasses::CompareItems(A, B);
}

TmzGridRegisteredViews& GridRegisteredViews() {
  // Made right after the hit-test registry, so the hit tests outlive every view kind's use.
  HitTestRegistry();
  static TmzGridRegisteredViews registry;
  return registry;
}
