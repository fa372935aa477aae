#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/shell/WindowKind.h"

class QMdiArea;
class QMdiSubWindow;

namespace velmoran {

class TChildForm;

// The document windows of the MDI area: creating them by kind, finding,
// activating and closing them. Windows are held by guarded pointers only; a
// window that closes is forgotten at once.
class WindowRegistry : public QObject {
  Q_OBJECT

 public:
  explicit WindowRegistry(QMdiArea& area, QObject* parent = nullptr);

  QMdiArea& Area() const { return area_; }

  // How a kind's window is made for a file: an area registers a maker for the
  // kinds it owns. The maker returns nullptr (after its own notice) when the
  // file cannot be shown.
  using Maker = std::function<TChildForm*(const QString& fileName)>;
  void SetMaker(WindowKind kind, Maker make);
  bool HasMaker(WindowKind kind) const { return makers_.contains(kind); }
  // Makes, adds and activates a window of a kind; nullptr without a maker or
  // when the maker failed.
  TChildForm* Create(WindowKind kind, const QString& fileName);

  // Adds a window to the MDI area, shows and activates it.
  void Add(TChildForm* child);

  // The open windows in creation order (closing ones left out), those of a
  // kind, and the active one.
  QList<TChildForm*> All() const;
  QList<TChildForm*> OfKind(WindowKind kind) const;
  TChildForm* Active() const;

  // "The" window of a kind where the program keeps one (the table, the
  // diagram, the form deck): remembered when made, nullptr once closed.
  void Remember(WindowKind kind, TChildForm* window);
  TChildForm* Remembered(WindowKind kind) const;

  // Activates a window; the first window of a kind (false when there is none).
  void Activate(TChildForm* window);
  bool ActivateKind(WindowKind kind);

  // Closes every window of a kind without asking; returns their captions.
  QStringList Dispose(WindowKind kind);

  // Tells every window that the settings changed (units, font, colours):
  // each one that takes settings over does so and repaints.
  void AnnounceSettingsChanged(int previousUnits);

 Q_SIGNALS:
  // The active window changed, or a window closed or was added.
  void WindowsChanged();
  // The program's settings changed; windows added here listen to it.
  void SettingsChanged(int previousUnits);

 private:
  void OnSubWindowActivated(QMdiSubWindow* window);
  void OnClosed(TChildForm* child);

  QMdiArea& area_;
  QHash<int, Maker> makers_;
  QHash<int, QPointer<TChildForm>> remembered_;
  QPointer<TChildForm> active_;
};

}  // namespace velmoran
