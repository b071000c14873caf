#include "testsupport/CCommaNumericLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QProcess>
#include <QString>

CCommaNumericLocale::CCommaNumericLocale()
{
    m_previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (TrySet(name))
            return;
    }
    m_dir.reset(new QTemporaryDir);
    if (!m_dir->isValid() || !QFile::exists(QString::fromUtf8("/usr/share/i18n/locales/de_DE")))
        return;
    const QString target = m_dir->filePath(QString::fromUtf8("de_DE.UTF-8"));
    QProcess localedef;
    localedef.start(QString::fromUtf8("localedef"), {QString::fromUtf8("-i"), QString::fromUtf8("de_DE"), QString::fromUtf8("-f"),
                                                  QString::fromUtf8("UTF-8"), target});
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        return;
    const char* old = std::getenv("LOCPATH");
    m_hadLocPath = old != nullptr;
    if (old)
        m_oldLocPath = old;
    setenv("LOCPATH", m_dir->path().toLocal8Bit().constData(), 1);
    m_setLocPath = true;
    TrySet("de_DE.UTF-8");
}

CCommaNumericLocale::~CCommaNumericLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.constData());
    if (m_setLocPath) {
        if (m_hadLocPath)
            setenv("LOCPATH", m_oldLocPath.constData(), 1);
        else
            unsetenv("LOCPATH");
    }
}

bool CCommaNumericLocale::TrySet(const char* name)
{
    if (!std::setlocale(LC_NUMERIC, name))
        return false;
    m_active = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    if (!m_active)
        std::setlocale(LC_NUMERIC, m_previous.constData());
    return m_active;
}
