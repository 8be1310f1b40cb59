#pragma once
// Style sheets: named components that own one style set of a given class. A view's set that uses a
// sheet takes the sheet's style for every slot it does not fill itself; a change of a sheet's slot
// reaches every set that uses the sheet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "styles/mzStyleSet.h"

class TmzStyleRepository;

class TmzCustomStyleSheet : public TmzComponent {
public:
  explicit TmzCustomStyleSheet(TComponent* AOwner);
  ~TmzCustomStyleSheet() override;
  // Creates Styles through CreateStyles.
  void AfterConstruction() override;

  // The own caption when set, otherwise the component name. Setting the name (ignoring case)
  // clears the own caption.
  std::string Caption() const;
  void SetCaption(const std::string& AValue);
  bool IsCaptionStored() const { return !FCaption.empty(); }
  // True when the sheet was created in design mode; always written to streams.
  bool BuiltIn() const { return FBuiltIn; }
  void SetBuiltIn(bool AValue) { FBuiltIn = AValue; }

  // The owned set; its class is the one CreateStyles answers. Setting assigns the given set.
  TmzCustomStyles& Styles() const { return *FStyles; }
  void SetStyles(const TmzCustomStyles& AValue) { FStyles->Assign(AValue); }

  TmzStyleRepository* Repository() const { return FRepository; }
  void SetRepository(TmzStyleRepository* AValue);
  TComponent* GetParentComponent() const;
  bool HasParent() const { return FRepository != nullptr; }
  // Raises EInvalidCast for a parent that is not a repository; ignored while loading.
  void SetParentComponent(TComponent* AValue);

  // The sets that use this sheet, in attachment order.
  int UserCount() const { return int(FUsers.size()); }
  TmzCustomStyles* UserAt(int AIndex) const { return FUsers.at(size_t(AIndex)); }

  // Tells every user that the slot changed, then refreshes the component links.
  void NotifySlotChanged(int AIndex);

  // From another sheet: Caption, then Styles.
  void Assign(const TPersistent& ASource) override;

protected:
  // The class hook for Styles: the set to create; a TmzCustomStyles here.
  virtual std::unique_ptr<TmzCustomStyles> CreateStyles();
  // Up to three owners of the styles the sheet uses, other than its own owner.
  void GetFakeComponentLinks(std::vector<TComponent*>& AList) override;

private:
  friend class TmzCustomStyles;
  bool FBuiltIn = false;
  std::string FCaption;
  std::unique_ptr<TmzCustomStyles> FStyles;
  std::vector<TmzCustomStyles*> FUsers;  // not owned
  TmzStyleRepository* FRepository = nullptr;
};

// Copies the styles of ASource's published slots into ADest's (sets of different classes: nothing).
// A destination slot with a style keeps that style object and takes the source's values; an empty
// destination slot gets a new style from ADest's repository, owned by ADest's owner and named by
// ANameCallback when given; an empty source slot clears the destination slot.
using TmzStyleNameCallback = std::function<std::string(TmzStyle* AStyle)>;
void CopyStyleSheetStyles(TmzCustomStyleSheet& ADest, const TmzCustomStyleSheet& ASource,
                          const TmzStyleNameCallback& ANameCallback = {});
