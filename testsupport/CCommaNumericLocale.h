#pragma once
// Switches LC_NUMERIC to a locale with a decimal comma for the object's lifetime. When the
// system has none, one is compiled into a temporary folder (LOCPATH) if localedef and the
// locale sources are there; Active() is false when neither works.
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CCommaNumericLocale {
public:
    CCommaNumericLocale();
    ~CCommaNumericLocale();
    CCommaNumericLocale(const CCommaNumericLocale&) = delete;
    CCommaNumericLocale& operator=(const CCommaNumericLocale&) = delete;
    bool Active() const { return m_active; }

private:
    bool TrySet(const char* name);
    // Compiles a locale into the temporary folder as name (arguments without the output) and
    // switches to it.
    bool CompileAndSet(const QString& name, QStringList arguments);

    QByteArray m_previous;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_oldLocPath;
    bool m_hadLocPath = false;
    bool m_setLocPath = false;
    bool m_active = false;
};
