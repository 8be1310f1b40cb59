#pragma once
// TDataSource connects a dataset to the controls that show it; each control talks to it through a
// TDataLink. The dataset's events reach every link of every data source (the last attached link
// first); a link sees its own window of BufferCount records around the cursor and turns the raw
// events into the virtual callbacks below (active changed, dataset changed, scrolled by a
// distance, editing changed, record changed, layout changed, update data, focus control).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/db/DBTypes.h"

class TDataSet;
class TDataLink;
class TField;

class TDataSource : public TComponent {
public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  // The dataset shown (not owned; cleared when it is freed).
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* AValue);
  // A disabled source shows its links an inactive dataset.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  // Whether Edit may put the dataset into edit state (default true).
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool AValue) { FAutoEdit = AValue; }
  // The dataset's state as the links see it (dsInactive without an active dataset or when disabled).
  TDataSetState State() const { return FState; }
  // Puts a browsing dataset into edit state when AutoEdit is on.
  void Edit();

  TNotifyEvent OnStateChange;
  TNotifyEvent OnDataChange;

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  friend class TDataSet;
  friend class TDataLink;

  void DataEvent(TDataEvent AEvent, std::intptr_t AInfo);
  void NotifyDataLinks(TDataEvent AEvent, std::intptr_t AInfo);
  void UpdateState();
  void AddDataLink(TDataLink* ALink);
  void RemoveDataLink(TDataLink* ALink);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};

class TDataLink : public TPersistent {
public:
  TDataLink();
  ~TDataLink() override;

  // The data source (not owned); the link detaches itself when either goes away.
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* AValue);
  TDataSet* DataSet() const;
  // The data source has an active dataset and is enabled.
  bool Active() const { return FActive; }
  // The dataset is in edit or insert state (as last reported to this link).
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  // A link of a visual control (a grid's) answers true.
  virtual bool VisualControl() const { return false; }

  // The window of records the link sees: BufferCount records, the current one at ActiveRecord.
  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int AValue);
  int ActiveRecord() const;
  // Records in the window (fewer than BufferCount near the end).
  int RecordCount() const;

  // Puts the dataset into edit state through the data source; answers whether it is editing.
  bool Edit();
  // Lets the control push its pending value into the record (UpdateData).
  void UpdateRecord();

  // The raw event; the base turns it into the callbacks below. Overrides call the base.
  virtual void DataEvent(TDataEvent AEvent, std::intptr_t AInfo);

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  // The window moved by ADistance records (with BufferCount 1: the cursor moved by that much).
  virtual void DataSetScrolled(int ADistance) {
    (void)ADistance;
    DataSetChanged();
  }
  virtual void EditingChanged() {}
  // Setting AField to null consumes the request.
  virtual void FocusControl(TField*& AField) { (void)AField; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* AField) { (void)AField; }
  virtual void UpdateData() {}

private:
  friend class TDataSource;

  void UpdateState();
  void SetActive(bool AValue);
  void SetEditing(bool AValue);
  // Slides the window so that it holds the cursor; returns how far its first record moved.
  int UpdateWindow();

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  int FBufferCount = 1;
  int FFirstRecord = 0;  // cursor position of the window's first record
};
