#pragma once

#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/formdeck/FormLayout.h"
#include "core/formdeck/FormModel.h"
#include "core/shell/DefaultsFile.h"

class QAbstractButton;

namespace velmoran {

class TAppButton;
class TDescriptor;
class TFileInput;
class TInput;
class TOpenFile;
class Tmygroupbox;
class TmyImage;
class UiServices;

// The form face of a form-deck window: the controls built from a form model,
// placed by the form layout. The controls keep the model's values up to date.
class TFormView : public QScrollArea {
  Q_OBJECT

 public:
  TFormView(UiServices& services, const Settings& settings, QWidget* parent);

  // Builds the controls of a form (the model stays the caller's). A long form
  // reports the deck line it has come to now and then.
  void Build(FormDeck& deck, bool secondaryUnits, const std::function<void(int line)>& progress = {});
  // Destroys every control.
  void DisposeContent();
  bool IsBuilt() const { return deck_ != nullptr; }

  // The numeric check of the focused input; false after its message.
  bool CheckActiveInput();
  // Checks the file inputs before a run; false when the run must not start.
  bool CheckAssigns();
  // Anything changed through the form since the last ClearModify.
  bool Changed() const;
  void ClearModify();
  // Shows every numeric value in the other unit system.
  void ConvertUnits(bool toSecondary);
  // The help number of the focused input, 0 when it has none.
  int FocusedHelpNumber() const;
  // The first and last control that can take the focus.
  QWidget* FirstControl();
  QWidget* LastControl();
  // Whether an item's controls exist yet: a long form makes them as they
  // come into view.
  bool IsRealized(int item) const;

  const FormLayout& Layout() const { return layout_; }
  int ErrorCode() const { return errorCode_; }
  void ClearErrorCode() { errorCode_ = 0; }

 Q_SIGNALS:
  void ShowLine(int item);
  void HelpRequested(int helpNumber);
  void LinkRequested(int kind, const QString& target);
  // Something the form would write changed: a value typed, a choice made.
  void FormChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct ItemWidgets {
    TDescriptor* description = nullptr;
    QWidget* control = nullptr;  // input, drop-down, file field, picture or box
    TDescriptor* unit = nullptr;
    TAppButton* button = nullptr;
    std::vector<QAbstractButton*> choices;
    bool realized = false;  // made (it may still have no control: a linked list)
  };

  // A control that takes the focus: an item's input (choice -1) or one of
  // its check boxes or radio buttons.
  struct FocusEntry {
    int item = 0;
    int choice = -1;
  };

  void BuildItem(int index);
  void Realize(int index);
  void RealizeVisible();
  void IndexBands();
  void ShowItem(int index);
  void ApplyItemGeometry(int index);
  QWidget* ParentFor(int index) const;
  void ApplyGeometry();
  void ResizeCanvas();
  void ApplyBoxChanges(const std::vector<BoxChange>& changes);
  void StyleText(QWidget* widget, const TextLevel& level) const;
  bool CheckInput(TInput* input);
  void OnFocusLeft(TInput* input);
  void OnCheckBox(int item, int choice, bool checked);
  void OnRadioButton(int item, int choice);
  void OnOpenFile(TOpenFile* field);
  void MoveFocus(bool forward, int steps);
  bool TakesFocus(const FocusEntry& entry) const;
  int ChoiceCount(int item) const;
  std::optional<FocusEntry> Neighbour(FocusEntry from, bool forward) const;
  std::optional<FocusEntry> Focusable(std::optional<FocusEntry> from, bool forward) const;
  std::optional<FocusEntry> EntryOf(QWidget* widget) const;
  QWidget* WidgetOf(const FocusEntry& entry);

  UiServices& services_;
  const Settings& settings_;
  FormDeck* deck_ = nullptr;
  FormLayout layout_;
  bool secondary_ = false;
  QWidget* canvas_ = nullptr;
  std::vector<ItemWidgets> widgets_;
  bool lazy_ = false;  // controls are made as they come into view
  // The items reaching into each band of the form's height, to find what
  // comes into view without looking at every item.
  std::vector<std::vector<int>> bands_;
  bool changedThroughForm_ = false;
  bool checking_ = false;
  int errorCode_ = 0;
};

}  // namespace velmoran
