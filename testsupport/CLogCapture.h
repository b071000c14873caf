#pragma once
// Collects the Qt messages of the process while alive and restores the previous handler after.
// Messages from any thread land in the same list, so a capture also sees what workers log.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CLogCapture {
public:
    // filterRules, when given, are the logging rules while the capture lives ("quil.common.ini.debug=
    // true" for a category that is silent unless switched on, as a user would).
    explicit CLogCapture(const QString& filterRules = QString());
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Every line so far, in order.
    QStringList Lines() const;
    // The lines of one logging category ("quil.common.ini"), and those of every other one.
    QStringList LinesOf(const char* category) const;
    QStringList LinesOutside(const char* category) const;
    bool Has(const QString& line) const;                // an exact line
    bool HasContaining(const QString& fragment) const;  // a line holding the fragment
    int CountOf(const QString& line) const;
    // Of one message type: a line holding every fragment, and the lines holding one.
    bool Has(QtMsgType type, const QStringList& fragments) const;
    int CountContaining(QtMsgType type, const QString& fragment) const;
    void Clear();

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous = nullptr;
    bool m_setRules = false;
};
