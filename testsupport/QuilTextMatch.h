#pragma once

// Pattern checks of the tests' texts through Qt's expressions, which every test program links
// already: <regex> made each compilation that used it about two seconds of processor time
// longer in the sanitizer build.

#include <string>

#include <QRegularExpression>
#include <QString>

namespace quiltest {

// True when the whole of text matches pattern; false for a pattern that does not compile, so
// that a mistyped pattern fails its check instead of passing it.
inline bool MatchesWhole(const std::string& text, const std::string& pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
    return expression.isValid() && expression.match(QString::fromStdString(text)).hasMatch();
}

}  // namespace quiltest
