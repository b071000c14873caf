// Every result writer of the library against what another user plants in its file's place and
// against a full disk: the writer never waits on a pipe, never writes through a link nor into
// another user's file, says when it cannot write and answers failure, and makes its done marker
// only after a whole file; a file written fresh holds nothing of an earlier run.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"
#include "ZvbSimCallback.h"
#include "testsupport/CTmpfsVolume.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilWaitFor.h"
#include "wlan/fft/CFftCapture.h"
#include "QuilOwnFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string WritersRead(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ZvbWritersTest : public CZvbTest
{
public:
    using CZvbTest::WriteSettings;
    void TearDown() override
    {
        if (m_driver)
            m_driver->Stop();
        std::string error;
        CZvbSimDevice::Shared().LoadProfileText("", error);
        CZvbTest::TearDown();
    }
    // An adapter behind the simulated test driver.
    std::unique_ptr<ULMAX> OpenDriver()
    {
        if (m_driver)
            m_driver->Stop();
        WriteSettings("UNIFIEDCMD=1\n");
        std::string error;
        EXPECT_TRUE(m_device.LoadProfileText("", error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        EXPECT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"usb", 0}}, error)) << error;
        auto engine = std::make_unique<ULMAX>();
        engine->Device().SetSleep([](int) {});
        engine->PLOX_SetDeviceType(1);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        engine->PLOX_GetChipID();
        return engine;
    }
    // The simulated device behind the host callback, with a profile.
    std::unique_ptr<ULMAX> OpenCallback(const std::string& settings, const std::string& profile)
    {
        WriteSettings(settings);
        std::string error;
        EXPECT_TRUE(CZvbSimDevice::Shared().LoadProfileText(profile, error)) << error;
        auto engine = std::make_unique<ULMAX>();
        engine->SetWait([](int) {});
        engine->PLOX_SetDeviceType(6);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1);
        engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        engine->PLOX_GetChipID();
        return engine;
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
};

// What a capture reader reads of the capture memory: a word each address tells.
int WritersMemory(std::uint32_t address, std::uint32_t* dest, int bytes)
{
    for (int w = 0; w < bytes / 4; ++w)
        dest[w] = address + 4 * std::uint32_t(w);
    return 1;
}

// A Wemp chip's capture read with a trigger event (so its memory is dumped as read and as put
// in order at the head): true when both dumps came whole.
bool WritersWempCapture(const fs::path& folder)
{
    auto model = std::make_unique<CFftCapture>();
    CFftCapture::SRegisterRead mode;
    mode.evt = 5;
    mode.head = 0xA8008000 + 4 * 30000;
    model->GetCaptureData_Register(CFftCapture::ERegisterFamily::Wemp, WritersMemory, 0xA8008000, 0xA8008000, 1, mode,
                                   folder.string());
    return !model->m_bDumpLost;
}

// Sets ZVB_OUTPUT_DIR while it lives.
class COutputFolder
{
public:
    explicit COutputFolder(const fs::path& folder) : m_old(std::getenv("ZVB_OUTPUT_DIR"))
    {
        ::setenv("ZVB_OUTPUT_DIR", folder.c_str(), 1);
    }
    ~COutputFolder() { ::setenv("ZVB_OUTPUT_DIR", m_old.c_str(), 1); }

private:
    std::string m_old;
};

// One writer: the file it makes in the output folder, its done marker, and the run that makes
// them, answering whether the call answered success.
struct SWriter
{
    const char* what;
    const char* file;
    const char* marker;  // nullptr: none
    bool fresh;          // each run writes the file anew
    bool whole;          // put in place whole by a rename: a link in its place is replaced
    std::function<bool(ZvbWritersTest&, const fs::path& folder)> run;
};

// What is in the file's place before the run.
enum class EPlant { Nothing, Pipe, Link, Theirs, FullDisk, EarlierRun };

}  // namespace

TEST_F(ZvbWritersTest, EveryWriterRefusesWhatOthersPlantTellsAFullDiskAndMarksOnlyAWholeFile)
{
    const std::string irrProfile =
        "[Device]\nChipID=0x7961\n[Capture]\nToneKHz=5000\nImageDb=-25\nNoiseDb=-60\nAmplitude=1000\nSamples=4096\n"
        "BusyPolls=1\n";
    const SWriter writers[] = {
        {"the calibration result", "CalResult.txt", nullptr, false, false,
         [](ZvbWritersTest& t, const fs::path&) { return t.OpenDriver()->PLOX_CalibrationResultDump(2, 0) == 1; }},
        {"the sensor log", "Sensor.txt", nullptr, false, false,
         [](ZvbWritersTest& t, const fs::path&) {
             float value = 0;
             return t.OpenDriver()->PLOX_GetSensorResult(&value, 1) == 1;
         }},
        {"the EEPROM image", "saved.bin", nullptr, true, true,
         [](ZvbWritersTest& t, const fs::path& folder) {
             const std::string path = (folder / "saved.bin").string();
             return t.OpenDriver()->PLOX_SaveEEPromBuffer(const_cast<char*>(path.c_str())) == 1;
         }},
        {"the RDD dump", "rdd_pulse.hex", "rdd_pulse_done.txt", true, false,
         [](ZvbWritersTest& t, const fs::path&) {
             auto engine = t.OpenCallback("", "[Dump]\nRddCounts=5,3\n");
             engine->Device().m_iUseCmdDump = 1;
             return engine->PLOX_SetLogOnOff(1, 2, 2, 0, 0, 0) == 1;
         }},
        {"the I/Q dump", "DumpdIQData.txt", nullptr, true, false,
         [irrProfile](ZvbWritersTest& t, const fs::path&) {
             auto engine = t.OpenCallback("", irrProfile);
             EXPECT_EQ(engine->PLOX_IRRCaptureData(6, 0, 0, 1, 0, 0, 0, 0), 1);
             return engine->PLOX_IRRSingleToneCal(5000, 0, 0, 0, 0) < -20.0;
         }},
        // The capture readers' own dumps, from what they read of the capture memory.
        {"the Korv capture's memory dump", "RawMemory", nullptr, true, false,
         [](ZvbWritersTest&, const fs::path& folder) {
             auto model = std::make_unique<CFftCapture>();
             return model->GetCaptureData_Korv(WritersMemory, 0x100, 0, 1, 0x400, 0x30000, folder.string()) == 1;
         }},
        {"the Wemp capture's memory dump", "RawMemory", nullptr, true, false,
         [](ZvbWritersTest&, const fs::path& folder) { return WritersWempCapture(folder); }},
        {"the Wemp capture's rearranged dump", "ReArrangeMemory", nullptr, true, false,
         [](ZvbWritersTest&, const fs::path& folder) { return WritersWempCapture(folder); }},
        {"the recalibration dump", "CalID20", "recal_done.txt", false, false,
         [](ZvbWritersTest& t, const fs::path&) {
             auto engine = t.OpenCallback("", "");
             const std::uint32_t entries[] = {0x100000, 0x820700f4, 0x1f, 0x100000, 0x810023a0, 0xa5a};
             return engine->DumpLog().ZVBCmdRecalDump(entries, 2) == 1;
         }},
        {"the capture file", "iCapFile0.adc", "iCapFile_done.txt", true, true,
         [](ZvbWritersTest& t, const fs::path&) {
             auto engine = t.OpenCallback("FFTTOTWIFI=1\n", "[Capture]\nSamples=600\nBusyPolls=1\n");
             int once = 1, iq = 1;
             engine->PLOX_SetFFTSettings(14, nullptr, 0, nullptr, 0);
             engine->PLOX_SetFFTSettings(3, &once, 0, nullptr, 0);
             engine->PLOX_SetFFTSettings(12, &iq, 0, nullptr, 0);
             EXPECT_EQ(engine->PLOX_StartFFTCapture(1), 1);
             EXPECT_TRUE(engine->FftCapture().WaitCaptureThreadEnded(std::chrono::seconds(20)));
             return engine->PLOX_StartFFTCapture(0) == 1;
         }},
    };
    const struct
    {
        const char* what;
        EPlant plant;
    } plants[] = {
        {"nothing", EPlant::Nothing},          {"a pipe nobody reads", EPlant::Pipe},
        {"a link to root's file", EPlant::Link}, {"another user's file", EPlant::Theirs},
        {"a full disk", EPlant::FullDisk},     {"an earlier run's file", EPlant::EarlierRun},
    };
    const std::string earlier = std::string(20000, 'e') + "\nan earlier run's line\n";
    int round = 0;
    for (const SWriter& w : writers) {
        for (const auto& p : plants) {
            SCOPED_TRACE(std::string(w.what) + " over " + p.what);
            if (p.plant == EPlant::EarlierRun && !w.fresh)
                continue;  // an appended log keeps what it held by design
            if (p.plant == EPlant::Theirs && !quiltest::OtherUserUnavailable().empty()) {
                std::printf("skipped \"%s\" over another user's file: %s\n", w.what,
                            quiltest::OtherUserUnavailable().c_str());
                continue;
            }
            std::unique_ptr<CTmpfsVolume> volume;
            fs::path folder = Folder() / ("out-" + std::to_string(round++));
            if (p.plant == EPlant::FullDisk) {
                volume = std::make_unique<CTmpfsVolume>(256);
                if (!volume->IsMounted()) {
                    std::printf("skipped \"%s\" on a full disk: %s\n", w.what, volume->Why().toStdString().c_str());
                    continue;
                }
                folder = volume->Path().toStdString();
            } else {
                ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            }
            const COutputFolder output(folder);
            const fs::path file = folder / w.file;
            const fs::path victim = Folder() / "root-secret.txt";
            std::ofstream(victim, std::ios::trunc) << "root's secret\n";
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
            switch (p.plant) {
            case EPlant::Pipe:
                // Another user's where the tests may act as one, as that user would plant it.
                ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
                if (quiltest::OtherUserUnavailable().empty())
                    ASSERT_TRUE(quiltest::GiveToOtherUser(file.string()));
                break;
            case EPlant::Link: fs::create_symlink(victim, file); break;
            case EPlant::Theirs:
                std::ofstream(file) << "theirs\n";
                ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
                ASSERT_TRUE(quiltest::GiveToOtherUser(file.string()));
                break;
            case EPlant::EarlierRun: {
                std::ofstream(file) << earlier;
                // Its last line lies beyond anything a writer puts there (a hole before it costs
                // nothing): an open that does not empty the file keeps it.
                std::fstream tail(file, std::ios::in | std::ios::out | std::ios::binary);
                tail.seekp(8 << 20);
                tail << "\nan earlier run's last line\n";
                break;
            }
            case EPlant::FullDisk: ASSERT_TRUE(volume->Fill()); break;
            case EPlant::Nothing: break;
            }

            // A writer that waited on the pipe would hold the test: it runs on a thread of its
            // own, and a reader lets it go when it is late.
            testing::internal::CaptureStderr();
            std::atomic<bool> ended{false};
            bool answer = false;
            std::thread writer([&] {
                answer = w.run(*this, folder);
                ended = true;
            });
            const bool hung = !QuilWaitFor([&] { return ended.load(); }, 30000);
            if (hung) {
                // Read the pipe until the writer lets go, so the test ends to tell.
                const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
                QuilWaitFor([&] {
                    char drain[65536];
                    while (reader >= 0 && ::read(reader, drain, sizeof drain) > 0) {
                    }
                    return ended.load();
                }, 30000);
                writer.join();
                if (reader >= 0)
                    ::close(reader);
            } else {
                writer.join();
            }
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(hung) << "the writer waited on a pipe";
            m_driver.reset();

            EXPECT_EQ(WritersRead(victim), "root's secret\n");
            struct stat info {};
            const bool there = ::lstat(file.c_str(), &info) == 0;
            const bool ours = there && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
            const bool marked = w.marker && fs::exists(folder / w.marker);
            switch (p.plant) {
            case EPlant::Nothing:
            case EPlant::EarlierRun:
                EXPECT_TRUE(answer);
                EXPECT_TRUE(ours);
                EXPECT_EQ(marked, w.marker != nullptr);
                EXPECT_EQ(WritersRead(file).find("earlier run"), std::string::npos) << "the fresh open kept it";
                EXPECT_EQ(told, "");
                break;
            case EPlant::Pipe:
            case EPlant::Theirs:
            case EPlant::Link:
                // A file put in place whole replaces a link or a file (never writing through or
                // into it); a pipe, and every plant in a file written in place, is refused, said,
                // and answered as a failure.
                if (w.whole && p.plant != EPlant::Pipe) {
                    EXPECT_TRUE(answer);
                    EXPECT_TRUE(ours);
                    break;
                }
                EXPECT_FALSE(answer);
                EXPECT_FALSE(marked);
                EXPECT_NE(told.find("libZVBDLL: the result file " + file.string() + " cannot be written: "),
                          std::string::npos)
                    << told;
                if (p.plant == EPlant::Theirs)
                    EXPECT_EQ(WritersRead(file), "theirs\n");
                break;
            case EPlant::FullDisk:
                EXPECT_FALSE(answer);
                EXPECT_FALSE(marked) << "a marker beside a part file";
                EXPECT_NE(told.find(" cannot be written: No space left on device"), std::string::npos) << told;
                break;
            }
        }
    }
}

// A save into a folder others may write into (a shared bench folder, sticky as /tmp) is refused:
// another user's link in the place of its temporary would have the image overwrite root's file.
TEST_F(ZvbWritersTest, AnEepromSaveIntoASharedFolderIsRefusedAndWritesThroughNoLink)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path shared = Folder() / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path victim = Folder() / "root-secret.txt";
    std::ofstream(victim) << "root's secret\n";
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const fs::path target = shared / "saved.bin";
    for (const char* name : {"saved.bin.tmp", "saved.bin"}) {
        fs::create_symlink(victim, shared / name);
        ASSERT_TRUE(quiltest::GiveToOtherUser((shared / name).string()));
    }
    auto engine = OpenDriver();
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine->PLOX_SaveEEPromBuffer(const_cast<char*>(target.c_str())), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("the folder " + shared.string() + " is refused: others may write into it"), std::string::npos)
        << told;
    EXPECT_EQ(WritersRead(victim), "root's secret\n");
}

namespace zvbreaders {

namespace fs = std::filesystem;

// One reader of what the library takes in from a folder others may reach: the file it reads
// there (with what it holds), whether that folder is the firmware folder (here a shared bench
// folder, sticky and open to all as /tmp is, where another user may really plant) or the
// output folder, how the reader trusts it, and the run, answering whether what the file holds
// was taken.
template <class Test>
struct SReader
{
    const char* what;  // as the refusal names it
    const char* file;
    const char* text;
    bool firmware;
    quilfiles::ETrust trust;
    std::function<bool(Test&, const fs::path& file)> run;
};

// Runs read on a thread of its own, so one that waits on a pipe at file cannot hold the test:
// a writer that comes and goes then gives it its end. False when it waited.
inline bool ReadUnheld(const fs::path& file, const std::function<void()>& read)
{
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        read();
        ended = true;
    });
    const bool hung = !QuilWaitFor([&] { return ended.load(); }, 30000);
    if (hung)
        QuilWaitFor(
            [&] {
                const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                return ended.load();
            },
            30000);
    reader.join();
    return !hung;
}

// What else than the settings plants may lie in the place: the user's own file, one their
// private group may write (as umask 002 makes), another user's link to root's file, another
// user's pipe.
enum class EExtra { None, Own, OwnGroup, TheirLink, TheirPipe };

struct SPlant
{
    std::string what;
    EExtra extra;
    const quiltest::SPlantedFile* planted;
};

}  // namespace zvbreaders

// Every reader of a firmware image, an EEPROM image, a settings file beside the results or a
// dump the driver left opens it from its folder's checked descriptor, as the writers do: what
// another user put in its place (their file, their link to root's file, their pipe), a link
// and a file others may write are refused, said with the place and the reason, never waited on
// and never taken; a settings or code file a group of others may write is refused too, a dump
// is the user's whatever its group bits; the user's own file is taken, also one their private
// group may write.
TEST_F(ZvbWritersTest, EveryReaderOfAnImageASettingOrADumpTakesOnlyTheUsersOwnFile)
{
    using namespace zvbreaders;
    using SRead = SReader<ZvbWritersTest>;
    const SRead readers[] = {
        {"the firmware image", "wemp_patch_e2_hdr.bin", "20270101", true, quilfiles::ETrust::Settings,
         [](ZvbWritersTest&, const fs::path&) {
             ULMAX engine;
             unsigned char date[8] = {};
             engine.PLOX_GetFWBuildDate(date);
             return std::memcmp(date, "20270101", 8) == 0;
         }},
        {"the firmware image", "buffer.bin", "eeprom buffer", true, quilfiles::ETrust::Settings,
         [](ZvbWritersTest&, const fs::path&) {
             ULMAX engine;
             engine.Device().SetLoadBufferbinFileName("buffer.bin");
             return engine.Device().LoadBufferFile();
         }},
        {"the EEPROM image", "image.bin", "eeprom image", true, quilfiles::ETrust::Settings,
         [](ZvbWritersTest& t, const fs::path& file) {
             return t.OpenDriver()->PLOX_LoadbinFile(const_cast<char*>(file.c_str())) == 1;
         }},
        {"the settings file", "Setup.ini", "TSSI_CAL=0\n", false, quilfiles::ETrust::Settings,
         [](ZvbWritersTest&, const fs::path&) {
             ULMAX engine;
             return engine.Device().ReadSetupCfg() == 0 && engine.Device().SetupCfg.TSSI_CAL == 0;
         }},
        {"the settings file", "rxv.csv", "header\ns,0,4,7,1,1\n", false, quilfiles::ETrust::Settings,
         [](ZvbWritersTest& t, const fs::path& file) {
             t.WriteSettings("RxVectorSetting=rxv.csv\nRxVectorResult=rxv-out.csv\n");
             ULMAX engine;
             engine.DumpLog().ReadRxVectorSetting();
             return WritersRead(file.parent_path() / "rxv-out.csv") == "Name,s,\n";
         }},
        // A beamforming or MU file named without a folder: one of the settings beside the results.
        {"the settings file", "ru.ini",
         "[RUSettings]\nBand = 1\nSegment0Count = 1\nStaID0-0 = 3\nAlloc0-0 = C8\nRUIdx0-0 = 5\n", false,
         quilfiles::ETrust::Settings,
         [](ZvbWritersTest& t, const fs::path&) {
             return t.OpenCallback("", "")->PLOX_LoadRUSettingsFile(const_cast<char*>("ru.ini"), 0, 0, 0) == 1;
         }},
        {"the dump", "IQDump.txt", "1 2\n", false, quilfiles::ETrust::Output,
         [](ZvbWritersTest& t, const fs::path& file) {
             t.WriteSettings("DumpFileWait=0\n");
             std::ofstream(file.parent_path() / "IQDumpFinish.txt");
             ULMAX engine;
             engine.PLOX_IQDumpFromFile();
             // A dump taken is read and its done marker goes.
             return !fs::exists(file.parent_path() / "IQDumpFinish.txt");
         }},
    };
    std::vector<SPlant> plants = {{"the user's own file", EExtra::Own, nullptr},
                                  {"the user's own file their private group may write", EExtra::OwnGroup, nullptr},
                                  {"another user's link to root's file", EExtra::TheirLink, nullptr},
                                  {"another user's pipe", EExtra::TheirPipe, nullptr}};
    for (const quiltest::SPlantedFile& planted : quiltest::PlantedFileCases())
        plants.push_back({planted.what, EExtra::None, &planted});
    int round = 0;
    for (const SRead& r : readers) {
        for (const SPlant& p : plants) {
            SCOPED_TRACE(std::string(r.what) + " " + r.file + " over " + p.what);
            const bool other = p.extra == EExtra::TheirLink || p.extra == EExtra::TheirPipe ||
                               (p.planted && (p.planted->other || p.planted->otherGroup));
            if (other && !quiltest::OtherUserUnavailable().empty()) {
                std::printf("skipped \"%s\" over %s: %s\n", r.file, p.what.c_str(),
                            quiltest::OtherUserUnavailable().c_str());
                continue;
            }
            // A folder of each case's own: the library tells a place and reason once.
            const fs::path folder = Folder() / ("in-" + std::to_string(round++));
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            if (r.firmware)
                ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
            ::setenv(r.firmware ? "ZVB_FIRMWARE_DIR" : "ZVB_OUTPUT_DIR", folder.c_str(), 1);
            const fs::path file = folder / r.file;
            const fs::path own = Folder() / ("own-" + std::to_string(round));
            std::ofstream(own, std::ios::binary) << r.text;
            ASSERT_EQ(::chmod(own.c_str(), 0600), 0);
            bool taken = p.extra == EExtra::Own || p.extra == EExtra::OwnGroup;
            std::string why;
            switch (p.extra) {
            case EExtra::Own:
            case EExtra::OwnGroup:
                std::ofstream(file, std::ios::binary) << r.text;
                ASSERT_EQ(::chmod(file.c_str(), p.extra == EExtra::Own ? 0600 : 0660), 0);
                break;
            case EExtra::TheirLink:
                fs::create_symlink(own, file);
                ASSERT_TRUE(quiltest::GiveToOtherUser(file.string()));
                why = "it is a link";
                break;
            case EExtra::TheirPipe:
                ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
                ASSERT_TRUE(quiltest::GiveToOtherUser(file.string()));
                why = "it is not a regular file";
                break;
            case EExtra::None:
                ASSERT_EQ(quiltest::PlantFile(*p.planted, file.string(), r.text, own.string()), "");
                // A dump is the user's output whatever its group may do.
                taken = p.planted->otherGroup && r.trust == quilfiles::ETrust::Output;
                why = p.planted->why;
                break;
            }
            testing::internal::CaptureStderr();
            bool answer = false;
            const bool unheld = ReadUnheld(file, [&] { answer = r.run(*this, file); });
            const std::string told = testing::internal::GetCapturedStderr();
            m_driver.reset();
            EXPECT_TRUE(unheld) << "the reader waited on a pipe";
            EXPECT_EQ(answer, taken);
            if (!taken)
                EXPECT_NE(told.find(std::string("libZVBDLL: ") + r.what + " " + file.string() + " is refused: " + why),
                          std::string::npos)
                    << told;
            else
                EXPECT_EQ(told.find("is refused"), std::string::npos) << told;
        }
    }
    ::setenv("ZVB_FIRMWARE_DIR", Folder().c_str(), 1);
    ::setenv("ZVB_OUTPUT_DIR", Folder().c_str(), 1);
}

// The capture model reads the settings file as every reader of it does: a pipe (another user's
// where the tests may act as one) in its place is refused at once, never waited on, and its defaults hold; no file at all gives the
// defaults without a word.
TEST_F(ZvbWritersTest, TheCaptureSettingsReadersRefuseAPipeAndTakeNoFileSilently)
{
    const fs::path pipe = Folder() / "pipe.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    if (quiltest::OtherUserUnavailable().empty())
        ASSERT_TRUE(quiltest::GiveToOtherUser(pipe.string()));
    const struct
    {
        const char* what;
        fs::path settings;
        const char* told;  // nullptr: nothing
    } cases[] = {
        {"a pipe", pipe, "is refused: it is not a regular file; its settings are not read"},
        {"no file at all", Folder() / "missing.ini", nullptr},
    };
    int defaults = 0;
    {
        auto engine = OpenCallback("", "");
        defaults = engine->FftCapture().m_settings.m_nFFTTOTWIFI;
    }
    WriteSettings("FFTTOTWIFI=3\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = OpenCallback("FFTTOTWIFI=3\n", "");
        ::setenv("ZVBDLL_INI", c.settings.c_str(), 1);
        testing::internal::CaptureStderr();
        std::atomic<bool> ended{false};
        std::thread reader([&] {
            engine->FftCapture();
            engine->PLOX_SetFFTSettings(14, nullptr, 0, nullptr, 0);
            ended = true;
        });
        const bool hung = !QuilWaitFor([&] { return ended.load(); }, 30000);
        if (hung) {
            // A writer that comes and goes gives the waiting reader its end of file.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            reader.join();
        } else {
            reader.join();
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(hung) << "a reader waited on the pipe";
        if (c.told)
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        else
            EXPECT_EQ(told, "");
        EXPECT_EQ(engine->FftCapture().m_settings.m_nFFTTOTWIFI, defaults) << "the default holds";
        ::setenv("ZVBDLL_INI", (Folder() / "ZVBDLL.ini").c_str(), 1);
    }
}

// The port switch writes "Port.txt" into the current folder for its tool: from that folder's
// descriptor, checked as an output folder of the user's own, so one others may write into (a
// sticky shared folder) or another user's is refused with the reason, and a line the disk does
// not take fails the switch, said; the user's own folder takes it whatever its group may do.
TEST_F(ZvbWritersTest, ThePortFileGoesOnlyIntoACurrentFolderOfTheUsersOwnAndALostLineFailsTheSwitch)
{
    WriteSettings("PortPowerTool=/bin/true\n");
    CTmpfsVolume volume(256);
    const struct
    {
        const char* what;
        fs::path folder;
        mode_t mode;
        bool other;
        bool full;
        const char* why;  // nullptr: written
    } cases[] = {
        {"the user's own folder", Folder() / "own", 0700, false, false, nullptr},
        {"the user's own folder another user's group may write", Folder() / "group", 0770, false, false, nullptr},
        {"a sticky folder others may write into", Folder() / "shared", 01777, false, false,
         "the folder . is refused: others may write into it"},
        {"another user's folder", Folder() / "theirs", 0777, true, false,
         "the folder . is refused: it belongs to another user (uid 65534)"},
        {"a full disk", volume.Path().toStdString(), 0, false, true, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool otherGroup = c.mode == 0770;
        if ((c.other || otherGroup) && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        if (c.full && !volume.IsMounted()) {
            std::printf("skipped \"%s\": %s\n", c.what, volume.Why().toStdString().c_str());
            continue;
        }
        if (c.full) {
            ASSERT_TRUE(volume.Fill());
        } else {
            ASSERT_EQ(::mkdir(c.folder.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
            if (c.other)
                ASSERT_TRUE(quiltest::GiveToOtherUser(c.folder.string()));
            if (otherGroup)
                ASSERT_EQ(::chown(c.folder.c_str(), uid_t(-1), quiltest::kOtherGid), 0);
        }
        char old[4096];
        ASSERT_NE(::getcwd(old, sizeof old), nullptr);
        ASSERT_EQ(::chdir(c.folder.c_str()), 0);
        testing::internal::CaptureStderr();
        int result = -1;
        {
            ULMAX engine;
            result = engine.PLOX_ParallelOnOff(1, 0x378, 2, 0, 0, 0);
        }
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_EQ(::chdir(old), 0);
        if (c.why == nullptr) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(told, "");
            EXPECT_EQ(WritersRead(c.folder / "Port.txt"), "888,2\r\n");
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_NE(told.find(std::string("libZVBDLL: the result file Port.txt cannot be written: ") + c.why + "\n"),
                      std::string::npos)
                << told;
            EXPECT_EQ(WritersRead(c.folder / "Port.txt"), "");
        }
    }
}

// ZVB_OUTPUT_DIR below a sticky shared folder whose name x another user takes and gives back,
// round after round: as a link to their folder, whose CalResult.txt is a link to root's file;
// as a link to a folder of the user's own (to re-point later); as a folder of theirs holding such
// a link. Each calibration-result dump writes to the user's own result folder instead (the
// refusal said), and nothing the other user controls takes a line, however the rounds fall. The
// other user's side is a loop in a process of the test's own; the library runs in this one.
TEST_F(ZvbWritersTest, AResultFolderAnotherUserRepointsRoundAfterRoundNeverTakesALine)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    auto engine = OpenDriver();
    const fs::path state = Folder() / "state";
    const quiltest::CScopedVariable stateHome("XDG_STATE_HOME", state.c_str());
    const std::string secret = (Folder() / "root-secret.txt").string();
    std::ofstream(secret) << "root's secret\n";
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const quiltest::COtherUserRace race("ZVB_OUTPUT_DIR", "out", {{"out"}, {{"out/CalResult.txt", secret}}});
    ASSERT_EQ(race.Why(), "");
    const std::string& x = race.X();
    const std::string xOut = x + "/out";
    const std::string xFile = xOut + "/CalResult.txt";
    const std::string refused = "libZVBDLL: ZVB_OUTPUT_DIR " + xOut + " is refused: the folder " + x + " above it is refused: ";
    const std::string atTheLink = refused + "it is a link another user (uid 65534) owns";
    const std::string atTheirFolder = refused + "it belongs to another user (uid 65534)";
    std::string told;
    int rounds = 0, answered = 0;
    std::vector<std::string> wrong;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((rounds < 300 || race.Rounds() < 300 || told.find(atTheLink) == std::string::npos ||
            told.find(atTheirFolder) == std::string::npos) &&
           wrong.empty() && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        testing::internal::CaptureStderr();
        if (engine->PLOX_CalibrationResultDump(2, 0) == 1)
            ++answered;
        told += testing::internal::GetCapturedStderr();
        struct stat info {};
        if (::lstat(xFile.c_str(), &info) == 0 && info.st_uid == ::geteuid())
            wrong.push_back("a result file of the user's own was made in the other user's folder");
    }
    EXPECT_EQ(wrong, std::vector<std::string>()) << "in " << rounds << " rounds";
    EXPECT_EQ(WritersRead(secret), "root's secret\n");
    EXPECT_TRUE(fs::is_empty(race.Own() + "/out")) << "a line went through the other user's link to the user's folder";
    EXPECT_NE(told.find(atTheLink), std::string::npos) << told;
    EXPECT_NE(told.find(atTheirFolder), std::string::npos) << told;
    EXPECT_EQ(answered, rounds) << told;
    EXPECT_NE(WritersRead(state / "quil/wlan/CalResult.txt"), "");
    EXPECT_GE(race.Rounds(), 300);
    std::printf("%d dumps against %ld of the other user's rounds\n", rounds, race.Rounds());
}
