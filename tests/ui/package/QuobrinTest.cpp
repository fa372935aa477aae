// The Quobrin library as an outside program uses it: loaded by name from the
// program folder at run time, its one routine looked up and called.
#include <QLibrary>
#include <QProcess>
#include <QtTest>
#include <array>
#include <cstdint>
#include <cstring>

#include "../../../src/calclib/Quobrin.h"

class QuobrinTest : public QObject {
  Q_OBJECT

 private:
  // Set by initTestCase from the library's exported QUOBRIN symbol; every later test calls through
  // it, so they depend on that slot running first.
  QuobrinFunction routine_ = nullptr;
  QLibrary library_;

 private slots:
  void initTestCase() {
    // QLibrary adds the platform's library suffix to this base name.
    library_.setFileName(QStringLiteral(VELMORAN_PROGRAM_DIR "/quobrin"));
    QVERIFY2(library_.load(), qPrintable(library_.errorString()));
    // resolve returns null when the name is not exported; the QVERIFY below stops the run before
    // any test calls through a null pointer.
    routine_ = reinterpret_cast<QuobrinFunction>(library_.resolve("QUOBRIN"));
    QVERIFY(routine_);
  }

  void writesMessageBlanksAndSum() {
    std::array<char, 100> text;
    text.fill('#');
    std::array<double, 2> inputs{0.1, 0.2};
    std::array<double, 2> outputs{-1, 42};
    // All eight control words are zero, so element 7 lets the routine run.
    std::array<std::int32_t, 8> control{};
    // A short declared length changes nothing: 80 characters are written.
    routine_(text.data(), 10, nullptr, inputs.data(), outputs.data(), nullptr, nullptr, nullptr, control.data(),
             nullptr);
    // Only the first 80 characters are compared; the character just past them is checked
    // separately.
    const QByteArray written(text.data(), 80);
    QCOMPARE(written, QByteArray("It works Brul! Yippee, skippee") + QByteArray(50, ' '));
    QCOMPARE(text[80], '#');          // no terminating zero past the buffer
    QCOMPARE(outputs[0], 0.1 + 0.2);  // in double precision, not rounded to single
    // The single-precision sum differs from the double one, so this shows the addition is not done
    // in float.
    QVERIFY(outputs[0] != static_cast<double>(0.1f + 0.2f));
    // Only the first output is written; the second keeps its 42.
    QCOMPARE(outputs[1], 42.0);
  }

  void controlMinusOneLeavesEverythingUntouched() {
    std::array<char, 80> text;
    text.fill('#');
    std::array<double, 2> inputs{1, 2};
    std::array<double, 1> outputs{-7};
    std::array<std::int32_t, 7> control{-1, -1, -1, -1, -1, -1, -1};
    control[6] = -1;
    routine_(text.data(), 80, nullptr, inputs.data(), outputs.data(), nullptr, nullptr, nullptr, control.data(),
             nullptr);
    QCOMPARE(QByteArray(text.data(), 80), QByteArray(80, '#'));
    QCOMPARE(outputs[0], -7.0);
    // Only element 7 counts.
    control = {0, 0, 0, 0, 0, 0, -1};
    routine_(text.data(), 80, nullptr, inputs.data(), outputs.data(), nullptr, nullptr, nullptr, control.data(),
             nullptr);
    QCOMPARE(outputs[0], -7.0);
    control = {-1, -1, -1, -1, -1, -1, 0};
    routine_(text.data(), 80, nullptr, inputs.data(), outputs.data(), nullptr, nullptr, nullptr, control.data(),
             nullptr);
    // With element 7 at 0, the routine runs although the others are -1: 1 + 2 gives 3.
    QCOMPARE(outputs[0], 3.0);
  }

  void exportsOnlyTheRoutine() {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library_.fileName()});
    // Skipped rather than failed where nm cannot run.
    if (!nm.waitForFinished() || nm.exitCode() != 0) QSKIP("nm is not available");
    QStringList exported;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
      const QList<QByteArray> parts = line.simplified().split(' ');
      // nm prints "address type name"; lines of three fields are kept, and absolute symbols of
      // type A are left out.
      if (parts.size() == 3 && parts[1] != "A") exported << QString::fromLatin1(parts[2]);
    }
    QCOMPARE(exported, QStringList{QStringLiteral("QUOBRIN")});
  }
};

QTEST_GUILESS_MAIN(QuobrinTest)
#include "QuobrinTest.moc"
