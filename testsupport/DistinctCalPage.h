#pragma once
// A calibration page whose every data member holds a value of its whole path (group, member and
// table element) that no other member of its kind has, taken from the member's own trait: a
// "range" member a whole number of its range, a "pointRange" one a multiple of a step within it
// (0.5 by default: exact in tenths and in 1/32 units alike), a "list" one an entry its list offers, a table
// member one such value per element. The page's values are then checked back by name against the
// model a response builder made from the record the page was written into, so a field read or
// written for another shows. Members of a range narrower than their count (0/1 switches, lists
// of three modes) cannot all differ; they still take the values of their names. An
// "unsignedRange" member is sent in base 10.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>

#include "testsupport/DistinctValues.h"

namespace quiltest {

struct SCalPageValues {
    QJsonObject page;                   // the model with the values as the page sends them
    std::map<QString, QString> sent;    // "group3.pRf1" or "group10.paHighPaGain[4]": the text sent
    std::set<QString> lists;            // the members whose texts are list entries
    std::set<QString> repeated;         // the values that more than one member holds
};

namespace distinct_cal_page {

inline bool RangeOf(const QJsonObject& trait, double* minimum, double* maximum)
{
    QJsonObject range = trait.value(QLatin1String("value")).toObject();
    if (range.isEmpty()) {
        const QJsonObject pairs = trait.value(QLatin1String("valuePair")).toObject();
        if (!pairs.isEmpty())
            range = pairs.begin().value().toObject();
    }
    if (!range.contains(QLatin1String("min")) || !range.contains(QLatin1String("max")))
        return false;
    // An "unsignedRange" gives its ends as texts.
    const auto end = [](const QJsonValue& v) { return v.isString() ? v.toString().toDouble() : v.toDouble(); };
    *minimum = end(range.value(QLatin1String("min")));
    *maximum = end(range.value(QLatin1String("max")));
    return *minimum <= *maximum;
}

}  // namespace distinct_cal_page

// Fills model's calDataIf.data groups; members named in skip ("group9.pga12aPaMode") keep the
// model's value and are not checked.
// A "pointRange" member takes multiples of step (0.5 by default; 1/32 where every field is in
// 1/32 units and a table holds more cells than its range has halves).
inline SCalPageValues DistinctCalPage(QJsonObject model, const std::set<QString>& skip = {}, double step = 0.5)
{
    using namespace distinct_cal_page;
    SCalPageValues result;
    CDistinctValues wholes;
    CDistinctValues halves;
    std::map<QString, CDistinctValues> entries;  // by the list's texts: members of one list differ
    std::map<QString, int> holders;
    QJsonObject calDataIf = model.value(QLatin1String("calDataIf")).toObject();
    QJsonObject data = calDataIf.value(QLatin1String("data")).toObject();
    for (auto g = data.begin(); g != data.end(); ++g) {
        QJsonObject group = g.value().toObject();
        const QJsonObject properties = group.value(QLatin1String("memberProperty")).toObject();
        const int count = properties.value(QLatin1String("dimentionCount")).toInt(0);
        const bool table = group.value(QLatin1String("groupType")).toInt() == 3 || count > 0;
        QJsonObject values = group.value(QLatin1String("memberValue")).toObject();
        for (auto m = properties.begin(); m != properties.end(); ++m) {
            const QJsonObject trait = m.value().toObject().value(QLatin1String("trait")).toObject();
            const QString kind = trait.value(QLatin1String("dataType")).toString();
            const QString member = g.key() + QLatin1Char('.') + m.key();
            if (trait.isEmpty() || skip.count(member) != 0)
                continue;
            const QJsonArray offered = trait.value(QLatin1String("value")).toArray();
            double minimum = 0;
            double maximum = 0;
            const bool whole = kind == QLatin1String("range") || kind == QLatin1String("unsignedRange");
            const bool numeric = (whole || kind == QLatin1String("pointRange")) && RangeOf(trait, &minimum, &maximum);
            if (!numeric && !(kind == QLatin1String("list") && !offered.isEmpty()))
                continue;
            const auto valueOf = [&](const QString& name) {
                if (kind == QLatin1String("list")) {
                    const QString key = QString::fromUtf8(QJsonDocument(offered).toJson(QJsonDocument::Compact));
                    std::int64_t at = entries[key].For(name, 0, offered.size() - 1);
                    if (at < 0)
                        at = std::int64_t(NameSeed(name) % std::uint32_t(offered.size()));
                    result.lists.insert(name);
                    return offered.at(int(at)).toString();
                }
                const std::int64_t lo = std::int64_t(std::ceil(whole ? minimum : minimum / step));
                const std::int64_t hi = std::int64_t(std::floor(whole ? maximum : maximum / step));
                CDistinctValues& set = whole ? wholes : halves;
                std::int64_t v = set.For(name, lo, hi);
                if (v < lo)
                    v = lo + std::int64_t(NameSeed(name) % std::uint64_t(hi - lo + 1));
                return whole ? QString::number(v) : QString::number(double(v) * step, 'f', 5);
            };
            if (table) {
                QJsonArray texts;
                for (int e = 0; e < count; ++e) {
                    const QString name = member + QStringLiteral("[%1]").arg(e);
                    const QString text = valueOf(name);
                    result.sent[name] = text;
                    ++holders[text];
                    texts.append(text);
                }
                values.insert(m.key(), texts);
            } else {
                const QString text = valueOf(member);
                result.sent[member] = text;
                ++holders[text];
                values.insert(m.key(), text);
            }
        }
        group.insert(QLatin1String("memberValue"), values);
        data.insert(g.key(), group);
    }
    for (const auto& h : holders)
        if (h.second > 1)
            result.repeated.insert(h.first);
    calDataIf.insert(QLatin1String("data"), data);
    model.insert(QLatin1String("calDataIf"), calDataIf);
    result.page = model;
    return result;
}

// The value the model shows for "group3.pRf1" or "group10.paHighPaGain[4]".
inline QString CalPageShown(const QJsonObject& model, const QString& name)
{
    const int bracket = name.indexOf(QLatin1Char('['));
    const QString member = bracket < 0 ? name : name.left(bracket);
    const QJsonValue shown = model.value(QLatin1String("calDataIf"))
                                 .toObject()
                                 .value(QLatin1String("data"))
                                 .toObject()
                                 .value(member.section(QLatin1Char('.'), 0, 0))
                                 .toObject()
                                 .value(QLatin1String("memberProperty"))
                                 .toObject()
                                 .value(member.section(QLatin1Char('.'), 1))
                                 .toObject()
                                 .value(QLatin1String("trait"))
                                 .toObject()
                                 .value(QLatin1String("defaultValue"));
    if (bracket < 0)
        return shown.isString() ? shown.toString() : QStringLiteral("<absent>");
    const int element = name.mid(bracket + 1).chopped(1).toInt();
    const QJsonArray texts = shown.toArray();
    return element < texts.size() ? texts.at(element).toString() : QStringLiteral("<absent>");
}

// Every value sent comes back under its own name: list entries as the same text, numbers as the
// same number whatever the page's number format. Members in skip are not compared.
inline void ExpectCalPageBack(const QJsonObject& shown, const SCalPageValues& values, const std::string& label,
                              const std::set<QString>& skip = {})
{
    for (const auto& s : values.sent) {
        const QString member = s.first.section(QLatin1Char('['), 0, 0);
        if (skip.count(member) != 0)
            continue;
        const QString back = CalPageShown(shown, s.first);
        if (values.lists.count(s.first) != 0) {
            EXPECT_EQ(back, s.second) << label << ": " << s.first.toStdString();
        } else {
            bool ok = false;
            const double number = back.toDouble(&ok);
            EXPECT_TRUE(ok && number == s.second.toDouble())
                << label << ": " << s.first.toStdString() << " sent " << s.second.toStdString() << ", shown "
                << back.toStdString();
        }
    }
}

}  // namespace quiltest
