#pragma once
// A request page for a builder test whose every numeric member holds a value no other member
// has, from the member's whole path, within the range of the record field it goes to; each
// member added answers the value that field is to hold, so a test checks every field back by
// name. 0 and 1 are kept for the flags and fixed selectors a test sets itself.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "testsupport/DistinctValues.h"
#include "testsupport/PageModelFixture.h"

namespace quiltest {

// How a member's text becomes the field's value.
enum class EPageValue {
    Whole,     // the text is the value
    Position,  // the value is the text's position in the list the member offers
    Hundreds,  // a kHz text whose hundreds are the value (its remainder dropped)
    Times256,  // a decimal text in 1/256 units
    Times32,   // a decimal text in 1/32 units
};

class CDistinctPage {
public:
    CDistinctPage()
    {
        m_values.Take(0);
        m_values.Take(1);
    }

    // A member whose value the field of [minimum, maximum] is to hold; the value is returned.
    std::int64_t Add(int group, const char* member, EPageValue kind, std::int64_t minimum, std::int64_t maximum,
                     bool response = false)
    {
        const QString path = QString::fromUtf8("%1.group%2.%3")
                                 .arg(QLatin1String(response ? "response" : "request"))
                                 .arg(group)
                                 .arg(QLatin1String(member));
        const std::int64_t value = m_values.For(path, minimum, maximum);
        QString text;
        QStringList offered;
        switch (kind) {
        case EPageValue::Whole:
            text = QString::number(value);
            break;
        case EPageValue::Position:
            for (std::int64_t k = 0; k <= maximum; ++k)
                offered << QString::fromUtf8("%1 entry %2").arg(QLatin1String(member)).arg(k);
            text = offered.at(int(value));
            break;
        case EPageValue::Hundreds:
            text = QString::number(value * 100 + std::int64_t(NameSeed(path) % 100u));
            break;
        case EPageValue::Times256:
            text = QString::number(double(value) / 256.0, 'f', 8);
            break;
        case EPageValue::Times32:
            text = QString::number(double(value) / 32.0, 'f', 5);
            break;
        }
        m_members.push_back({group, QLatin1String(member), text, offered, response});
        return value;
    }

    // A member the test fixes (a flag, a selector), with the list it offers, if any.
    void Set(int group, const char* member, const char* text, const QStringList& offered = {}, bool response = false)
    {
        m_members.push_back({group, QLatin1String(member), QLatin1String(text), offered, response});
    }

    // A request table's column of `count` cells, each a whole number of [minimum, maximum] of
    // its own ("request.group2.dlFreq[3]"); the values are returned.
    std::vector<std::int64_t> AddColumn(int group, const char* member, int count, std::int64_t minimum,
                                        std::int64_t maximum)
    {
        std::vector<std::int64_t> values;
        QStringList texts;
        for (int k = 0; k < count; ++k) {
            const QString path = QString::fromUtf8("request.group%1.%2[%3]").arg(group).arg(QLatin1String(member)).arg(k);
            values.push_back(m_values.For(path, minimum, maximum));
            texts << QString::number(values.back());
        }
        m_columns.push_back({group, QLatin1String(member), texts});
        return values;
    }

    QJsonObject Page() const
    {
        QJsonObject page = MakePageModel(m_members);
        for (const SColumn& c : m_columns)
            SetPageModelColumn(&page, c.group, c.member, c.cells);
        return page;
    }

private:
    struct SColumn {
        int group;
        QString member;
        QStringList cells;
    };
    CDistinctValues m_values;
    std::vector<SPageModelMember> m_members;
    std::vector<SColumn> m_columns;
};

// A record field checked back: its name, the value it is to hold, and how to read it.
template <typename Record>
struct SFieldBack {
    std::string field;
    std::int64_t expected;
    std::int64_t (*read)(const Record&);
};

// A record field read back: its name in the record, the value the page gave it, what it holds.
struct SFieldRead {
    std::string field;
    std::int64_t expected;
    std::int64_t got;
};
using FieldReads = std::vector<SFieldRead>;

// The reads of one part of a record (`at`, such as "carrier[1].") whose values a map holds by
// field name; a field the map lacks is to hold 0. `row("band", c.band)` adds one.
class CNamedReads {
public:
    CNamedReads(FieldReads* out, const std::map<std::string, std::int64_t>& expected, std::string at)
        : m_out(out), m_expected(expected), m_at(std::move(at))
    {
    }
    void operator()(const char* name, std::int64_t got) const
    {
        const auto it = m_expected.find(name);
        m_out->push_back({m_at + name, it == m_expected.end() ? 0 : it->second, got});
    }

private:
    FieldReads* m_out;
    const std::map<std::string, std::int64_t>& m_expected;
    std::string m_at;
};

// Each field read back holds the value it is to hold (a failure names the label and the field).
inline void ExpectFieldReads(const FieldReads& reads, const std::string& label)
{
    for (const SFieldRead& f : reads)
        EXPECT_EQ(f.got, f.expected) << label << ": " << f.field;
}

// Every entry of a record's array; the entries past those the page gave are to stay 0.
template <typename Array>
void AppendArrayReads(FieldReads* out, const std::string& name, const Array& got, const std::vector<std::int64_t>& expected)
{
    const std::size_t n = sizeof got / sizeof got[0];
    for (std::size_t k = 0; k < n; ++k)
        out->push_back({name + "[" + std::to_string(k) + "]", k < expected.size() ? expected[k] : 0, got[k]});
}

}  // namespace quiltest
