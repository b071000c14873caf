#include "CTremoLogCapture.h"

#include "TremoComm/ModuleLog.h"

#include <mutex>

namespace {

std::mutex g_captureLock;
std::vector<std::string> g_capturedLines;

}  // namespace

CTremoLogCapture::CTremoLogCapture()
{
    Clear();
    tremo::ModuleLog::SetCallback(&CTremoLogCapture::Collect);
}

CTremoLogCapture::~CTremoLogCapture() { tremo::ModuleLog::SetCallback(nullptr); }

void CTremoLogCapture::Collect(const char* text, int, int, int)
{
    std::lock_guard<std::mutex> guard(g_captureLock);
    g_capturedLines.emplace_back(text);
}

std::vector<std::string> CTremoLogCapture::Lines() const
{
    std::lock_guard<std::mutex> guard(g_captureLock);
    return g_capturedLines;
}

int CTremoLogCapture::CountContaining(const std::string& fragment) const
{
    std::lock_guard<std::mutex> guard(g_captureLock);
    int count = 0;
    for (const std::string& line : g_capturedLines)
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

void CTremoLogCapture::Clear()
{
    std::lock_guard<std::mutex> guard(g_captureLock);
    g_capturedLines.clear();
}
