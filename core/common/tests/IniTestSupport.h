#pragma once
// Helpers shared by the INI tests: capture of the "quil.ini" log category and a numeric
// locale that writes decimal commas.
#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

// Whole-file reads and writes of the tests; a file that cannot be read reads as empty.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class CIniLogCapture {
public:
    CIniLogCapture()
    {
        Messages().clear();
        OtherMessages().clear();
        // The category is silent unless the logging rules switch it on, as a user would.
        QLoggingCategory::setFilterRules(QStringLiteral("quil.ini.debug=true"));
        m_previous = qInstallMessageHandler(&CIniLogCapture::Handler);
    }
    ~CIniLogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }
    static QStringList& OtherMessages()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && std::strcmp(context.category, "quil.ini") == 0)
            Messages() << message;
        else
            OtherMessages() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// Switches LC_NUMERIC to a locale with a decimal comma for the object's lifetime. When the
// system has none, one is compiled into a temporary folder (LOCPATH) if localedef and the
// locale sources are there; Active() is false when neither works.
class CCommaNumericLocale {
public:
    CCommaNumericLocale()
    {
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            if (TrySet(name))
                return;
        }
        m_dir.reset(new QTemporaryDir);
        if (!m_dir->isValid() || !QFile::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")))
            return;
        const QString target = m_dir->filePath(QStringLiteral("de_DE.UTF-8"));
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                         target});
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
    ~CCommaNumericLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.constData());
        if (m_setLocPath) {
            if (m_hadLocPath)
                setenv("LOCPATH", m_oldLocPath.constData(), 1);
            else
                unsetenv("LOCPATH");
        }
    }
    bool Active() const { return m_active; }

private:
    bool TrySet(const char* name)
    {
        if (!std::setlocale(LC_NUMERIC, name))
            return false;
        m_active = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        if (!m_active)
            std::setlocale(LC_NUMERIC, m_previous.constData());
        return m_active;
    }

    QByteArray m_previous;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_oldLocPath;
    bool m_hadLocPath = false;
    bool m_setLocPath = false;
    bool m_active = false;
};
