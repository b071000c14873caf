#include "common/CValueParseScope.h"

namespace {

thread_local CValueParseScope* t_innermostValueScope = nullptr;

}  // namespace

CValueParseScope::CValueParseScope() : m_outer(t_innermostValueScope)
{
    t_innermostValueScope = this;
}

CValueParseScope::~CValueParseScope()
{
    t_innermostValueScope = m_outer;
}

bool CValueParseScope::IsOpen()
{
    return t_innermostValueScope != nullptr;
}

void CValueParseScope::NoteRead(const char* section, const char* key, const char* value)
{
    CValueParseScope* scope = t_innermostValueScope;
    if (scope == nullptr)
        return;
    scope->m_section.assign(section ? section : "");
    scope->m_key.assign(key ? key : "");
    scope->m_value.assign(value ? value : "");
}

void CValueParseScope::Reject(const char* text, bool isList)
{
    CValueParseScope* scope = t_innermostValueScope;
    if (scope == nullptr || !scope->m_failure.isEmpty())
        return;
    const char* value = text ? text : "";
    QString where;
    if (!scope->m_key.empty() && scope->m_value == value)
        where = QString::fromUtf8(scope->m_section.c_str()) + QStringLiteral(": ") +
                QString::fromUtf8(scope->m_key.c_str()) + QStringLiteral(": ");
    scope->m_failure = where + QLatin1Char('\'') + QString::fromUtf8(value) + QLatin1Char('\'') +
                       (isList ? QStringLiteral(" is not a list of numbers") : QStringLiteral(" is not a number"));
}
