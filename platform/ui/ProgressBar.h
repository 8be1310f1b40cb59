#pragma once
// The platform's progress bar: a horizontal bar filled in proportion to Position between Min and
// Max. Position is kept within the range; setting the range pulls Position into it. StepIt moves it
// on by Step. It takes no input. Work that runs on the user-interface thread shows its progress only
// when it lets the bar paint (Repaint, or the application's ProcessMessages).
#include "platform/ui/Control.h"

class TProgressBar : public TWinControl {
public:
  explicit TProgressBar(TComponent* AOwner);
  ~TProgressBar() override;

  int Min() const { return FMin; }
  void SetMin(int AValue) { SetRange(AValue, FMax < AValue ? AValue : FMax); }
  int Max() const { return FMax; }
  void SetMax(int AValue) { SetRange(FMin > AValue ? AValue : FMin, AValue); }
  // Both bounds at once; AMax below AMin is taken as AMin.
  void SetRange(int AMin, int AMax);
  int Position() const { return FPosition; }
  void SetPosition(int AValue);
  int Step() const { return FStep; }
  void SetStep(int AValue) { FStep = AValue; }
  void StepIt() { SetPosition(FPosition + FStep); }
  void StepBy(int ADelta) { SetPosition(FPosition + ADelta); }

private:
  void Apply();

  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
};
