#include "items/c2k/CC2kFileValueCheck.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "common/TIniFile.h"

namespace {

thread_local CC2kFileValueCheck* t_innermostCheck = nullptr;

// Stands for a missing key: ReadString hands the default back as it is, and no stored value
// holds this byte.
constexpr const char* kMissing = "\x01";

// The key's text, or false when the key is not there. One look-up: merges read thousands.
bool TextOf(TIniFile* file, const char* section, const char* key, std::string* text)
{
    *text = file->ReadString(section, key, kMissing);
    return *text != kMissing;
}

// Calls take(first, last) for each comma-separated entry of text, blanks around it dropped;
// returns how many entries there were, or -1 as soon as take refuses one.
template <typename Take>
int ForEachEntry(const std::string& text, Take take)
{
    int count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (true) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', std::size_t(end - p)));
        const char* last = comma != nullptr ? comma : end;
        const char* first = p;
        while (first < last && (*first == ' ' || *first == '\t'))
            ++first;
        const char* stop = last;
        while (stop > first && (stop[-1] == ' ' || stop[-1] == '\t'))
            --stop;
        ++count;
        if (!take(first, stop))
            return -1;
        if (comma == nullptr)
            return count;
        p = comma + 1;
    }
}

QString ListOf(int count, const char* what)
{
    return count == 1 ? QStringLiteral("a %1").arg(QLatin1String(what))
                      : QStringLiteral("a list of %1 %2s").arg(count).arg(QLatin1String(what));
}

QString NotA(const std::string& text, int count, const char* what)
{
    return QLatin1Char('\'') + QString::fromStdString(text) + QStringLiteral("' is not ") + ListOf(count, what);
}

// A finite number in C-locale form, the whole of [first, last) ("nan", "inf" and numbers
// beyond a double are none).
bool ToFinite(const char* first, const char* last, double* value)
{
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    const std::from_chars_result r = std::from_chars(first, last, *value);
    return r.ec == std::errc() && r.ptr == last && std::isfinite(*value);
}

}  // namespace

CC2kFileValueCheck::CC2kFileValueCheck() : m_outer(t_innermostCheck)
{
    t_innermostCheck = this;
}

CC2kFileValueCheck::~CC2kFileValueCheck()
{
    t_innermostCheck = m_outer;
}

bool CC2kFileValueCheck::IsOpen()
{
    return t_innermostCheck != nullptr;
}

void CC2kFileValueCheck::Fail(const char* section, const char* key, const QString& why)
{
    CC2kFileValueCheck* check = t_innermostCheck;
    if (check == nullptr || !check->m_failure.isEmpty())
        return;
    check->m_failure = QString::fromUtf8(section) + QStringLiteral(": ") +
                       (key != nullptr ? QString::fromUtf8(key) + QStringLiteral(": ") : QString()) + why;
}

void CC2kFileValueCheck::MissingSection(const char* section)
{
    if (IsOpen())
        Fail(section, nullptr, QStringLiteral("the section is missing"));
}

void CC2kFileValueCheck::CheckWholeNumbers(TIniFile* file, const char* section, const char* key, int count,
                                           std::int64_t lowest, std::int64_t highest)
{
    if (!IsOpen() || file == nullptr || t_innermostCheck->HasFailure())
        return;
    std::string text;
    if (!TextOf(file, section, key, &text))
        return Fail(section, key, QStringLiteral("the key is missing"));
    QString outside;
    const int entries = ForEachEntry(text, [&](const char* first, const char* last) {
        double value = 0;
        if (!ToFinite(first, last, &value) || value != std::trunc(value))
            return false;
        if (value < double(lowest) || value > double(highest)) {
            outside = QStringLiteral("'%1' is outside %2 to %3")
                          .arg(QString::fromUtf8(first, int(last - first)))
                          .arg(qlonglong(lowest))
                          .arg(qlonglong(highest));
            return false;
        }
        return true;
    });
    if (!outside.isEmpty())
        return Fail(section, key, outside);
    if (entries != count)
        return Fail(section, key, NotA(text, count, entries < 0 ? "whole number" : "number"));
}

void CC2kFileValueCheck::CheckReals(TIniFile* file, const char* section, const char* key, int count, double lowest,
                                    double highest)
{
    if (!IsOpen() || file == nullptr || t_innermostCheck->HasFailure())
        return;
    std::string text;
    if (!TextOf(file, section, key, &text))
        return Fail(section, key, QStringLiteral("the key is missing"));
    QString outside;
    const int entries = ForEachEntry(text, [&](const char* first, const char* last) {
        double value = 0;
        if (!ToFinite(first, last, &value))
            return false;
        if (value < lowest || value > highest) {
            outside = QStringLiteral("'%1' is outside %2 to %3")
                          .arg(QString::fromUtf8(first, int(last - first)))
                          .arg(lowest, 0, 'g', 17)
                          .arg(highest, 0, 'g', 17);
            return false;
        }
        return true;
    });
    if (!outside.isEmpty())
        return Fail(section, key, outside);
    if (entries != count)
        return Fail(section, key, NotA(text, count, "number"));
}

void CC2kFileValueCheck::CheckLetters(TIniFile* file, const char* section, const char* key, int count)
{
    if (!IsOpen() || file == nullptr || t_innermostCheck->HasFailure())
        return;
    std::string text;
    if (!TextOf(file, section, key, &text))
        return Fail(section, key, QStringLiteral("the key is missing"));
    const int entries = ForEachEntry(text, [](const char* first, const char* last) {
        return last - first == 1 && ((*first >= 'A' && *first <= 'Z') || (*first >= 'a' && *first <= 'z'));
    });
    if (entries != count)
        return Fail(section, key, NotA(text, count, "letter"));
}
