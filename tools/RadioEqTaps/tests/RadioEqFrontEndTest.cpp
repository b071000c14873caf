/*
 * Checks the text parser in-process and then the built radioeq program as a separate process. The
 * parser cases run under a comma-decimal locale and compare the two parsed columns or the error
 * text. The program test synthesises a twenty-tone capture, writes it and the tone list to a
 * temporary folder, and compares exit code, stdout and stderr of several runs. Each run replaces
 * the output kept by the fixture, so expectations must directly follow the run they describe.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

#include "RadioEqTaps/CRadioEqInput.h"
#include "testsupport/CCommaNumericLocale.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// One text for Parse. The two columns are compared only when ok is true; the error is compared
// either way and is empty on success.
struct SInputCase {
    const char* text;
    bool ok;
    std::vector<double> first;
    std::vector<double> second;
    const char* error;
};

TEST(RadioEqInput, ReadsPairsOfNumbersAndSaysWhereALineIsWrong)
{
    // Accepted here are a comment line, blank lines, leading spaces, a tab or a comma with a space
    // between the numbers, a CRLF ending and a last line without a newline. "1,5 2" is refused, so
    // a comma never becomes a decimal point. The number before the colon counts lines from 1.
    const std::vector<SInputCase> cases = {
        {"1 2\n-3.5\t4e3\n", true, {1, -3.5}, {2, 4000}, ""},
        {"# I Q\n\n  1.5, -2\r\n+7 8", true, {1.5, 7}, {-2, 8}, ""},
        {"", true, {}, {}, ""},
        {"1 2\n3\n", false, {}, {}, "2: two numbers expected"},
        {"1 2 3\n", false, {}, {}, "1: two numbers expected"},
        {"1,5 2\n", false, {}, {}, "1: two numbers expected"},
        {"x y\n", false, {}, {}, "1: two numbers expected"},
        {"1 2\n+-3 4\n", false, {}, {}, "2: two numbers expected"},
    };
    // The decimal point is a point whatever the locale says.
    CCommaNumericLocale comma;
    for (const SInputCase& c : cases) {
        CRadioEqInput input;
        EXPECT_EQ(input.Parse(c.text), c.ok) << c.text;
        EXPECT_EQ(input.Error(), c.error) << c.text;
        if (c.ok) {
            EXPECT_EQ(input.First(), c.first) << c.text;
            EXPECT_EQ(input.Second(), c.second) << c.text;
        }
    }
}

// Gives each test its own temporary folder, removed with the fixture, and the streams of the
// latest run.
class RadioEqProgram : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& text)
    {
        // The file object closes at return, which flushes the text before the program is started
        // on it. It is opened without text mode, so line endings reach the disk as given.
        const QString path = m_dir.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    int Run(const QStringList& args)
    {
        // The arguments go to the program as a list with no shell between, so paths need no
        // quoting. The wait is limited to two minutes.
        QProcess process;
        process.start(QString::fromUtf8(quiltest::BinDir()) + "/radioeq", args);
        EXPECT_TRUE(process.waitForFinished(120000));
        m_output = QString::fromUtf8(process.readAllStandardOutput());
        m_errors = QString::fromUtf8(process.readAllStandardError());
        // A crash becomes -1, which keeps it apart from the exit codes the tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QTemporaryDir m_dir;
    QString m_output;
    QString m_errors;
};

TEST_F(RadioEqProgram, PrintsTheTapCodesOfEveryCarrierAndHypothesis)
{
    // Twenty equal tones, 2.5 MHz below and above the centre, on a 5 kHz grid of the capture.
    const double rate = 15.36e6;
    const int length = 3072;
    // Starts with a comment line, so the program also has to skip one.
    QByteArray iq = "# I Q\n";
    QByteArray tones;
    std::vector<double> frequencies;
    for (int cc = 0; cc < 2; ++cc) {
        for (int k = 0; k < 10; ++k) {
            frequencies.push_back(-2.25e6 + 0.5e6 * k + (cc == 0 ? -2.5e6 : 2.5e6));
            tones += QByteArray::number(frequencies.back(), 'f', 1) + " 0\n";
        }
    }
    for (int n = 0; n < length; ++n) {
        double i = 0;
        double q = 0;
        for (double f : frequencies) {
            i += 200 * std::cos(2 * M_PI * f * n / rate);
            q += 200 * std::sin(2 * M_PI * f * n / rate);
        }
        // Seventeen significant digits let a double survive the trip through text unchanged.
        iq += QByteArray::number(i, 'g', 17) + " " + QByteArray::number(q, 'g', 17) + "\n";
    }
    const QString iqFile = Write("capture.txt", iq);
    const QString toneFile = Write("tones.txt", tones);

    // Asserted, because the following expectations read this run's output. Mode 1 ignores gain, so
    // the filter responses of 0 dB play no part in it.
    ASSERT_EQ(Run({iqFile, toneFile, "15360000", "7", "1"}), 0) << m_errors.toStdString();
    EXPECT_TRUE(m_output.startsWith("checking input parameters...\nRFEQ compensate FE phase only\n"));
    EXPECT_TRUE(m_output.contains("RFEQ tuning done!\n"));
    // A flat response with zero phase needs a single tap: index (7 - 1) / 2 = 3 holds the full
    // scale 511, coded 0x23FC, and the others hold 0x4000, the code of zero.
    EXPECT_TRUE(m_output.contains("\nCC0 hypothesis 5 real: 0x4000 0x4000 0x4000 0x23FC 0x4000 0x4000 0x4000\n"
                                  "CC0 hypothesis 5 imag: 0x4000 0x4000 0x4000 0x4000 0x4000 0x4000 0x4000\n"
                                  "CC1 hypothesis 5 real: 0x4000 0x4000 0x4000 0x23FC 0x4000 0x4000 0x4000\n"))
        << m_output.toStdString();
    // Two carriers, eleven hypotheses and two parts give 2 * 11 * 2 = 44 lines, each with seven
    // codes.
    EXPECT_EQ(m_output.count(QRegularExpression("^CC[01] hypothesis \\d+ (real|imag):( 0x[0-9A-F]{4}){7}$",
                                                QRegularExpression::MultilineOption)),
              44);

    // The library's status is the exit code, its message on stderr.
    EXPECT_EQ(Run({iqFile, toneFile, "15360000", "7", "2"}), 9);
    // Mode 2 passes the program's own range check, so it is the library that refuses it.
    EXPECT_EQ(m_errors, "Illegal RFEQ mode!\n");
    // Eleven taps exceed the ten tones each carrier has.
    EXPECT_EQ(Run({iqFile, toneFile, "15360000", "11", "0"}), 11);

    // Input and usage errors.
    const QString bad = Write("bad.txt", "1 2\n3\n");
    EXPECT_EQ(Run({bad, toneFile, "15360000", "7"}), 20);
    // The program puts the path before the parser's line number and message.
    EXPECT_EQ(m_errors, "radioeq: " + bad + ":2: two numbers expected\n");
    EXPECT_EQ(Run({m_dir.path() + "/missing.txt", toneFile, "15360000", "7"}), 20);
    EXPECT_EQ(m_errors, "radioeq: " + m_dir.path() + "/missing.txt: cannot be read (No such file or directory)\n");
    // The I/Q file is loaded first and is valid here, so the message comes from the tone file.
    EXPECT_EQ(Run({iqFile, m_dir.path(), "15360000", "7"}), 20);
    EXPECT_EQ(m_errors, "radioeq: " + m_dir.path() + ": cannot be read (it is a folder, not a file)\n");
    EXPECT_EQ(Run({iqFile, toneFile, "fast", "7"}), 20);
    EXPECT_TRUE(m_errors.startsWith("usage: radioeq IQ_FILE TONE_FILE SAMPLE_RATE_HZ TAPS [MODE]\n"));
    // With no TAPS word the count of that option is 0, which is a usage error.
    EXPECT_EQ(Run({iqFile}), 20);
}

}  // namespace
