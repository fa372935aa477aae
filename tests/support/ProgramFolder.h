/*
 * Gives ui tests a temporary program folder. It is deleted together with its QTemporaryDir, and by
 * default it starts with a defaults file written by the program's own writer, so tests read
 * settings exactly as the program would.
 */
#pragma once

// A throw-away program folder for ui tests: settings files written by the
// program's own writers.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"
#include "platform/QtText.h"

namespace velmoran::testing {

class ProgramFolder {
 public:
  // Passing false leaves the folder without a defaults file, for tests of startup when that file
  // is absent.
  explicit ProgramFolder(bool writeDefaults = true) {
    if (writeDefaults) WriteDefaults(DefaultSettings(Path()));
  }
  std::string Path() const { return FromQ(dir_.path()); }
  QString QPath() const { return dir_.path(); }
  QString File(const QString& name) const { return dir_.filePath(name); }

  void WriteDefaults(const Settings& settings) const {
    WriteDefaultsFile(JoinPath(Path(), kDefaultsFileName), settings);
  }
  void WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile f(File(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  QByteArray ReadBytes(const QString& name) const {
    QFile f(File(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace velmoran::testing
