/*
 * Takes over Qt's message handler and stores the messages in one process-wide list, which the
 * queries then filter. The handler is a plain function without an object pointer, so the list and
 * its mutex live at namespace level and are shared by the captures. Constructing a capture empties
 * that list, even when another capture is still alive.
 */
#include "testsupport/CLogCapture.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <QLoggingCategory>

namespace {

struct SCaptured {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex g_mutex;
std::vector<SCaptured> g_captured;

// Returns a copy, so the lock is already free while a caller walks the lines and workers can go on
// logging.
std::vector<SCaptured> Captured()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_captured;
}

// A null category takes every line, whatever inside says. Otherwise, with lines of "a" and "b" and
// category "a", inside true gives the first and false the second.
QStringList Select(const char* category, bool inside)
{
    QStringList lines;
    for (const SCaptured& captured : Captured())
        if (category == nullptr || (captured.category == category) == inside)
            lines << captured.text;
    return lines;
}

// An empty list holds for any line, so Has(type, {}) asks only whether a message of that type
// came.
bool HoldsAll(const QString& line, const QStringList& fragments)
{
    return std::all_of(fragments.begin(), fragments.end(),
                       [&line](const QString& fragment) { return line.contains(fragment); });
}

}  // namespace

CLogCapture::CLogCapture(const QString& filterRules) : m_setRules(!filterRules.isEmpty())
{
    Clear();
    if (m_setRules)
        QLoggingCategory::setFilterRules(filterRules);
    m_previous = qInstallMessageHandler(&CLogCapture::Handler);
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previous);
    // Only a capture that set rules clears them; one built without rules leaves the program's
    // rules alone.
    if (m_setRules)
        QLoggingCategory::setFilterRules(QString());
}

void CLogCapture::Handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // A std::string cannot be built from a null pointer, so a message without a category is stored
    // under an empty name.
    g_captured.push_back({type, context.category ? std::string(context.category) : std::string(), text});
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
    const QStringList lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&fragment](const QString& line) { return line.contains(fragment); });
}

int CLogCapture::CountOf(const QString& line) const
{
    return Lines().count(line);
}

bool CLogCapture::Has(QtMsgType type, const QStringList& fragments) const
{
    for (const SCaptured& captured : Captured())
        if (captured.type == type && HoldsAll(captured.text, fragments))
            return true;
    return false;
}

int CLogCapture::CountContaining(QtMsgType type, const QString& fragment) const
{
    int count = 0;
    for (const SCaptured& captured : Captured())
        if (captured.type == type && captured.text.contains(fragment))
            ++count;
    return count;
}

void CLogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_captured.clear();
}
