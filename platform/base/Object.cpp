/*
 * Implements run-time class names, the guards that notice an object's destruction, and the failing
 * end of Assign. Active guards form one process-wide linked list, which ~TObject walks to blank
 * those that watch the dying object. The list and the name cache have no locking, so their users
 * must share one thread or synchronise among themselves.
 */
#include "platform/base/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/base/Exception.h"

namespace {
// Active guards, newest first. Destructors of unguarded objects only test the head for null.
TDestructionGuard* GFirstGuard = nullptr;
int GGuardCount = 0;

// Drops namespace qualifiers outside template arguments: "(anonymous namespace)::TFoo" -> "TFoo".
std::string Unqualified(const std::string& AName) {
  // Only a "::" at depth 0 moves the start, so "a::TFoo<b::TBar>" gives "TFoo<b::TBar>".
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < AName.size(); ++i) {
    const char c = AName[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < AName.size() && AName[i + 1] == ':')
      start = i + 2;
  }
  return AName.substr(start);
}
}  // namespace

TObject::~TObject() { ClearDestructionGuards(); }

void TObject::ClearDestructionGuards() const {
  // Matching guards are blanked but stay linked; each unlinks itself in its own destructor.
  for (TDestructionGuard* guard = GFirstGuard; guard; guard = guard->FNext)
    if (guard->FObject == this) guard->FObject = nullptr;
}

const std::string& TObject::ClassNameOf(const std::type_info& AType) {
  static std::unordered_map<std::type_index, std::string> names;
  auto it = names.find(AType);
  if (it != names.end()) return it->second;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = Unqualified(status == 0 && demangled ? demangled.get() : AType.name());
  // References to map elements survive rehashing, so the returned name stays valid as more classes
  // are added.
  return names.emplace(AType, std::move(name)).first->second;
}

TDestructionGuard::TDestructionGuard(const TObject* AObject) : FObject(AObject), FNext(GFirstGuard) {
  if (FNext) FNext->FPrev = this;
  GFirstGuard = this;
  ++GGuardCount;
}

// The double links let guards end in any order.
TDestructionGuard::~TDestructionGuard() {
  if (FPrev)
    FPrev->FNext = FNext;
  else
    GFirstGuard = FNext;
  if (FNext) FNext->FPrev = FPrev;
  --GGuardCount;
}

int TDestructionGuard::ActiveCount() { return GGuardCount; }

// Double dispatch: a class that does not override Assign leaves the copy to the source's AssignTo,
// which throws by default.
void TPersistent::Assign(const TPersistent& ASource) { ASource.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& ADest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + ADest.ClassName());
}
