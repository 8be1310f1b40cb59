#pragma once
// A text box: single-line, or multi-line (fixed at construction: lines wrap at the width, Enter
// makes a new line, line breaks are "\n"). Stand-alone it is an ordinary control; as the inner edit
// of a composite control (an editor that draws its own frame around it) its keys and focus go to
// that owner, which decides what a key does before the text box sees it, and the owner's window
// hands the focus to it.
//
// Text and selection positions are in UTF-16 code units. Every change of the text, typed or written
// by code, raises OnChange once.
#include <cstdint>
#include <string>

#include "platform/ui/Control.h"

// What the owner of an inner edit hears instead of the edit's own key and focus handling. A key the
// owner sets to 0 is discarded; any other reaches the text box.
class IInnerEditOwner {
public:
  virtual ~IInnerEditOwner() = default;
  virtual void InnerEditKeyDown(std::uint16_t& AKey, TShiftState AShift) = 0;
  virtual void InnerEditKeyPress(char16_t& AKey) = 0;
  virtual void InnerEditKeyUp(std::uint16_t& AKey, TShiftState AShift) = 0;
  virtual TDialogCodes InnerEditWantedKeys(TShiftState AShift) const = 0;
  virtual void InnerEditEnter() = 0;
  virtual void InnerEditExit() = 0;
};

class TEdit : public TWinControl {
public:
  // clWindow background, a single border, tab stop.
  explicit TEdit(TComponent* AOwner, bool AMultiLine = false);
  ~TEdit() override;

  bool MultiLine() const { return FMultiLine; }

  std::u16string Text() const;
  // Raises OnChange when the text differs; the selection goes to the end, Modified is kept.
  void SetText(const std::u16string& AValue);
  // The caret position, or the start of the selection.
  int SelStart() const;
  void SetSelStart(int AValue);
  int SelLength() const;
  void SetSelLength(int AValue);
  std::u16string SelText() const;
  // Replaces the selection as typing does (read-only and MaxLength apply).
  void SetSelText(const std::u16string& AValue);
  void SelectAll();

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  // 0: no limit. A shorter limit cuts the text.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int AValue);
  // Each character shows as the platform's password character; Text is unchanged. Single-line only.
  bool PasswordMode() const { return FPasswordMode; }
  void SetPasswordMode(bool AValue);
  // Whether the user changed the text since Modified was last cleared (code writes leave it alone).
  bool Modified() const;
  void SetModified(bool AValue);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValue);

  // Routes keys and focus to AOwner (null: back to the edit's own handling). With a container, the
  // edit takes the focus whenever the container is asked to (and the container reads as Focused
  // while the edit is). Neither is owned.
  void SetInnerOwner(IInnerEditOwner* AOwner, TWinControl* AContainer);
  IInnerEditOwner* InnerOwner() const { return FInnerOwner; }

  TNotifyEvent OnChange;

protected:
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyPress(char16_t& AKey) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  TDialogCodes WantedKeys(TShiftState AShift) const override;
  void DoEnter() override;
  void DoExit() override;
  void ColorChanged() override;
  // The text changed (OnChange).
  virtual void Change();

private:
  bool FMultiLine;
  IInnerEditOwner* FInnerOwner = nullptr;  // not owned
  TWinControl* FContainer = nullptr;       // not owned
  bool FReadOnly = false;
  int FMaxLength = 0;
  bool FPasswordMode = false;
  TBorderStyle FBorderStyle = bsSingle;
};
