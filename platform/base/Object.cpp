#include "platform/base/Object.h"

#include "platform/base/Exception.h"

void TPersistent::Assign(const TPersistent& ASource) { ASource.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& ADest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + ADest.ClassName());
}
