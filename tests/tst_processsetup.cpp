// What the program sets before it starts the web engine: its font
// configuration, software rendering without a GPU, a quiet engine log.
#include "core/TestSupport.h"
#include "platform/ProcessSetup.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {
// Sets or clears an environment variable for one test case and puts it back.
class EnvironmentValue
{
public:
    // The initialisers save the old state before the body changes the variable. The name is kept
    // as a pointer, so it has to outlive the object, as a string literal does.
    EnvironmentValue(const char *name, const QByteArray &value, bool set) : m_name(name), m_old(qgetenv(name)),
                                                                          m_wasSet(qEnvironmentVariableIsSet(name))
    {
        // With `set` false the variable is removed and `value` ignored; unset and set to nothing
        // are different states.
        set ? qputenv(name, value) : qunsetenv(name);
    }
    // Running in the destructor restores the variable even when a failed check returns early from
    // the test.
    ~EnvironmentValue() { m_wasSet ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char *m_name;
    QByteArray m_old;
    // Needed because qgetenv gives an empty array both for an unset variable and for an empty one.
    bool m_wasSet;
};
} // namespace

class TestProcessSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programFonts_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QString>("chosen"); // the user's FONTCONFIG_FILE: "" none, "ours" the program's
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("result"); // FONTCONFIG_FILE afterwards
        QTest::newRow("shipped, nothing chosen") << true << "" << true << "ours";
        QTest::newRow("not shipped") << false << "" << false << "";
        // A file the user chose wins over the shipped one: the variable stays as it was and the
        // call returns false. When the variable already names the program's file, the call returns
        // true.
        QTest::newRow("the user's own") << true << "/etc/fonts/fonts.conf" << false << "/etc/fonts/fonts.conf";
        QTest::newRow("already ours") << true << "ours" << true << "ours";
    }

    void programFonts()
    {
        QFETCH(bool, shipped);
        QFETCH(QString, chosen);
        QFETCH(bool, inUse);
        QFETCH(QString, result);
        QTemporaryDir program;
        const QString ours = program.path() + "/fonts/fonts.conf";
        if (shipped)
            QVERIFY(WriteFile(ours, "<fontconfig/>\n"));
        // The program folder is a new temporary one for each row, so the table can only say
        // "ours"; the real path is filled in here.
        const auto expand = [&](const QString &s) { return s == "ours" ? ours : s; };
        // Must come before the call below: it sets the starting value and later undoes whatever
        // the call writes.
        EnvironmentValue env("FONTCONFIG_FILE", expand(chosen).toLocal8Bit(), !chosen.isEmpty());
        QCOMPARE(ProcessSetup::UseProgramFonts(program.path()), inUse);
        QCOMPARE(qEnvironmentVariable("FONTCONFIG_FILE"), expand(result));
    }

    void rendering_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("quick");       // the Qt Quick renderer chosen before
        QTest::addColumn<QString>("quickResult"); // and after
        QTest::newRow("no GPU") << QStringList() << "" << "--disable-gpu" << "" << "software";
        // The new flag is added after the user's own with a space between; the next row shows it
        // is not added twice.
        QTest::newRow("no GPU, other flags kept") << QStringList() << "--lang=en" << "--lang=en --disable-gpu" << ""
                                                  << "software";
        QTest::newRow("no GPU, already asked") << QStringList() << "--disable-gpu" << "--disable-gpu" << ""
                                               << "software";
        QTest::newRow("no GPU, the user's renderer kept") << QStringList() << "" << "--disable-gpu" << "opengl"
                                                          << "opengl";
        // Either kind of device entry, a render node or a card, leaves both variables untouched.
        QTest::newRow("render node") << QStringList{"renderD128"} << "" << "" << "" << "";
        QTest::newRow("card only") << QStringList{"card0"} << "--lang=en" << "--lang=en" << "" << "";
    }

    void rendering()
    {
        QFETCH(QStringList, devices);
        QFETCH(QString, flags);
        QFETCH(QString, result);
        QTemporaryDir dri;
        // Empty ordinary files stand in for the devices, so it is their names in the folder that
        // count here. With no devices the folder is empty.
        for (const QString &device : devices)
            QVERIFY(WriteFile(dri.filePath(device), QByteArray()));
        QFETCH(QString, quick);
        QFETCH(QString, quickResult);
        EnvironmentValue env("QTWEBENGINE_CHROMIUM_FLAGS", flags.toLatin1(), !flags.isEmpty());
        EnvironmentValue renderer("QT_QUICK_BACKEND", quick.toLatin1(), !quick.isEmpty());
        // Both guards are already in place, since this call may write both variables and a
        // leftover value would change the next row's start.
        ProcessSetup::ChooseRendering(dri.path());
        QCOMPARE(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), result);
        QCOMPARE(qEnvironmentVariable("QT_QUICK_BACKEND"), quickResult);
    }

    void quietEngineLog()
    {
        ProcessSetup::QuietEngineLog();
        // Created after the call, so the category picks up the logging rules in force by then.
        // Only information messages go; warnings and errors must still get through.
        const QLoggingCategory engine("qt.webenginecontext");
        QVERIFY(!engine.isInfoEnabled());
        QVERIFY(engine.isWarningEnabled());
        QVERIFY(engine.isCriticalEnabled());
        // The program's own messages are untouched.
        QVERIFY(QLoggingCategory::defaultCategory()->isWarningEnabled());
        QVERIFY(QLoggingCategory::defaultCategory()->isInfoEnabled());
    }
};

// No application object is created, in keeping with settings made before the engine starts;
// nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestProcessSetup)
#include "tst_processsetup.moc"
