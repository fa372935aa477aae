// The libFuzzer entry of the diagram window's metafile readers, Windows and
// enhanced. They need Qt Gui and the metafile libraries, so it is a program of
// its own beside the core readers' ones: the readers' files are compiled into
// it with the sanitizers.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "ui/diagram/DiagramPicture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text in a metafile is drawn with Qt's fonts, which need an application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Each player refuses the other's files at once, so one input reaches both.
  QString error;
  (void)velmoran::RenderWindowsMetafile(bytes, &error);
  (void)velmoran::RenderEnhancedMetafile(bytes, &error);
  return 0;
}
