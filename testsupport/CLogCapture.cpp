#include "testsupport/CLogCapture.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

struct SCaptured {
    std::string category;
    QString text;
};

std::mutex g_mutex;
std::vector<SCaptured> g_captured;

QStringList Select(const char* category, bool inside)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QStringList lines;
    for (const SCaptured& captured : g_captured)
        if (category == nullptr || (captured.category == category) == inside)
            lines << captured.text;
    return lines;
}

}  // namespace

CLogCapture::CLogCapture()
{
    Clear();
    m_previous = qInstallMessageHandler(&CLogCapture::Handler);
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previous);
}

void CLogCapture::Handler(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_captured.push_back({context.category ? std::string(context.category) : std::string(), text});
}

QStringList CLogCapture::Lines() const
{
    return Select(nullptr, true);
}

QStringList CLogCapture::LinesOf(const char* category) const
{
    return Select(category, true);
}

QStringList CLogCapture::LinesOutside(const char* category) const
{
    return Select(category, false);
}

bool CLogCapture::Has(const QString& line) const
{
    return Lines().contains(line);
}

bool CLogCapture::HasContaining(const QString& fragment) const
{
    for (const QString& line : Lines())
        if (line.contains(fragment))
            return true;
    return false;
}

int CLogCapture::CountOf(const QString& line) const
{
    return Lines().count(line);
}

void CLogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_captured.clear();
}
