#include "ui/shell/VelmoranForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/MenuRules.h"
#include "core/shell/MenuTable.h"
#include "core/shell/Startup.h"
#include "core/shell/WindowKind.h"
#include "platform/ProgramRunner.h"
#include "platform/QtText.h"
#include "ui/shell/AboutBox.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/Compiling.h"
#include "ui/shell/Services.h"

namespace velmoran {

TVELMORANFORM::TVELMORANFORM(AppState& state, UiServices& services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(services) {
  setObjectName(QStringLiteral("VELMORANFORM"));
  state_.recentListOn = true;
  if (!LoadDefaults()) return;
  state_.DisposedNames.clear();

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TVELMORANFORM::OnSubWindowActivated);

  BuildMenus();
  if (state_.FormDeckOnly) {
    setWindowTitle(QStringLiteral("PANORA"));
    ApplyFormDeckOnlyMenus();
  } else {
    setWindowTitle(QStringLiteral("VELMORAN"));
  }
  ConnectCommands();

  LoadRecentList();

  state_.FindMode = false;
  state_.ReplaceMode = false;
  state_.PlotDataFile.clear();
  UpdateMenu();
  state_.InputDeckName.clear();

  SetWorkingDirectory(state_.ProgramDir);
  state_.IndexFileName = FindIndexFile(state_.ProgramDir);
  state_.IndexFilePresent = !state_.IndexFileName.empty();

  aboutBox_ = new TAboutBox(state_.FormDeckOnly, this);
  compiling_ = new TCompiling(this);
  runner_ = new ProgramRunner(this);
  connect(runner_, &ProgramRunner::RunningChanged, this, [this](bool running) {
    if (QAction* stop = Action(QStringLiteral("Stop1"))) stop->setEnabled(running);
  });
  ready_ = true;
}

TVELMORANFORM::~TVELMORANFORM() {
  state_.ClosingDown = true;
  // The children go after this body has run; their last signals must not
  // reach a half-destroyed window.
  if (mdi_) disconnect(mdi_, nullptr, this, nullptr);
  if (ready_) SaveRecentList();
}

bool TVELMORANFORM::LoadDefaults() {
  DefaultsRead read = ReadDefaultsFile(state_.ProgramDir);
  if (!read.settings) {
    ShowNotice(services_, read.notice.value_or(MissingDefaultsNotice(state_.ProgramDir)));
    return false;
  }
  state_.settings = std::move(*read.settings);
  return true;
}

void TVELMORANFORM::LoadRecentList() {
  if (const auto path = FindFileAnyCase(state_.ProgramDir, kRecentFileName)) {
    state_.recentFiles.Load(*path);
    FixFileNameList();
  }
}

void TVELMORANFORM::SaveRecentList() {
  if (!state_.recentListOn) return;
  SetWorkingDirectory(state_.ProgramDir);
  const std::string path =
      FindFileAnyCase(state_.ProgramDir, kRecentFileName).value_or(JoinPath(state_.ProgramDir, kRecentFileName));
  // A list that cannot be written is not worth a message at exit; the
  // previous list stays intact.
  (void)SaveFileAtomically(path, state_.recentFiles.Serialize());
}

QAction* TVELMORANFORM::Action(const QString& name) const { return actions_.value(name, nullptr); }

QMenu* TVELMORANFORM::Menu(const QString& name) const { return menus_.value(name, nullptr); }

QList<TChildForm*> TVELMORANFORM::Children() const {
  QList<TChildForm*> children;
  if (!mdi_) return children;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    auto* child = qobject_cast<TChildForm*>(w);
    if (child && !child->IsClosing()) children << child;
  }
  return children;
}

QList<TChildForm*> TVELMORANFORM::ChildrenOfKind(int kind) const {
  QList<TChildForm*> children;
  for (TChildForm* child : Children())
    if (child->Tag() == kind) children << child;
  return children;
}

void TVELMORANFORM::ChildClosed(TChildForm* child) {
  // The closed window stays in the MDI area until it is deleted; Children()
  // already leaves it out, so the menus see the windows that remain.
  if (activeChild_ == child) {
    activeChild_ = nullptr;
    const QList<TChildForm*> rest = Children();
    if (!rest.isEmpty()) activeChild_ = rest.back();
  }
  UpdateMenu();
}

TChildForm* TVELMORANFORM::ActiveChild() const {
  if (activeChild_ && Children().contains(activeChild_.data())) return activeChild_.data();
  return nullptr;
}

void TVELMORANFORM::AddChild(TChildForm* child) {
  mdi_->addSubWindow(child);
  child->show();
  mdi_->setActiveSubWindow(child);
  activeChild_ = child;
  if (child->widget()) child->widget()->setFocus();
  UpdateMenu();
}

void TVELMORANFORM::OnSubWindowActivated(QMdiSubWindow* window) {
  // A null window only means the program lost the focus; the last active
  // child stays the active one.
  if (auto* child = qobject_cast<TChildForm*>(window)) activeChild_ = child;
  UpdateMenu();
}

void TVELMORANFORM::UpdateMenu() {
  MenuContext context;
  if (TChildForm* child = ActiveChild()) {
    context.hasActiveChild = true;
    context.kind = child->Tag();
    context.extension = ExtensionOf(FromQ(child->FileName()));
    context.editorExists = child->HasEditor();
  }
  for (const auto& [name, enabled] : MenuEnabling(context)) {
    if (QAction* action = Action(ToQ(name))) action->setEnabled(enabled);
  }
}

void TVELMORANFORM::ConnectCommand(const QString& name, std::function<void()> handler) {
  QAction* action = Action(name);
  if (!action) return;
  connect(action, &QAction::triggered, this, [this, action, handler = std::move(handler)] {
    for (QObject* w : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(w); menu && !menu->menuAction()->isEnabled()) return;
    }
    handler();
  });
}

void TVELMORANFORM::ConnectCommands() {
  ConnectCommand(QStringLiteral("New1"), [this] { New1Click(); });
  ConnectCommand(QStringLiteral("Open1"), [this] { Open1Click(); });
  ConnectCommand(QStringLiteral("Save1"), [this] { Save1Click(); });
  ConnectCommand(QStringLiteral("Saveas1"), [this] { Saveas1Click(); });
  ConnectCommand(QStringLiteral("Undo1"), [this] { Undo1Click(); });
  ConnectCommand(QStringLiteral("Cut1"), [this] { Cut1Click(); });
  ConnectCommand(QStringLiteral("Copy1"), [this] { Copy1Click(); });
  ConnectCommand(QStringLiteral("Paste1"), [this] { Paste1Click(); });
  ConnectCommand(QStringLiteral("Find1"), [this] { Find1Click(); });
  ConnectCommand(QStringLiteral("Replace1"), [this] { Replace1Click(); });
  ConnectCommand(QStringLiteral("SearchAgain1"), [this] { SearchAgain1Click(); });
  ConnectCommand(QStringLiteral("Calculate1"), [this] { Calculate1Click(); });
  ConnectCommand(QStringLiteral("Stop1"), [this] { Stop1Click(); });
  ConnectCommand(QStringLiteral("CompileModule1"), [this] { CompileModule1Click(); });
  ConnectCommand(QStringLiteral("RebuildSOLVIK1"), [this] { RebuildSOLVIK1Click(); });
  ConnectCommand(QStringLiteral("ExecuteCommand1"), [this] { ExecuteCommand1Click(); });
  ConnectCommand(QStringLiteral("UserCommand1"), [this] { ExecuteCommand1Click(); });
  ConnectCommand(QStringLiteral("KAPRIN1"), [this] { KAPRIN1Click(); });
  ConnectCommand(QStringLiteral("LOMBEX"), [this] { LOMBEX1Click(); });
  ConnectCommand(QStringLiteral("VARNOSTE1"), [this] { VARNOSTE1Click(); });
  ConnectCommand(QStringLiteral("QUIL1"), [this] { QUIL1Click(); });
  ConnectCommand(QStringLiteral("DEBUG1"), [this] { DEBUG1Click(); });
  if (QMenu* utilities = Menu(QStringLiteral("Utilities1")))
    connect(utilities, &QMenu::aboutToShow, this, &TVELMORANFORM::Utilities1Click);
  ConnectCommand(QStringLiteral("EditPANORAfile1"), [this] { EditPANORAfile1Click(); });
  ConnectCommand(QStringLiteral("SIUnits"), [this] { SIUnitsClick(); });
  ConnectCommand(QStringLiteral("EngUnits"), [this] { EngUnitsClick(); });
  ConnectCommand(QStringLiteral("Input1"), [this] { Input1Click(); });
  ConnectCommand(QStringLiteral("Listing1"), [this] { Listing1Click(); });
  ConnectCommand(QStringLiteral("Table1"), [this] { Table1Click(); });
  ConnectCommand(QStringLiteral("Diagram1"), [this] { Diagram1Click(); });
  ConnectCommand(QStringLiteral("Exit1"), [this] { Exit1Click(); });
  ConnectCommand(QStringLiteral("AboutVELMORAN1"), [this] { AboutVELMORAN1Click(); });
  ConnectCommand(QStringLiteral("AboutPANORA1"), [this] { AboutVELMORAN1Click(); });
  ConnectCommand(QStringLiteral("SOLVIKIndex1"), [this] { SOLVIKIndex1Click(); });
  ConnectCommand(QStringLiteral("SOLVIKIndex2"), [this] { SOLVIKIndex2Click(); });
  ConnectCommand(QStringLiteral("SOLVIKErrorMessges1"), [this] { SOLVIKErrorMessges1Click(); });
  ConnectCommand(QStringLiteral("Website"), [this] { WebSiteClick(); });
  ConnectCommand(QStringLiteral("Tile1"), [this] { Tile1Click(); });
  ConnectCommand(QStringLiteral("Cascade1"), [this] { Cascade1Click(); });
  if (QMenu* panora = Menu(QStringLiteral("PANORA1")))
    connect(panora, &QMenu::aboutToShow, this, &TVELMORANFORM::PANORA1Click);
  if (QMenu* windows = Menu(QStringLiteral("Windows1")))
    connect(windows, &QMenu::aboutToShow, this, &TVELMORANFORM::FillWindowList);
}

void TVELMORANFORM::FixFileNameList() {
  QMenu* file = Menu(QStringLiteral("File1"));
  const int base = FixedFileItemCount(state_.FormDeckOnly);
  QList<QAction*> items = file->actions();
  while (items.size() > base + 1) {
    QAction* last = items.takeLast();
    file->removeAction(last);
    last->deleteLater();
  }
  if (items.size() == base) file->addSeparator()->setObjectName(QStringLiteral("RecentSeparator"));
  for (const RecentMenuEntry& entry : state_.recentFiles.MenuEntries()) {
    QString caption = ToQ(entry.caption);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = file->addAction(caption);
    item->setObjectName(QStringLiteral("RecentFile%1").arg(entry.tag));
    item->setData(entry.tag);
    connect(item, &QAction::triggered, this, [this, item] { OpenFileItem(item); });
  }
}

void TVELMORANFORM::OpenFileItem(QAction* item) {
  const auto name = state_.recentFiles.At(item->data().toInt());
  if (!name) return;
  state_.CurrentFile = *name;
  if (FileFound(*name)) {
    const std::string folder = DirectoryOf(*name);
    if (!folder.empty()) SetWorkingDirectory(folder);
    ReadaFile(ToQ(*name), false);
    UpdateMenu();
  } else {
    ShowNotice(services_, *name + " no longer exists", kNoticeWarningOkCancel, true);
    state_.recentFiles.RemoveAt(item->data().toInt());
    FixFileNameList();
  }
}

void TVELMORANFORM::PANORA1Click() {
  if (!state_.FormDeckOnly) Action(QStringLiteral("CreateDistributable1"))->setEnabled(true);
  bool formWithTab = false;
  for (TChildForm* child : Children()) {
    if ((child->Tag() == kFormWindow || child->Tag() == kFormSourceWindow) && child->HasSelectedTab())
      formWithTab = true;
  }
  for (const char* name :
       {"Background1", "ValueInput", "DropdownInput1", "Assign1", "Group1", "SimpleText1", "AddFigure1"}) {
    QAction* action = Action(QLatin1String(name));
    action->setEnabled(formWithTab);
    action->setVisible(false);
  }
}

void TVELMORANFORM::FillWindowList() {
  QMenu* windows = Menu(QStringLiteral("Windows1"));
  for (QAction* item : windowListItems_) {
    windows->removeAction(item);
    item->deleteLater();
  }
  windowListItems_.clear();
  const QList<TChildForm*> children = Children();
  if (children.isEmpty()) return;
  windowListItems_ << windows->addSeparator();
  int number = 1;
  for (TChildForm* child : children) {
    QString caption = child->Caption();
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = windows->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
    item->setCheckable(true);
    item->setChecked(child == mdi_->activeSubWindow());
    connect(item, &QAction::triggered, this, [this, child = QPointer<TChildForm>(child)] {
      if (child) mdi_->setActiveSubWindow(child);
    });
    windowListItems_ << item;
  }
}

void TVELMORANFORM::AboutVELMORAN1Click() { services_.RunModal(*aboutBox_); }

void TVELMORANFORM::Exit1Click() {
  state_.ClosingDown = true;
  close();
}

void TVELMORANFORM::Tile1Click() { mdi_->tileSubWindows(); }

void TVELMORANFORM::Cascade1Click() { mdi_->cascadeSubWindows(); }

void TVELMORANFORM::closeEvent(QCloseEvent* event) {
  mdi_->closeAllSubWindows();
  if (!mdi_->subWindowList().isEmpty()) {
    state_.ClosingDown = false;  // a window refused; the program goes on
    event->ignore();
    return;
  }
  state_.ClosingDown = true;
  event->accept();
}

}  // namespace velmoran
