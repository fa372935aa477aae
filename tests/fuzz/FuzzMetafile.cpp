// The libFuzzer entry of the diagram window's metafile reader. It needs Qt
// Gui and the metafile player, so it is a program of its own beside the core
// readers' ones: the reader's file is compiled into it with the sanitizers.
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
  QString error;
  (void)velmoran::RenderWindowsMetafile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                        &error);
  return 0;
}
