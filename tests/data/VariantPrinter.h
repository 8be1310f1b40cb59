/*
 * Streams a variant for GoogleTest messages, recursing through arrays; when a value has no text,
 * the error's message appears in angle brackets, so printing does not replace the failure being
 * reported.
 */
#pragma once
// Readable GoogleTest output for variants: kind name and text.
#include <ostream>

#include "platform/base/Variant.h"

inline void PrintTo(const TVariant& AValue, std::ostream* AOut) {
  *AOut << TVariant::VarTypeName(AValue.VarType()) << "(";
  if (AValue.IsArray()) {
    const char* separator = "";
    for (const TVariant& element : AValue.Elements()) {
      *AOut << separator;
      PrintTo(element, AOut);
      separator = ", ";
    }
  } else {
    try {
      *AOut << VarToStr(AValue);
    } catch (const Exception& e) {
      *AOut << "<" << e.Message() << ">";
    }
  }
  *AOut << ")";
}
