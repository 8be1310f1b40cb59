// A card view over a million persons beside the same view over a thousand, and beside Qt drawing the
// same cards itself. The view: 824 x 630, a TmzGridCardView (not bound to a dataset: its own data
// controller, filled directly from bench/PersonsGenerator.h for every record, outside the timed loops;
// the fill time is the counter FillSeconds), CardWidth 300, eleven rows: a Full Name caption row, then
// First Name, Last Name, Nick Name, Gender (Boolean), Birth Date (DateTime), Birth Country (Integer),
// Email, Home Phone, Address, Biography. Card heights are uniform (no automatic cell heights), the
// top record is in the middle of the records.
//   BM_CardViewFrame1M / BM_CardViewFrame1K  one full recalculation of the view info and a paint of the
//                       whole site into an offscreen bitmap, 1,000,000 / 1,000 persons
//   BM_BaselineCardsPaint  the cards, separators, borders, cell backgrounds and texts of the 1K frame
//                       (rectangles, colours, fonts and texts taken from its view info) painted straight
//                       into a QImage of 824 x 630 with QPainter fillRect and drawText
//   BM_BaselineIconModeFrame1M  a QListView in IconMode (uniform item sizes, grid size = card size + gap,
//                       flow TopToBottom with wrapping: columns of cards) over a QAbstractListModel of
//                       the same 1,000,000 persons; a QStyledItemDelegate paints the card (caption row,
//                       ten caption/value lines, border) with our view's row heights and caption
//                       width; laid out and shown offscreen before timing; per iteration one
//                       viewport()->render() into a QImage of 824 x 630
//   BM_CardViewScrollStep1M  one scroll bar line step of the controller (a column right, then back
//                       left), the layout change it posts, and a paint of the site
//   BM_CardViewOpen1M / BM_CardViewOpen1K  binding the view to a grid level over its loaded data
//                       controller, the view's reaction to the controller's data (records made anew),
//                       the first recalculation and paint; counters BytesAllocated (bytes the program
//                       allocated with operator new during one open, freed or not) and BytesAdded
//                       (mallinfo2 in-use bytes after one open less before)
// The baselines draw every text through QPainter::drawText, which shapes it each time; our canvas keeps
// the shaped glyphs of plain texts it drew (platform/ui/CanvasText.cpp), so a repaint reuses them.
//   BM_CardViewFocusMove / BM_CardViewFocusMoveAccessible  the focus moved to the next card and back and
//                       the site painted, without and with a screen reader listening (the platform's
//                       events go to a counting sink; counter ReaderEvents)
// Targets (CPU time; the machine is shared, wall time follows its load): Frame1M / Frame1K <= 1.1; Frame1K /
// BaselineCardsPaint <= 1.5; Frame1M / BaselineIconModeFrame1M <= 1.0; ScrollStep1M <= 1.2 x Frame1M; Open1M /
// Open1K <= 1.1 and at most 1 MB (BytesAllocated) added by an open at 1M; FocusMoveAccessible <= 1.2 x
// FocusMove. Run: cd build &&
// FONTCONFIG_FILE=$PWD/../resources/fonts/fonts.conf QT_QPA_PLATFORM=offscreen
//      ./bench/bench_card --benchmark_min_time=0.2s
// (MZ_BENCH_DUMP=<dir> also writes each program's frame as a PNG there, to compare them by eye.)
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/PersonsGenerator.h"
#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "core/mzScrollBar.h"
#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzValueTypes.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"
#include "platform/ui/private/AccessibleBridge.h"
#include "platform/ui/private/QtBridge.h"

// --- Counting allocator --------------------------------------------------------------------------

namespace {
bool GCounting = false;
std::size_t GAllocatedBytes = 0;

void* CountedAlloc(std::size_t ASize) {
  void* p = std::malloc(ASize ? ASize : 1);
  if (!p) throw std::bad_alloc();
  if (GCounting) GAllocatedBytes += malloc_usable_size(p);
  return p;
}
}  // namespace

void* operator new(std::size_t ASize) { return CountedAlloc(ASize); }
void* operator new[](std::size_t ASize) { return CountedAlloc(ASize); }
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t) noexcept { std::free(P); }

namespace {

constexpr TRect Site{0, 0, 824, 630};
constexpr int CardWidth = 300;
constexpr int Million = 1000000;

// --- Persons -------------------------------------------------------------------------------------

// The generated persons, compact (both names fit the strings' inline buffers); made once.
struct TStoredPerson {
  std::string FirstName, LastName;
  std::int32_t ID = 0, Country = 0;
  double DateOfBirth = 0;
  bool Gender = false;

  TPerson View() const { return {ID, FirstName, LastName, Gender, DateOfBirth, Country}; }
};

const std::vector<TStoredPerson>& Persons() {
  static const std::vector<TStoredPerson> persons = [] {
    std::vector<TStoredPerson> all(Million);
    TPersonsGenerator generator;
    for (TStoredPerson& stored : all) {
      const TPerson& p = generator.Next();
      stored = {std::string(p.FirstName), std::string(p.LastName), p.ID, p.Country, p.DateOfBirth, p.Gender};
    }
    return all;
  }();
  return persons;
}

enum TField {
  fFullName,
  fFirstName,
  fLastName,
  fNickName,
  fGender,
  fBirthDate,
  fBirthCountry,
  fEmail,
  fHomePhone,
  fAddress,
  fBiography,
  FieldCount
};

struct TRowDef {
  const char* Caption;
  const TmzValueType* Type;
};

const TRowDef* RowDefs() {
  static const TRowDef defs[FieldCount] = {
      {"Full Name", TmzStringValueType::Instance()},      {"First Name", TmzStringValueType::Instance()},
      {"Last Name", TmzStringValueType::Instance()},      {"Nick Name", TmzStringValueType::Instance()},
      {"Gender", TmzBooleanValueType::Instance()},        {"Birth Date", TmzDateTimeValueType::Instance()},
      {"Birth Country", TmzIntegerValueType::Instance()}, {"Email", TmzStringValueType::Instance()},
      {"Home Phone", TmzStringValueType::Instance()},     {"Address", TmzStringValueType::Instance()},
      {"Biography", TmzStringValueType::Instance()}};
  return defs;
}

// --- The card view -------------------------------------------------------------------------------

class TPersonsCards {
public:
  explicit TPersonsCards(int ACount) : FCount(ACount) {
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetBounds(Site.Left, Site.Top, Site.Width(), Site.Height());
    View = Grid->CreateView<TmzGridCardView>();
    Level = Grid->Levels().Add();
    Level->SetGridView(View);
    View->OptionsView().SetCardWidth(CardWidth);
    for (int f = 0; f < FieldCount; ++f) {
      TmzGridCardViewRow* row = View->CreateRow();
      row->SetCaption(RowDefs()[f].Caption);
      row->DataBinding()->SetValueTypeClass(RowDefs()[f].Type);
      if (f == fFullName) row->SetKind(rkCaption);
    }
    const auto start = std::chrono::steady_clock::now();
    Fill();
    FillSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    View->Controller().SetTopRecordIndex(ACount / 2);
    Frame();
  }

  void Frame() {
    View->ViewInfo()->Recalculate(Site);
    Paint();
  }
  void Paint() { View->Painter()->Paint(FCanvas); }

  TmzGridCardViewViewInfo& ViewInfo() const { return *static_cast<TmzGridCardViewViewInfo*>(View->ViewInfo()); }
  TmzGridCardsViewInfo& Cards() const { return ViewInfo().CardsViewInfo(); }
  const TBitmap& Bitmap() const { return FBitmap; }

  TmzGrid* Grid = nullptr;
  TmzGridCardView* View = nullptr;
  TmzGridLevel* Level = nullptr;
  double FillSeconds = 0;

private:
  void Fill() {
    TmzCustomDataController& data = *View->DataController();
    DataUpdateLocked(data, [&] {
      data.SetRecordCount(FCount);
      TmzDataStorage& storage = data.Storage();
      TmzValueDef* defs[FieldCount];
      for (int i = 0; i < FieldCount; ++i) defs[i] = data.GetItemField(i)->ValueDef();
      for (int r = 0; r < FCount; ++r) {
        const TPerson p = Persons()[size_t(r)].View();
        const TPersonDetails d(p);
        storage.StoreValue(r, defs[fFullName], d.FullName);
        storage.StoreValue(r, defs[fFirstName], p.FirstName);
        storage.StoreValue(r, defs[fLastName], p.LastName);
        storage.StoreValue(r, defs[fNickName], d.NickName);
        storage.StoreValue(r, defs[fGender], p.Gender);
        storage.StoreValue(r, defs[fBirthDate], TVariant::FromDate(p.DateOfBirth));
        storage.StoreValue(r, defs[fBirthCountry], p.Country);
        storage.StoreValue(r, defs[fEmail], d.Email);
        storage.StoreValue(r, defs[fHomePhone], d.HomePhone);
        storage.StoreValue(r, defs[fAddress], d.Address);
        storage.StoreValue(r, defs[fBiography], d.Biography);
      }
    });
  }

  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
  int FCount;
  TBitmap FBitmap{Site.Width(), Site.Height()};
  TmzCanvas FCanvas{&FBitmap.Canvas()};
};

// Made on first use; freed before the platform stops.
std::unique_ptr<TPersonsCards> GMillion, GThousand;

TPersonsCards& Cards(int ACount) {
  std::unique_ptr<TPersonsCards>& cards = ACount == Million ? GMillion : GThousand;
  if (!cards) cards = std::make_unique<TPersonsCards>(ACount);
  return *cards;
}

void CheckFilled(benchmark::State& AState, TPersonsCards& ACards) {
  // Two full columns and a part of the third.
  if (ACards.Cards().LaidOutCount() < 3) AState.SkipWithError("the site is not filled with cards");
  AState.counters["Cards"] = ACards.Cards().LaidOutCount();
  AState.counters["FillSeconds"] = ACards.FillSeconds;
}

void DumpImage(const QImage& AImage, const char* AName) {
  if (const char* dir = std::getenv("MZ_BENCH_DUMP")) AImage.save(QString(dir) + "/" + AName + ".png");
}

void DumpBitmap(const TBitmap& ABitmap, const char* AName) {
  if (const char* dir = std::getenv("MZ_BENCH_DUMP")) ABitmap.SaveToFile(std::string(dir) + "/" + AName + ".png");
}

void Frame(benchmark::State& AState, int ACount) {
  TPersonsCards& cards = Cards(ACount);
  for (auto _ : AState) {
    cards.Frame();
    benchmark::ClobberMemory();
  }
  CheckFilled(AState, cards);
  DumpBitmap(cards.Bitmap(), ACount == Million ? "frame1m" : "frame1k");
}

void BM_CardViewFrame1M(benchmark::State& AState) { Frame(AState, Million); }
BENCHMARK(BM_CardViewFrame1M);

void BM_CardViewFrame1K(benchmark::State& AState) { Frame(AState, 1000); }
BENCHMARK(BM_CardViewFrame1K);

// --- Baseline: the same cards straight through QPainter ------------------------------------------

struct TPlainCell {
  QRect Bounds, TextArea;
  QColor Color, TextColor;
  int Font;
  QString Text;
};

struct TPlainCard {
  QRect Bounds;
  QColor Border;
  int BorderWidth;
  std::vector<TPlainCell> Cells;
};

// What a frame of the card view shows, as plain values: the separators and every shown card with its
// visible cells.
struct TPlainFrame {
  QColor Background, Separator;
  std::vector<QRect> Separators;
  std::vector<TPlainCard> Cards;
  std::vector<QFont> Fonts;

  explicit TPlainFrame(TPersonsCards& ACards) {
    TmzGridCardView* view = ACards.View;
    Background = ToQColor(clWindow);
    Separator = ToQColor(view->LookAndFeelPainter()->GetSeparatorColor());
    const TmzGridCardViewSeparatorsViewInfo& separators = ACards.ViewInfo().Separators();
    for (int i = 0; i < separators.Count(); ++i) Separators.push_back(ToQRect(separators.Items(i)));
    TmzGridCardsViewInfo& cards = ACards.Cards();
    std::map<const TFont*, int> fontIndex;
    for (int i = 0; i < cards.LaidOutCount(); ++i) {
      TmzGridCardViewInfo* card = cards.Cards(i);
      TPlainCard plain{
          ToQRect(card->Bounds()), ToQColor(card->CardBorderColor()), view->OptionsView().CardBorderWidth(), {}};
      for (int p = card->TopRowIndex(); p < card->TopRowIndex() + card->PartVisibleRowCount(); ++p) {
        TmzGridCardRowViewInfo* row = card->ShownRows(p);
        for (TmzGridCardRowCellViewInfo* cell : {static_cast<TmzGridCardRowCellViewInfo*>(row->CaptionCell()),
                                                 static_cast<TmzGridCardRowCellViewInfo*>(row->ValueCell())}) {
          if (!cell->Visible()) continue;
          const TmzPaintParams& params = cell->Params();
          auto [it, added] = fontIndex.emplace(params.Font, int(Fonts.size()));
          if (added) Fonts.push_back(ToQFont(*params.Font));
          plain.Cells.push_back({ToQRect(cell->Bounds()), ToQRect(cell->TextAreaBounds()), ToQColor(params.Color),
                                 ToQColor(params.TextColor), it->second, QString::fromStdString(cell->Text())});
        }
      }
      Cards.push_back(std::move(plain));
    }
  }

  void Paint(QImage& AImage) const {
    QPainter painter(&AImage);
    painter.fillRect(AImage.rect(), Background);
    int font = -1;
    QColor pen;
    for (const QRect& r : Separators) painter.fillRect(r, Separator);
    for (const TPlainCard& card : Cards) {
      const QRect& b = card.Bounds;
      const int w = card.BorderWidth;
      painter.fillRect(QRect(b.left(), b.top(), b.width(), w), card.Border);
      painter.fillRect(QRect(b.left(), b.bottom() - w + 1, b.width(), w), card.Border);
      painter.fillRect(QRect(b.left(), b.top() + w, w, b.height() - 2 * w), card.Border);
      painter.fillRect(QRect(b.right() - w + 1, b.top() + w, w, b.height() - 2 * w), card.Border);
      for (const TPlainCell& cell : card.Cells) {
        painter.fillRect(cell.Bounds, cell.Color);
        // Font and pen only when they change, as a hand-written paint routine would.
        if (cell.Font != font) painter.setFont(Fonts[size_t(font = cell.Font)]);
        if (cell.TextColor != pen) painter.setPen(pen = cell.TextColor);
        painter.drawText(cell.TextArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, cell.Text);
      }
    }
  }

  static QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
};

void BM_BaselineCardsPaint(benchmark::State& AState) {
  TPersonsCards& cards = Cards(1000);
  cards.Frame();
  const TPlainFrame frame(cards);
  QImage image(Site.Width(), Site.Height(), QImage::Format_RGB32);
  for (auto _ : AState) {
    frame.Paint(image);
    benchmark::ClobberMemory();
  }
  AState.counters["Cards"] = double(frame.Cards.size());
  DumpImage(image, "baseline_cards");
}
BENCHMARK(BM_BaselineCardsPaint);

// --- Baseline: a QListView in IconMode -----------------------------------------------------------

class TPersonsModel : public QAbstractListModel {
public:
  int rowCount(const QModelIndex& AParent) const override { return AParent.isValid() ? 0 : Million; }

  QVariant data(const QModelIndex& AIndex, int ARole) const override {
    const int field = ARole - Qt::UserRole;
    if (!AIndex.isValid() || (ARole != Qt::DisplayRole && (field < 0 || field >= FieldCount))) return {};
    const TStoredPerson& p = Persons()[size_t(AIndex.row())];
    if (ARole == Qt::DisplayRole || field == fFullName)
      return QString::fromStdString(Details(AIndex.row()).FullName);
    switch (field) {
      case fFirstName:
        return QString::fromStdString(p.FirstName);
      case fLastName:
        return QString::fromStdString(p.LastName);
      case fNickName:
        return QString::fromStdString(Details(AIndex.row()).NickName);
      case fGender:
        return p.Gender ? QStringLiteral("True") : QStringLiteral("False");
      case fBirthDate:
        return QDate(1899, 12, 30).addDays(qint64(p.DateOfBirth)).toString(QStringLiteral("M/d/yyyy"));
      case fBirthCountry:
        return QString::number(p.Country);
      case fEmail:
        return QString::fromStdString(Details(AIndex.row()).Email);
      case fHomePhone:
        return QString::fromStdString(Details(AIndex.row()).HomePhone);
      case fAddress:
        return QString::fromStdString(Details(AIndex.row()).Address);
      default:
        return QString::fromStdString(Details(AIndex.row()).Biography);
    }
  }

private:
  // The delegate asks for one person's fields in turn: its details are made once.
  const TPersonDetails& Details(int ARow) const {
    if (ARow != FDetailsRow) {
      FDetails = std::make_unique<TPersonDetails>(Persons()[size_t(ARow)].View());
      FDetailsRow = ARow;
    }
    return *FDetails;
  }

  mutable int FDetailsRow = -1;
  mutable std::unique_ptr<TPersonDetails> FDetails;
};

// The card geometry and colours of our view, so the delegate paints the same card.
struct TCardLook {
  int Width = CardWidth, Height = 0, BorderWidth = 2, CaptionWidth = 0;
  std::vector<int> RowHeights;
  QColor Border, Content, Caption, CaptionRow, Text;
  QFont Font;
};

class TCardDelegate : public QStyledItemDelegate {
public:
  explicit TCardDelegate(const TCardLook& ALook) : FLook(ALook) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {FLook.Width, FLook.Height};
  }

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    const QRect card(AOption.rect.topLeft(), QSize(FLook.Width, FLook.Height));
    const int w = FLook.BorderWidth;
    APainter->fillRect(card, FLook.Border);
    APainter->setFont(FLook.Font);
    APainter->setPen(FLook.Text);
    const int left = card.left() + w, right = card.right() - w + 1;
    int top = card.top() + w;
    for (int f = 0; f < FieldCount; ++f) {
      const int height = FLook.RowHeights[size_t(f)];
      const QString value = AIndex.data(Qt::UserRole + f).toString();
      if (f == fFullName) {
        APainter->fillRect(QRect(left, top, right - left, height), FLook.CaptionRow);
        APainter->drawText(QRect(left + 2, top + 2, right - left - 4, height - 4), Qt::AlignLeft | Qt::AlignTop,
                           value);
      } else {
        const QRect caption(left, top, FLook.CaptionWidth, height),
            cell(caption.right() + 1, top, right - caption.right() - 1, height);
        APainter->fillRect(caption, FLook.Caption);
        APainter->fillRect(cell, FLook.Content);
        APainter->drawText(caption.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                           QString::fromLatin1(RowDefs()[f].Caption) + QLatin1Char(':'));
        APainter->drawText(cell.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, value);
      }
      top += height;
    }
  }

private:
  const TCardLook& FLook;
};

TCardLook LookOf(TPersonsCards& ACards) {
  TCardLook look;
  TmzGridCardsViewInfo& cards = ACards.Cards();
  TmzGridCardViewInfo* card = cards.Cards(0);
  look.Height = cards.StandardCardHeight();
  look.BorderWidth = ACards.View->OptionsView().CardBorderWidth();
  look.CaptionWidth = card->RowCaptionWidth();
  look.RowHeights = cards.RowHeights();
  look.Border = ToQColor(card->CardBorderColor());
  TmzGridCardRowViewInfo* title = card->Rows(fFullName);
  TmzGridCardRowViewInfo* data = card->Rows(fFirstName);
  look.CaptionRow = ToQColor(title->ValueCell()->Params().Color);
  look.Caption = ToQColor(data->CaptionCell()->Params().Color);
  look.Content = ToQColor(data->ValueCell()->Params().Color);
  look.Text = ToQColor(data->ValueCell()->Params().TextColor);
  look.Font = ToQFont(*data->ValueCell()->Params().Font);
  return look;
}

void BM_BaselineIconModeFrame1M(benchmark::State& AState) {
  TPersonsCards& cards = Cards(Million);
  cards.Frame();
  const TCardLook look = LookOf(cards);
  TPersonsModel model;
  TCardDelegate delegate(look);
  QListView view;
  view.setViewMode(QListView::IconMode);
  view.setFlow(QListView::TopToBottom);
  view.setWrapping(true);
  view.setMovement(QListView::Static);
  view.setResizeMode(QListView::Adjust);
  view.setUniformItemSizes(true);
  const int gap = TmzGridCardsViewInfo::Gap;
  view.setGridSize(QSize(look.Width + cards.View->OptionsView().SeparatorWidth() + 2 * gap, look.Height + gap));
  view.setItemDelegate(&delegate);
  view.setModel(&model);
  view.resize(Site.Width(), Site.Height());
  view.show();
  QApplication::processEvents();
  view.scrollTo(model.index(Million / 2), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  QImage image(Site.Width(), Site.Height(), QImage::Format_RGB32);
  for (auto _ : AState) {
    view.viewport()->render(&image);
    benchmark::ClobberMemory();
  }
  DumpImage(image, "baseline_iconmode");
}
BENCHMARK(BM_BaselineIconModeFrame1M);

// --- Scrolling and opening -----------------------------------------------------------------------

void BM_CardViewScrollStep1M(benchmark::State& AState) {
  TPersonsCards& cards = Cards(Million);
  cards.Frame();
  TmzGridCardViewController& controller = static_cast<TmzGridCardViewController&>(cards.View->Controller());
  const int top = controller.TopRecordIndex();
  bool forward = true;
  int position = 0;
  for (auto _ : AState) {
    controller.Scroll(sbHorizontal, forward ? scLineDown : scLineUp, position);
    cards.Paint();
    forward = !forward;
    benchmark::ClobberMemory();
  }
  if (!forward) controller.Scroll(sbHorizontal, scLineUp, position);
  if (controller.TopRecordIndex() != top) AState.SkipWithError("the steps did not return to the top record");
  // The paint must show the scrolled cards: the layout change recalculated the view info.
  controller.Scroll(sbHorizontal, scLineDown, position);
  if (cards.Cards().Cards(0)->Card()->Index() != controller.TopRecordIndex())
    AState.SkipWithError("the scroll did not lay the cards out again");
  controller.Scroll(sbHorizontal, scLineUp, position);
  CheckFilled(AState, cards);
}
BENCHMARK(BM_CardViewScrollStep1M);

// --- Focus moves, with and without a screen reader listening -------------------------------------

// One focus move to the next card (then back) and a paint; with AAccessible the platform behaves as
// if a reader listened (its events go to a counting sink), so the move also tells the reader.
void FocusMove(benchmark::State& AState, bool AAccessible) {
  TPersonsCards& cards = Cards(Million);
  cards.Frame();
  SetAccessibilityForcedForTesting(AAccessible);
  int events = 0;
  SetAccessibleEventSinkForTesting([&events](QAccessibleEvent*) { ++events; });
  TmzCustomGridTableController& controller = cards.View->Controller();
  TmzCustomGridRecord* first = cards.Cards().Cards(0)->Record();
  TmzCustomGridRecord* second = cards.Cards().Cards(1)->Record();
  bool forward = true;
  for (auto _ : AState) {
    controller.FocusRecord(forward ? second : first);
    cards.Paint();
    forward = !forward;
    benchmark::ClobberMemory();
  }
  // The reader hears of the moves once the view settles (when the site holds the keyboard focus).
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  while (std::chrono::steady_clock::now() < settled) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  AState.counters["ReaderEvents"] = events;
  SetAccessibleEventSinkForTesting(nullptr);
  SetAccessibilityForcedForTesting(false);
  if (controller.FocusedRecord() != first && controller.FocusedRecord() != second)
    AState.SkipWithError("the focus did not move between the first two cards");
}

void BM_CardViewFocusMove(benchmark::State& AState) { FocusMove(AState, false); }
BENCHMARK(BM_CardViewFocusMove);

void BM_CardViewFocusMoveAccessible(benchmark::State& AState) { FocusMove(AState, true); }
BENCHMARK(BM_CardViewFocusMoveAccessible);

std::size_t InUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void Open(benchmark::State& AState, int ACount) {
  TPersonsCards& cards = Cards(ACount);
  TmzGridCardView* view = cards.View;
  cards.Level->SetGridView(nullptr);
  std::size_t allocated = 0;
  long long added = 0;
  bool first = true;
  for (auto _ : AState) {
    const std::size_t before = InUseBytes();
    GAllocatedBytes = 0;
    GCounting = first;
    cards.Level->SetGridView(view);
    view->DataChanged();
    cards.Frame();
    GCounting = false;
    if (first) {
      allocated = GAllocatedBytes;
      added = static_cast<long long>(InUseBytes()) - static_cast<long long>(before);
      first = false;
    }
    AState.PauseTiming();
    cards.Level->SetGridView(nullptr);
    AState.ResumeTiming();
  }
  cards.Level->SetGridView(view);
  cards.View->Controller().SetTopRecordIndex(ACount / 2);
  cards.Frame();
  AState.counters["BytesAllocated"] = double(allocated);
  AState.counters["BytesAdded"] = double(added);
  CheckFilled(AState, cards);
}

void BM_CardViewOpen1M(benchmark::State& AState) { Open(AState, Million); }
BENCHMARK(BM_CardViewOpen1M);

void BM_CardViewOpen1K(benchmark::State& AState) { Open(AState, 1000); }
BENCHMARK(BM_CardViewOpen1K);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] {
    GMillion.reset();
    GThousand.reset();
  });
}
