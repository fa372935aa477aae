/*
 * WindowRegistry keeps track of the MDI area's document windows. New windows are made through a
 * maker registered for each kind. Add connects each window's signals to the registry before
 * showing and activating it. The lists are read from the area in creation order with closing
 * windows left out, so All, OfKind and Active agree as soon as a window starts closing. active_
 * follows the area's activation signal and moves to the newest remaining window when the active
 * one closes; WindowsChanged fires on every add, activation and close.
 */
#include "ui/shell/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

namespace velmoran {

WindowRegistry::WindowRegistry(QMdiArea& area, QObject* parent) : QObject(parent), area_(area) {
  connect(&area_, &QMdiArea::subWindowActivated, this, &WindowRegistry::OnSubWindowActivated);
}

void WindowRegistry::SetMaker(WindowKind kind, Maker make) { makers_.insert(kind, std::move(make)); }

TChildForm* WindowRegistry::Create(WindowKind kind, const QString& fileName) {
  const auto maker = makers_.constFind(kind);
  if (maker == makers_.cend()) return nullptr;
  TChildForm* window = (*maker)(fileName);
  // A maker may already have added its own window; this check stops that window being added and
  // connected twice.
  if (window && !All().contains(window)) Add(window);
  return window;
}

void WindowRegistry::Add(TChildForm* child) {
  // The child is captured so OnClosed knows which window closed.
  connect(child, &TChildForm::Closed, this, [this, child] { OnClosed(child); });
  connect(child, &TChildForm::CommandsChanged, this, &WindowRegistry::WindowsChanged);
  if (auto* aware = CapabilityOf<SettingsAwareWindow>(child)) {
    // Units are passed on before the other settings; then both the frame and its inner widget
    // repaint.
    connect(this, &WindowRegistry::SettingsChanged, child, [child, aware](int previousUnits) {
      aware->UnitsChanged(previousUnits);
      aware->SettingsChanged();
      child->update();
      if (child->widget()) child->widget()->update();
    });
  }
  area_.addSubWindow(child);
  child->show();
  area_.setActiveSubWindow(child);
  // Set here as well as by the activation signal, so Active is right immediately after Add.
  active_ = child;
  // Keyboard focus goes to the content widget rather than the frame.
  if (child->widget()) child->widget()->setFocus();
  Q_EMIT WindowsChanged();
}

QList<TChildForm*> WindowRegistry::All() const {
  QList<TChildForm*> children;
  for (QMdiSubWindow* w : area_.subWindowList(QMdiArea::CreationOrder)) {
    auto* child = qobject_cast<TChildForm*>(w);
    // Sub-windows that are not TChildForm are skipped by the cast.
    if (child && !child->IsClosing()) children << child;
  }
  return children;
}

QList<TChildForm*> WindowRegistry::OfKind(WindowKind kind) const {
  QList<TChildForm*> children;
  for (TChildForm* child : All())
    if (child->Tag() == kind) children << child;
  return children;
}

TChildForm* WindowRegistry::Active() const {
  // The guarded pointer is null once the window is deleted, and the check against All rejects a
  // window that is closing.
  if (active_ && All().contains(active_.data())) return active_.data();
  return nullptr;
}

void WindowRegistry::Remember(WindowKind kind, TChildForm* window) { remembered_.insert(kind, window); }

TChildForm* WindowRegistry::Remembered(WindowKind kind) const {
  TChildForm* window = remembered_.value(kind).data();
  return window && !window->IsClosing() ? window : nullptr;
}

void WindowRegistry::Activate(TChildForm* window) {
  if (window) area_.setActiveSubWindow(window);
}

bool WindowRegistry::ActivateKind(WindowKind kind) {
  const QList<TChildForm*> windows = OfKind(kind);
  if (windows.isEmpty()) return false;
  Activate(windows.front());
  return true;
}

QStringList WindowRegistry::Dispose(WindowKind kind) {
  QStringList captions;
  for (TChildForm* child : OfKind(kind)) {
    // Each caption is read before that window is disposed.
    captions << child->Caption();
    child->Dispose();
  }
  return captions;
}

void WindowRegistry::AnnounceSettingsChanged(int previousUnits) { Q_EMIT SettingsChanged(previousUnits); }

void WindowRegistry::OnSubWindowActivated(QMdiSubWindow* window) {
  // A null window only means the program lost the focus; the last active
  // child stays the active one.
  if (auto* child = qobject_cast<TChildForm*>(window)) active_ = child;
  Q_EMIT WindowsChanged();
}

void WindowRegistry::OnClosed(TChildForm* child) {
  // The closed window stays in the MDI area until it is deleted; All()
  // already leaves it out, so the menus see the windows that remain.
  if (active_ == child) {
    active_ = nullptr;
    const QList<TChildForm*> rest = All();
    // The newest remaining window becomes active: with A, B and C open and B active, closing B
    // makes C active; closing the last window leaves none.
    if (!rest.isEmpty()) active_ = rest.back();
  }
  Q_EMIT WindowsChanged();
}

}  // namespace velmoran
