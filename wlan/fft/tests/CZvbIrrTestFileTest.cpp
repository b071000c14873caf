#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CZvbIrrTestFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <QRegularExpression>
#include <sstream>

namespace {

TEST(CZvbIrrTestFileTest, HeaderAndRowsFillTheirTablesAndLookupsKeepTheLastText)
{
    CZvbIrrTestFile file;
    struct SCase { const char* line; CZvbIrrTestFile::ELine kind; bool tooMany; };
    const SCase cases[] = {
        {"MODE,IQCal_mode,BW,LNA\r\n", CZvbIrrTestFile::ELine::Header, false},
        {"ttg,FI,1,-7\n", CZvbIrrTestFile::ELine::Row, false},
        {"# comment,FI\n", CZvbIrrTestFile::ELine::Other, false},
        {"TTG,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q\n", CZvbIrrTestFile::ELine::Row, true},
    };
    for (const auto& c : cases) {
        const auto parsed = file.ParseLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.tooMany, c.tooMany) << c.line;
        if (c.kind == CZvbIrrTestFile::ELine::Row && !c.tooMany) {
            EXPECT_EQ(file.GetTestParameter("iqcal_MODE"), "FI");
            EXPECT_EQ(CZvbIrrTestFile::ToInt(file.GetTestParameter("LNA")), -7);
            EXPECT_EQ(file.GetTestParameter("no such column"), "-7") << "the previous lookup's text";
        }
    }
    // Only the first 16 fields count: column 1 now holds "a".
    EXPECT_EQ(file.GetTestParameter("IQCal_mode"), "a");

    struct SNumber { const char* text; int value; };
    for (const SNumber n : {SNumber{" +42x", 42}, SNumber{"-0010", -10}, SNumber{"", 0}, SNumber{"abc", 0},
                            SNumber{"99999999999", 2147483647}})
        EXPECT_EQ(CZvbIrrTestFile::ToInt(n.text), n.value) << n.text;

    EXPECT_EQ(CZvbIrrTestFile::ResultFileName("/d/irr.csv"), "/d/irr_Result.csv");
    EXPECT_EQ(CZvbIrrTestFile::ResultFileName("/d/a.csv.bak"), "/d/a_Result.csv");
    EXPECT_EQ(CZvbIrrTestFile::ResultFileName("noext"), "_Result.csv");
    EXPECT_EQ(CZvbIrrTestFile::RowCopy("TTG,1\r\nrest\n"), "TTG,1");
}

TEST(CZvbIrrTestFileTest, EngineRunsEveryRowAndWritesTheResultFile)
{
    QTemporaryDir dir;
    const std::string trace = dir.filePath("trace.txt").toStdString();
    ::setenv("ZVB_TRACE_FILE", trace.c_str(), 1);
    ::setenv("ZVB_OUTPUT_DIR", dir.path().toLocal8Bit().constData(), 1);
    const std::string ini = dir.filePath("zvb.ini").toStdString();
    std::ofstream(ini) << "[Settings]\nDebugMode=3\n";
    ::setenv("ZVBDLL_INI", ini.c_str(), 1);

    const std::string csv = dir.filePath("irr.csv").toStdString();
    std::ofstream(csv) << "mode,IQCal_mode,WFx,Channel_Freq,BW,FI Tone Freq\r\n"
                          "note,this line is skipped\r\n"
                          "TTG,FI,0,5180000,0,5000\r\n"
                          "TTG,FD,0,5180000,0,0\r\n"
                          "TTG,FD,0,5180000,3,0\r\n";
    {
        ULMAX engine;
        engine.SetWait([](int) {});  // the capture waits of every row count without passing
        EXPECT_EQ(engine.PLOX_IRRLoadTestFile(const_cast<char*>(csv.c_str()), 0, 0, 0, 0), 1);
        EXPECT_EQ(engine.PLOX_IRRLoadTestFile(const_cast<char*>("/nonexistent/irr.csv"), 0, 0, 0, 0), 0);
    }
    ::unsetenv("ZVB_TRACE_FILE");
    ::unsetenv("ZVB_OUTPUT_DIR");
    ::unsetenv("ZVBDLL_INI");

    std::ifstream in(dir.filePath("irr_Result.csv").toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    // Nothing was captured (no adapter): every measure is 0.0 dB, so is their in-band average.
    const QRegularExpression stamp(QStringLiteral(R"(^\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{1,2}:\d{1,2},)"));
    const char* const rows[] = {"TTG,FI,0,5180000,0,5000, 0.0000", "TTG,FD,0,5180000,0,0, 0.0000",
                                "TTG,FD,0,5180000,3,0, 0.0000"};
    for (std::size_t i = 0; i < 3; ++i) {
        const QString line = QString::fromStdString(lines[i]);
        const QRegularExpressionMatch m = stamp.match(line);
        ASSERT_TRUE(m.hasMatch()) << lines[i];
        EXPECT_EQ(line.mid(m.capturedEnd(0)).toStdString(), rows[i]);
    }
    std::ifstream t(trace);
    std::stringstream text;
    text << t.rdbuf();
    EXPECT_NE(text.str().find("iFDToneFreq -10000"), std::string::npos);
    EXPECT_NE(text.str().find("iFDToneFreq 10000"), std::string::npos);
    EXPECT_EQ(text.str().find("iFDToneFreq 10625"), std::string::npos);
    EXPECT_NE(text.str().find("BW 3 has no tone sweep"), std::string::npos);
    EXPECT_NE(text.str().find("Open TestFile Fail"), std::string::npos);
}

} // namespace
