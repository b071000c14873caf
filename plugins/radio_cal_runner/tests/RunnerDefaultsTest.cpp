// The item tree's built-in defaults as the plug-in carries them: one group, CR LF lines, and the
// modes, check marks, settings and tester lines the tree starts from.
#include "common/TIniFile.h"
#include "testsupport/CQuilTest.h"

#include <QFile>

namespace {

// Checks the defaults resource from two sides. One test looks at its raw bytes for group header
// and line ends, the other writes the same bytes to a temporary file and reads single keys from it
// through TIniFile. Each test opens the resource for itself, so neither depends on the other
// having run.
class RunnerDefaultsTest : public CQuilTest {};

TEST_F(RunnerDefaultsTest, TheResourceHoldsOneGroupOfCrLfLines)
{
    QFile resource(QString::fromUtf8(":/DefaultCalibrationAndTestingSettings.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray content = resource.readAll();
    EXPECT_TRUE(content.startsWith("[RadioCalRunnerSettings]\r\n"));
    EXPECT_TRUE(content.endsWith("\r\n"));
    // Equal counts mean that each LF has a CR before it; a lone LF would raise the first count
    // only.
    EXPECT_EQ(content.count('\n'), content.count("\r\n"));
    // The count covers the whole text, so a bracket inside a key or value would fail here just as
    // a second group would.
    EXPECT_EQ(content.count('['), 1);
}

TEST_F(RunnerDefaultsTest, TheValuesAreThoseTheTreeStartsFrom)
{
    QFile resource(QString::fromUtf8(":/DefaultCalibrationAndTestingSettings.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QString path = WriteFile("defaults.txt", resource.readAll());
    // TIniFile is given a path, so the resource has to be written out as a plain file first.
    TIniFile ini(path.toStdWString().c_str());
    ASSERT_TRUE(ini.LoadFile());
    // A node can own two keys: its mode or setting under its path, such as "Crystal", and its mark
    // under the same path with "/Check" added.
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"CalItem/GSM", "FHC"},
        {"CalItem/Multi-RAT Common item", "None"},
        {"CalItem/C2K/Diversity Path Loss && Check/Check", "1"},
        {"CalItem/GSM/TX PCL/Option/DC offset Cal./Check", "0"},
        {"CalItem/LTE/Path Loss/Option/2-port Enable MainPath/Check", "0"},
        {"CalItem/WCDMA/Path Loss/Option/RXD Check/Check", "1"},
        {"CalItem/X-tal item/AFC/Option/GSM", "Crystal"},
        {"CalItem/X-tal item/AFC/Option/GSM/Check", "1"},
        {"CalItem/X-tal item/AFC/Option/LTE/Check", "0"},
        {"CalItem/X-tal item/Co-VLM/Check", "0"},
        {"TestItem/LTE", "None"},
        {"TestItem/LTE/TAS RX/Check", "0"},
        {"TestItem/WCDMA/TX on/off test/Check", "1"},
        {"TestItem/TDSCDMA/RX/Check", "0"},
        {"Tester Equipment", "Agilent8960  ( Support: GSM |WCDMA |TDSCDMA |C2K | )"},
        {"Tester Reset/Check", "0"},
        {"2-Port calibration / testing ( Each RAT will reference to this flag only when it supports 2-port flow.)/Check",
         "0"},
    };
    // The fallback "<absent>" matches no expected value, so a missing key fails instead of passing
    // for an empty or "0" entry.
    for (const auto& row : expected)
        EXPECT_EQ(ini.ReadString("RadioCalRunnerSettings", row.key, "<absent>"), row.value) << row.key;
}

}  // namespace
