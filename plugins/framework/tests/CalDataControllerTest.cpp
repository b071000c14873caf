// The controller's calibration-data operations through the test core, and the temperature
// coefficients with their error texts.
#include "ShellFixtures.h"

#include "framework/shell/CRadioBenchCore.h"
#include "testsupport/QuilThreadSpy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <optional>
#include <vector>

namespace {

// A calibration page model whose member value (as packaging writes it) is `value`.
std::string PageWithValue(int value)
{
    // The number goes in as quoted text, and defaultValue stays "0" whatever the argument:
    // PageWithValue(17) holds "value":"17" beside "defaultValue":"0". So another default in an
    // answer was put there by the operation, not by the page that was sent.
    return R"({"calDataIf":{"config":{"group1":{"memberValue":{"value":")" + std::to_string(value) +
           R"("},"memberProperty":{"value":{"trait":{"defaultValue":"0"}}}}}}})";
}

// Reads the text after the first "defaultValue":" up to the next quote. It is a plain text search
// and not a JSON reading, so the model must have no blank between the key, the colon and the
// value.
std::string ShownValue(const std::string& model)
{
    const std::string key = "\"defaultValue\":\"";
    const std::size_t at = model.find(key);
    // A model without the key gives a text of its own, so that it is not taken for an empty value.
    if (at == std::string::npos)
        return "<none>";
    // The key is 16 characters long: found at 100 with the value 42, the value starts at 116, its
    // closing quote is at 118, and the length is 118 - 100 - 16 = 2.
    return model.substr(at + key.size(), model.find('"', at + key.size()) - at - key.size());
}

// Turns the controller's callback operations into calls that return their answer: each wrapper
// gives Run a lambda that starts one operation with the callback Run supplies. An empty optional
// means that no answer came in time, so tests assert the optional before they read it.
class CalDataControllerTest : public CShellTest {
protected:
    // The model is empty for Download and Save, whose callbacks carry a result only.
    struct SAnswer {
        SEachItemOperationResult result;
        std::string model;
    };

    // Runs one operation and waits for its one answer.
    template <typename TStart>
    std::optional<SAnswer> Run(TStart start)
    {
        std::optional<SAnswer> answer;
        // Counted apart from the stored answer, because a second answer would just overwrite the
        // first and leave no trace.
        int answers = 0;
        start([&](SEachItemOperationResult result, std::string model) {
            ++answers;
            answer = SAnswer{result, model};
        });
        if (!QuilWaitFor([&] { return answers > 0; }))
            return std::nullopt;
        // One more turn of the event loop delivers a second answer that is already queued, so that
        // the count below sees it.
        QCoreApplication::processEvents();
        // An EXPECT, since gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_EQ(answers, 1);
        return answer;
    }

    std::optional<SAnswer> Upload(const std::string& page)
    {
        return Run([&](CRadioBenchCore::ModelDone done) {
            m_controller.UploadFromFlash(CTestRadioBenchCore::ItemFamily(), page, done);
        });
    }
    std::optional<SAnswer> Download(const std::string& page)
    {
        // DownloadToFlash answers without a model, so a small lambda adds an empty one. It holds
        // its own copy of done, as the answer may come after this lambda has returned.
        return Run([&](CRadioBenchCore::ModelDone done) {
            m_controller.DownloadToFlash(CTestRadioBenchCore::ItemFamily(), page,
                                         [done](SEachItemOperationResult r) { done(r, std::string()); });
        });
    }
    std::optional<SAnswer> Save(const QString& file, const std::string& page)
    {
        return Run([&](CRadioBenchCore::ModelDone done) {
            m_controller.SaveToFile(CTestRadioBenchCore::ItemFamily(), file, page,
                                    [done](SEachItemOperationResult r) { done(r, std::string()); });
        });
    }
    std::optional<SAnswer> Load(const QString& file, const std::string& page)
    {
        // LoadFromFile answers with a model as UploadFromFlash does, so done is passed on as it
        // is.
        return Run([&](CRadioBenchCore::ModelDone done) {
            m_controller.LoadFromFile(CTestRadioBenchCore::ItemFamily(), file, page, done);
        });
    }

    // gtest builds a new fixture for each test, so each starts with a controller that has no
    // transfer pending. The core comes from GetInstance, so a test first sets the core values it
    // relies on.
    CRadioBenchCore m_controller{CTestRadioBenchCore::GetInstance()};
};

TEST_F(CalDataControllerTest, UploadFillsThePageWithTheFirstItemsResultAndDownloadWritesThePageValue)
{
    Core().SetFlashValue(42);
    // The page sent shows 0, so the 42 read from the answer can only come from the flash value set
    // above.
    const auto upload = Upload(PageWithValue(0));
    ASSERT_TRUE(upload);
    // Two items were asked for; the page gets the first one's result.
    EXPECT_EQ(upload->result.m_itemName, CTestRadioBenchCore::kItemName);
    EXPECT_EQ(upload->result.m_resultCode, 0);
    EXPECT_EQ(ShownValue(upload->model), "42");

    const auto download = Download(PageWithValue(17));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->result.m_resultCode, 0);
    EXPECT_EQ(Core().FlashValue(), 17);
}

TEST_F(CalDataControllerTest, ASecondTransferWhileOneIsPendingIsRefusedAndTheFirstKeepsItsAnswer)
{
    Core().SetFlashValue(42);
    std::vector<SAnswer> uploads;
    std::vector<SEachItemOperationResult> downloads;
    // The three requests start with no turn of the event loop between them. Their pages hold 0, 17
    // and 5, so that each answer, and a write that should not have happened, can be told from the
    // others.
    m_controller.UploadFromFlash(CTestRadioBenchCore::ItemFamily(), PageWithValue(0),
                                 [&](SEachItemOperationResult r, std::string m) { uploads.push_back({r, m}); });
    m_controller.DownloadToFlash(CTestRadioBenchCore::ItemFamily(), PageWithValue(17),
                                 [&](SEachItemOperationResult r) { downloads.push_back(r); });
    m_controller.UploadFromFlash(CTestRadioBenchCore::ItemFamily(), PageWithValue(5),
                                 [&](SEachItemOperationResult r, std::string m) { uploads.push_back({r, m}); });
    ASSERT_TRUE(QuilWaitFor([&] { return uploads.size() == 2 && downloads.size() == 1; }));
    // The wait ends as soon as the expected counts are reached; this turn lets a surplus answer
    // arrive, and the counts are then checked again.
    QCoreApplication::processEvents();
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_EQ(downloads.size(), 1u);
    // Nothing of the refused ones reached the core; each answer is its own request's.
    EXPECT_EQ(downloads[0].m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    EXPECT_EQ(downloads[0].m_message, QLatin1String(CRadioBenchCore::kTransferPending));
    // The refused download carried 17, so 42 shows that it wrote nothing.
    EXPECT_EQ(Core().FlashValue(), 42);
    // The two upload answers may come in either order, so they are told apart by code: if entry 0
    // has a code other than 0 it is the refused one and entry 1 the completed one, else the
    // reverse.
    const bool refusedFirst = uploads[0].result.m_resultCode != 0;
    const SAnswer& refused = uploads[refusedFirst ? 0 : 1];
    const SAnswer& done = uploads[refusedFirst ? 1 : 0];
    EXPECT_EQ(refused.result.m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    // A refused upload gives back the page it was called with, unchanged.
    EXPECT_EQ(refused.model, PageWithValue(5));
    EXPECT_EQ(done.result.m_resultCode, 0);
    EXPECT_EQ(ShownValue(done.model), "42");

    // Once answered, the controller takes the next one.
    const auto download = Download(PageWithValue(17));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->result.m_resultCode, 0);
    EXPECT_EQ(Core().FlashValue(), 17);
}

TEST_F(CalDataControllerTest, AFamilysCheckRefusesADownloadOrSaveBeforeTheItemOrTheFileIsTouched)
{
    // A copy, so the check set on it holds for this test only.
    CRadioBenchCore::SCalDataFamily family = CTestRadioBenchCore::ItemFamily();
    family.checkData = [](IRfCoreCalDataOperation*, const std::string& page) {
        SEachItemOperationResult result;
        // PageWithValue(0) is refused for its "value":"0", while 17 passes. The "defaultValue":"0"
        // in both pages does not match, since the searched text has a quote right before a small
        // v.
        if (ShownValue(page) == "<none>" || page.find("\"value\":\"0\"") != std::string::npos) {
            result.m_resultCode = EQuilAppStatusCode_General_InvalidParameter;
            result.m_message = QString::fromUtf8("The value must not be 0.");
        }
        // A result left as constructed lets the operation go on, as the download of 17 below
        // shows.
        return result;
    };
    Core().SetFlashValue(42);
    Core().SetItemValue(7);
    const QString file = TempPath("refused.ini");
    std::vector<SEachItemOperationResult> answers;
    // The first pass downloads and the second saves. Each answer is awaited before the next start,
    // as a transfer started while another is pending is refused too, with the same code; the
    // message checked below tells the two refusals apart.
    for (int i = 0; i < 2; ++i) {
        const auto done = [&](SEachItemOperationResult r) { answers.push_back(r); };
        if (i == 0)
            m_controller.DownloadToFlash(family, PageWithValue(0), done);
        else
            m_controller.SaveToFile(family, file, PageWithValue(0), done);
        ASSERT_TRUE(QuilWaitFor([&] { return int(answers.size()) == i + 1; }));
        EXPECT_EQ(answers.back().m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
        EXPECT_EQ(answers.back().m_message, QString::fromUtf8("The value must not be 0."));
    }
    EXPECT_EQ(Core().FlashValue(), 42);
    EXPECT_EQ(Core().ItemValue(), 7);
    EXPECT_FALSE(QFile::exists(file));
    // A value the check takes goes through, and the controller is free for it.
    answers.clear();
    m_controller.DownloadToFlash(family, PageWithValue(17), [&](SEachItemOperationResult r) { answers.push_back(r); });
    ASSERT_TRUE(QuilWaitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].m_resultCode, 0);
    EXPECT_EQ(Core().FlashValue(), 17);
}

TEST_F(CalDataControllerTest, SaveAndLoadRoundTripThroughTheFile)
{
    const QString file = TempPath("cal.ini");
    const auto saved = Save(file, PageWithValue(23));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->result.m_resultCode, 0);
    // Either spacing around the equals sign is accepted.
    EXPECT_TRUE(ReadText(TempPath("cal.ini")).contains("Value = 23") || ReadText(TempPath("cal.ini")).contains("Value=23"))
        << ReadText(TempPath("cal.ini")).toStdString();

    // The save was given 23, so the core's item is set back to 0: the 23 shown after the load then
    // has to come from the file.
    Core().SetItemValue(0);
    const auto loaded = Load(file, PageWithValue(0));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->result.m_resultCode, 0);
    EXPECT_EQ(ShownValue(loaded->model), "23");

    // A file that exists but lacks the item's section gives a code of its own and a message that
    // names the section.
    const auto missing = Load(WriteFile("other.ini", "[Other]\nValue = 1\n"), PageWithValue(0));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result.m_resultCode, EQuilAppStatusCode_File_SectionNonExist);
    EXPECT_EQ(missing->result.m_message, "The file has no [Test Item] section.");
}

// A Read's and an Import's answer model is made on the transfer's thread, not on the GUI
// thread's turn that shows the answer, and the answer is that model, once.
TEST_F(CalDataControllerTest, AReadsAndAnImportsAnswerModelIsMadeOffTheGuiThread)
{
    const QString file = TempPath("cal.ini");
    ASSERT_TRUE(Save(file, PageWithValue(23)));
    Core().SetFlashValue(42);
    CRadioBenchCore::SCalDataFamily family = CTestRadioBenchCore::ItemFamily();
    std::vector<bool> onGuiThread;
    // The family's own function is copied before the member is replaced. The wrapper notes the
    // thread and then calls this copy, so the answer's model is still the real one; calling
    // family.getData there would call the wrapper itself.
    const auto getData = family.getData;
    family.getData = [&onGuiThread, getData](IRfCoreCalDataOperation* core, const std::string& page) {
        onGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        return getData(core, page);
    };
    const struct {
        const char* operation;
        std::function<void(CRadioBenchCore::ModelDone)> start;
        const char* shown;
    } cases[] = {
        {"Read", [&](CRadioBenchCore::ModelDone done) { m_controller.UploadFromFlash(family, PageWithValue(0), done); },
         "42"},
        {"Import", [&](CRadioBenchCore::ModelDone done) { m_controller.LoadFromFile(family, file, PageWithValue(0), done); },
         "23"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the record holds the calls of one operation only.
        onGuiThread.clear();
        const auto answer = Run(c.start);
        ASSERT_TRUE(answer) << c.operation;
        EXPECT_EQ(answer->result.m_resultCode, 0) << c.operation;
        EXPECT_EQ(ShownValue(answer->model), c.shown) << c.operation;
        // Comparing the whole vector checks two things at once: a model made twice would give two
        // entries, and one made on the GUI thread would give true.
        EXPECT_EQ(onGuiThread, std::vector<bool>{false}) << c.operation;
    }
}

TEST_F(CalDataControllerTest, FailedOperationsStillAnswerWithTheirModelAndASaveLeavesNoFile)
{
    Core().SetItemValue(5);
    Core().SetItemFailure(EQuilAppStatusCode_General_CommandFailed);
    const auto upload = Upload(PageWithValue(0));
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->result.m_resultCode, EQuilAppStatusCode_General_CommandFailed);
    EXPECT_EQ(upload->result.m_message, "Test item failed.");
    // The model is filled even though the item failed: it shows the core's 5, not the 0 of the
    // page sent.
    EXPECT_EQ(ShownValue(upload->model), "5");

    const auto saved = Save(TempPath("failed.ini"), PageWithValue(9));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->result.m_resultCode, EQuilAppStatusCode_General_CommandFailed);
    // The file is the items' whole text or none.
    EXPECT_FALSE(QFile::exists(TempPath("failed.ini")));
}

TEST_F(CalDataControllerTest, ASaveThatCannotWriteItsFileIsReportedAsAFailure)
{
    // A folder that already has the output's name makes the write fail while the item itself
    // succeeds, so the code is the file's and not the item's.
    QDir().mkpath(TempPath("folder.ini"));
    const auto saved = Save(TempPath("folder.ini"), PageWithValue(9));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->result.m_resultCode, EQuilAppStatusCode_File_OperateFailed);
}

TEST_F(CalDataControllerTest, DeletingTheControllerWhileTheCoreHoldsItsFileWaitsForTheCore)
{
    // A controller of the test's own, because it is destroyed while its save is under way.
    auto controller = std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
    controller->SaveToFile(CTestRadioBenchCore::ItemFamily(), TempPath("late.ini"), PageWithValue(3),
                           [](SEachItemOperationResult) { ADD_FAILURE() << "answer after deletion"; });
    // Deleted before the event loop has had a turn. The turn that follows would deliver an answer
    // still queued, and the callback would then report a failure.
    controller.reset();
    QCoreApplication::processEvents();
    Core().WaitForWorker();
}

// --- Temperature coefficients

class TempCoeffTest : public CShellTest {
protected:
    void SetUp() override
    {
        CShellTest::SetUp();
        m_target = WriteFile("target.ini", "[Target]\nBands = 1,3\nDpd = 1\n");
        // Writes adc0.ini to adc7.ini with the values 100 to 107, in list order, so adc3.ini holds
        // 103.
        for (int i = 0; i < 8; ++i)
            m_adc << WriteFile(QString::fromUtf8("adc%1.ini").arg(i), QString::fromUtf8("[ADC]\nValue = %1\n").arg(100 + i).toUtf8());
    }

    SEachItemOperationResult Generate(const QString& target, const QString& output, const QStringList& adc)
    {
        // The spy is connected before the start, so the signal cannot be missed.
        CThreadSpy done(&m_controller, &CRadioBenchCore::Signal_GenerateTempCoeffDone);
        m_controller.GenerateTempCoeffStart(target, output, adc);
        EXPECT_TRUE(QuilWaitFor([&] { return done.count() == 1; }));
        // Without a signal a default result is returned instead of reading an empty list; the
        // EXPECT above has already marked the test as failed.
        return done.isEmpty() ? SEachItemOperationResult() : done.at(0).at(0).value<SEachItemOperationResult>();
    }

    QString m_target;
    QStringList m_adc;
    CRadioBenchCore m_controller{CTestRadioBenchCore::GetInstance()};
};

TEST_F(TempCoeffTest, BandSupportIsParsedAndAWrongFileCountIsRefused)
{
    CThreadSpy parsed(&m_controller, &CRadioBenchCore::Signal_TempCoeffParseBandSupport);
    m_controller.TempCoeffParseBandSupportStart(m_target, m_adc);
    // Seven files, one short of the eight the calculation takes.
    m_controller.TempCoeffParseBandSupportStart(m_target, m_adc.mid(0, 7));
    ASSERT_TRUE(QuilWaitFor([&] { return parsed.count() == 2; }));
    // The answers may come in either order; the refused one is told by its code.
    for (const QList<QVariant>& answer : parsed) {
        const auto result = answer.at(0).value<SEachItemOperationResult>();
        const auto bands = answer.at(1).value<SLteTepmSupportBand>();
        if (result.m_resultCode == 0) {
            // The target's "Bands = 1,3" gives both the Tx and the Rx list, and its "Dpd = 1" the
            // flag.
            EXPECT_EQ(bands.txSupportBand, QStringList({"1", "3"}));
            EXPECT_EQ(bands.rxSupportBand, QStringList({"1", "3"}));
            EXPECT_TRUE(bands.isDpdSupported);
        } else {
            EXPECT_EQ(result.m_resultCode, 53);
            EXPECT_EQ(result.m_message, "It should have 8 ADC files for calculation.");
            EXPECT_TRUE(bands.txSupportBand.isEmpty());
        }
    }
}

TEST_F(TempCoeffTest, ABadAdcFileKeepsTheBandsFoundSoFarWithTheCoresText)
{
    // Replaces a file that SetUp wrote; the path in m_adc stays valid. The message counts files
    // from 1, so adc5.ini, at index 5, is file 6.
    WriteFile("adc5.ini", "[Other]\n");
    CThreadSpy parsed(&m_controller, &CRadioBenchCore::Signal_TempCoeffParseBandSupport);
    m_controller.TempCoeffParseBandSupportStart(m_target, m_adc);
    ASSERT_TRUE(QuilWaitFor([&] { return parsed.count() == 1; }));
    const auto result = parsed.at(0).at(0).value<SEachItemOperationResult>();
    EXPECT_EQ(result.m_resultCode, EQuilAppStatusCode_File_SectionNonExist);
    EXPECT_EQ(result.m_message, "ADC file 6 has no [ADC] section.");
    EXPECT_EQ(parsed.at(0).at(1).value<SLteTepmSupportBand>().txSupportBand, QStringList({"1", "3"}));
}

// One run of Generate: its inputs, then the code and the first line of the message it must answer
// with. A coreFailure of 0 leaves the generator working.
struct SGenerateCase {
    const char* name;
    int adcCount;
    const char* output;  // below the test folder; "<target>" and "<adcN>" name the inputs
    bool targetMissing;
    int coreFailure;
    int code;
    const char* message;
};

class TempCoeffGenerateTest : public TempCoeffTest, public ::testing::WithParamInterface<SGenerateCase> {};

TEST_P(TempCoeffGenerateTest, AnswersWithItsCodeAndTextAndNeverLosesAnInput)
{
    const SGenerateCase& c = GetParam();
    const QString before = ReadText(TempPath("target.ini"));
    QString output = QString::fromLatin1(c.output);
    // Another spelling of the target's path: comparing the path texts alone would not find that
    // output and target are one file. The "./adc3.ini" and link cases test the same in other ways.
    if (output == QLatin1String("<target>"))
        output = TempPath("sub/../target.ini");
    else if (output == QLatin1String("<adc3>"))
        output = TempPath("./adc3.ini");
    else if (output == QLatin1String("<link>")) {
        output = TempPath("link.ini");
        QFile::link(m_target, output);
    } else
        output = TempPath(output);
    // The folder has to exist for "sub/../target.ini" to lead to the target.
    QDir().mkpath(TempPath("sub"));
    WriteFile("existing.ini", "[Old]\nKept = 1\n");
    const QString target = c.targetMissing ? TempPath("missing.ini") : m_target;
    Core().SetTempCoeffFailure(c.coreFailure);

    // The list holds eight files, so mid gives at most eight; for a count of 9 the first file is
    // added again, 8 + 1 = 9.
    const SEachItemOperationResult result = Generate(target, output, m_adc.mid(0, c.adcCount) +
                                                                         (c.adcCount > 8 ? m_adc.mid(0, 1) : QStringList()));
    EXPECT_EQ(result.m_resultCode, c.code);
    // A copy that fails says why on a second line.
    const QStringList lines = result.m_message.split(QLatin1Char('\n'));
    // Splitting an empty message gives one empty line, so the success case passes this check and
    // the line count below with "".
    EXPECT_EQ(lines.first(), QString::fromLatin1(c.message));
    if (lines.first() == QLatin1String(CRadioBenchCore::kCopyFailed)) {
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines.at(1).endsWith(c.targetMissing ? QString::fromUtf8("missing.ini does not exist")
                                                         : QString::fromUtf8("out.ini cannot be written in its folder")))
            << lines.at(1).toStdString();
    } else {
        EXPECT_EQ(lines.size(), 1) << result.m_message.toStdString();
    }
    // The inputs are compared in each case, the successful one too: the target with its text from
    // before the run, adc3.ini with what SetUp wrote.
    EXPECT_EQ(ReadText(TempPath("target.ini")), before);
    EXPECT_EQ(ReadText(TempPath("adc3.ini")), "[ADC]\nValue = 103\n");
    // The output has to hold the target's own content as well as an entry for the last of the
    // eight ADC files.
    if (c.code == 0) {
        const QString written = ReadText(output);
        EXPECT_TRUE(written.contains("Bands")) << written.toStdString();
        EXPECT_TRUE(written.contains("Adc7")) << written.toStdString();
    }
    // A failed generation writes no output: an existing file stays as it was, none is made.
    if (c.code == 1 && output != TempPath("existing.ini")) {
        EXPECT_FALSE(QFileInfo::exists(output));
    }
    // In these cases existing.ini is either the output that must survive the failure or a file the
    // run had no reason to touch.
    if (c.targetMissing || c.code == 1) {
        EXPECT_EQ(ReadText(TempPath("existing.ini")), "[Old]\nKept = 1\n");
    }
}

// The rows keep pointers to their texts, so these have to outlive the runs, as string literals do.
// The messages are compared exactly, with the spelling the controller uses.
std::vector<TempCoeffGenerateTest::ParamType> CasesOfTempCoeffGenerateTest()
{
    return {
        SGenerateCase{"Success", 8, "out.ini", false, 0, 0, ""},
        SGenerateCase{"SevenAdcFiles", 7, "out.ini", false, 0, 53, "It should have 8 Adc files for calculation."},
        SGenerateCase{"NineAdcFiles", 9, "out.ini", false, 0, 53, "It should have 8 Adc files for calculation."},
        SGenerateCase{"OutputIsTheTarget", 8, "<target>", false, 0, 53, "Please select the other output file."},
        SGenerateCase{"OutputIsAnAdcFile", 8, "<adc3>", false, 0, 53, "Please select the other output file."},
        SGenerateCase{"OutputLinksToTheTarget", 8, "<link>", false, 0, 53, "Please select the other output file."},
        SGenerateCase{"TargetMissing", 8, "existing.ini", true, 0, 53, "Copy target file to the output file faied."},
        SGenerateCase{"OutputFolderMissing", 8, "nowhere/out.ini", false, 0, 53,
                      "Copy target file to the output file faied."},
        SGenerateCase{"NoGeneratorForTheGeneration", 8, "out.ini", false, 1, 1,
                      "Not support in this modem generation:0"},
        SGenerateCase{"FailureKeepsTheExistingOutput", 8, "existing.ini", false, 1, 1,
                      "Not support in this modem generation:0"}
    };
}

// The row's name becomes the last part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TempCoeffGenerateTest,
    ::testing::ValuesIn(CasesOfTempCoeffGenerateTest()),
    [](const ::testing::TestParamInfo<SGenerateCase>& info) { return std::string(info.param.name); });

}  // namespace
