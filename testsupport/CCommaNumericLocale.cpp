#include "testsupport/CCommaNumericLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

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
    // Only LC_NUMERIC is switched, so only it is compiled, over the plain ASCII character map:
    // building the whole locale (collation above all) costs seconds of CPU for each test that
    // asks. localedef warns about the categories left out (exit status 1) and still writes them
    // with their defaults; whether the result has its decimal comma is what TrySet checks.
    QFile source(m_dir->filePath(QString::fromUtf8("numeric.src")));
    if (!source.open(QIODevice::WriteOnly) || source.write("LC_NUMERIC\ncopy \"de_DE\"\nEND LC_NUMERIC\n") < 0)
        return;
    source.close();
    if (CompileAndSet(QString::fromUtf8("de_DE"),
                      {QString::fromUtf8("-c"), QString::fromUtf8("-i"), source.fileName(), QString::fromUtf8("-f"),
                       QString::fromUtf8("ANSI_X3.4-1968")}))
        return;
    CompileAndSet(QString::fromUtf8("de_DE.UTF-8"),
                  {QString::fromUtf8("-i"), QString::fromUtf8("de_DE"), QString::fromUtf8("-f"), QString::fromUtf8("UTF-8")});
}

bool CCommaNumericLocale::CompileAndSet(const QString& name, QStringList arguments)
{
    arguments << m_dir->filePath(name);
    QProcess localedef;
    localedef.start(QString::fromUtf8("localedef"), arguments);
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit
        || localedef.exitCode() > 1)
        return false;
    if (!m_setLocPath) {
        const char* old = std::getenv("LOCPATH");
        m_hadLocPath = old != nullptr;
        if (old)
            m_oldLocPath = old;
        setenv("LOCPATH", m_dir->path().toLocal8Bit().constData(), 1);
        m_setLocPath = true;
    }
    return TrySet(name.toLocal8Bit().constData());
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
