// The capture's result files: each is put in place whole, so a capture whose file cannot be
// written to its end (a full disk) leaves the earlier file of the name as it was and sends no
// done marker.
#include "ZvbTestSupport.h"

#include "wlan/fft/CFftAdcFile.h"
#include "wlan/fft/CFftCapture.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ZvbAdcFileTest : public CZvbTest
{
protected:
    // One path's spectrum file (the chip of no family writes one file per path).
    bool Save()
    {
        m_capture.m_settings.m_nFFTTOTWIFI = 1;
        CFftAdcFile::SRequest request;
        request.file = (Folder() / "cap.adc").string();
        request.doneFile = (Folder() / "cap.done").string();
        request.saveIQ = false;  // the spectrum: a header and 512 lines
        return CFftAdcFile::Save(m_capture, request);
    }
    CFftCapture m_capture;
};

TEST_F(ZvbAdcFileTest, AWholeCaptureReplacesTheEarlierFileAndThenMarksItDone)
{
    std::ofstream(Folder() / "cap0.adc") << "earlier capture\n";
    ASSERT_TRUE(Save());
    const std::string text = ReadAll(Folder() / "cap0.adc");
    EXPECT_EQ(text.rfind("%(Freq , Power)\n", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 513);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "cap.done"));
}

TEST_F(ZvbAdcFileTest, ACaptureThatFillsTheDiskKeepsTheEarlierFileAndMarksNothing)
{
    std::ofstream(Folder() / "cap0.adc") << "earlier capture\n";
    rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 1000;  // the spectrum file takes several kilobytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved = Save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(Folder() / "cap0.adc"), "earlier capture\n");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "cap.done"));
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename().string().find("cap0.adc."), std::string::npos) << entry.path();
}

}  // namespace
