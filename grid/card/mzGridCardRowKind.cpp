/*
 * Maps a row's enumeration value to its shared kind object; any value other than rkCaption gets
 * the data row kind.
 */
#include "grid/card/mzGridCardRowKind.h"

#include "grid/card/mzGridCardCaptionRowViewInfo.h"
#include "grid/card/mzGridCardDataRowViewInfo.h"

TmzGridCardRowKindClass GridCardRowKindClass(TmzGridCardViewRowKind AKind) {
  switch (AKind) {
    case rkCaption:
      return TmzGridCardCaptionRowKind::Instance();
    case rkData:
      break;
  }
  return TmzGridCardDataRowKind::Instance();
}
