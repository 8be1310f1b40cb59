#pragma once
// Shared pieces of the editor tests: a container owner whose answers the test sets, and the four
// styles of a container that counts its change callbacks.
#include <gtest/gtest.h>

#include <memory>

#include "editors/mzContainerStyle.h"
#include "editors/mzStyleController.h"

struct TFakeStyleOwner : ImzContainerStyleOwner {
  bool DefaultParent = false;
  bool ParentColorOn = false;
  TColor ParentColorValue = clDefault;
  const TFont* Font = nullptr;
  bool UsesDefaultController = true;
  int RestoreCount = 0;

  bool DefaultParentColor() const override { return DefaultParent; }
  bool GetParentColor(TColor& AColor) const override {
    if (!ParentColorOn) return false;
    AColor = ParentColorValue;
    return true;
  }
  const TFont* OwnerFont() const override { return Font; }
  void RestoreParentSwitches() override { ++RestoreCount; }
  bool UsesDefaultStyleController() const override { return UsesDefaultController; }
};

// The styles of one container (edit styles by default), counting the change callbacks.
struct TFakeContainer {
  explicit TFakeContainer(TmzContainerStyleClass AClass = ContainerStyleClassOf<TmzEditStyle>(),
                          bool AInplace = false) {
    Owner.UsesDefaultController = !AInplace;
    Styles = std::make_unique<TmzContainerStyles>(&Owner, AClass, [this](TObject*) { ++Changes; });
  }
  TFakeContainer(const TFakeContainer&) = delete;
  TFakeContainer& operator=(const TFakeContainer&) = delete;
  TmzEditStyle& Style() const { return static_cast<TmzEditStyle&>(Styles->Style()); }
  TmzEditStyle& StyleOf(TmzContainerStateItem AState) const {
    return static_cast<TmzEditStyle&>(Styles->Styles(AState));
  }

  TFakeStyleOwner Owner;
  std::unique_ptr<TmzContainerStyles> Styles;
  int Changes = 0;
};

// A controller freed at the end of the test.
template <class T = TmzEditStyleController>
struct TOwnedController {
  TOwnedController() : Controller(TComponent::Create<T>(nullptr)) {}
  ~TOwnedController() { delete Controller; }
  TOwnedController(const TOwnedController&) = delete;
  TOwnedController& operator=(const TOwnedController&) = delete;
  T* operator->() const { return Controller; }
  T* Controller;
};

inline const char* StateName(TmzContainerStateItem AState) {
  static const char* const names[] = {"Normal", "Focused", "Disabled", "Hot"};
  return names[AState];
}

#include "editors/mzEditProperties.h"
#include "platform/base/FormatSettings.h"

// Properties that show a value as its text, as the text editors will.
class TTextProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool) const override {
    return Utf8ToUtf16(VarToStr(AValue));
  }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
