/*
 * Shows static text through a QLabel and, with auto-size on, fits the control's bounds to it.
 * Setters that change the text or its placing store the value and call UpdateText, which passes it
 * all to the widget and ends in AdjustBounds; a new font, auto-size and the end of loading go to
 * AdjustBounds directly. AdjustBounds measures the text held by the widget, so the widget must be
 * updated first.
 */
#include "platform/ui/Label.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextLayout>
#include <QtWidgets/QLabel>

#include "platform/ui/Menu.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {
QLabel* LabelWidget(const TControl& AControl) { return static_cast<QLabel*>(AControl.Handle().Widget()); }
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlHandle>(new QLabel)) {
  QLabel* label = LabelWidget(*this);
  // Keeps markup in a caption from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  // AdjustBounds adds no room for a margin or indent, so both are zero.
  label->setMargin(0);
  label->setIndent(0);
  SetParentColor(true);
  // Gives the widget the initial field values, which the setters would skip as unchanged.
  UpdateText();
}

void TLabel::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  UpdateText();
}

void TLabel::SetAutoSize(bool AValue) {
  if (FAutoSize == AValue) return;
  FAutoSize = AValue;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool AValue) {
  if (FWordWrap == AValue) return;
  FWordWrap = AValue;
  UpdateText();
}

void TLabel::SetAlignment(TAlignment AValue) {
  if (FAlignment == AValue) return;
  FAlignment = AValue;
  UpdateText();
}

void TLabel::SetLayout(TTextLayout AValue) {
  if (FLayout == AValue) return;
  FLayout = AValue;
  UpdateText();
}

void TLabel::SetShowAccelChar(bool AValue) {
  if (FShowAccelChar == AValue) return;
  FShowAccelChar = AValue;
  UpdateText();
}

void TLabel::SetTransparent(bool AValue) {
  if (FTransparent == AValue) return;
  FTransparent = AValue;
  ColorChanged();
}

void TLabel::Loaded() {
  TControl::Loaded();
  // Sizing is skipped during loading, so it is caught up here.
  AdjustBounds();
}

void TLabel::ColorChanged() {
  TControl::ColorChanged();
  LabelWidget(*this)->setAutoFillBackground(!FTransparent);
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TLabel::UpdateText() {
  QLabel* label = LabelWidget(*this);
  const std::string shown = FShowAccelChar ? StripHotkey(FCaption) : FCaption;
  label->setText(QString::fromStdString(shown));
  label->setWordWrap(FWordWrap);
  Qt::Alignment align = FAlignment == taCenter         ? Qt::AlignHCenter
                        : FAlignment == taRightJustify ? Qt::AlignRight
                                                       : Qt::AlignLeft;
  align |= FLayout == tlCenter ? Qt::AlignVCenter : FLayout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  label->setAlignment(align);
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  // Whole-pixel rows of the font's height, as the classic text measuring gives them.
  const QFont font = ToQFont(Font());
  const QFontMetrics metrics(font);
  // An empty caption still gives one empty line, hence one row and, unwrapped, zero width.
  const QStringList lines = LabelWidget(*this)->text().split(QLatin1Char('\n'));
  int rows = 0, width = 0;
  for (const QString& line : lines) {
    if (!FWordWrap) {
      ++rows;
      width = std::max(width, metrics.horizontalAdvance(line));
      continue;
    }
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lineRows = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(std::max(1, Width()));
      ++lineRows;
    }
    layout.endLayout();
    rows += std::max(1, lineRows);
  }
  // Wrapping keeps the width and fits only the height: one line broken into 3 rows plus an empty
  // line makes 4 rows, 60 pixels at a metrics height of 15.
  SetBounds(Left(), Top(), FWordWrap ? Width() : width, rows * metrics.height());
}
