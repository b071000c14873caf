// Every whole-number box (hexadecimal or decimal) of a page whose commands send its boxes for the
// handset to keep (a register written: the pages `list-pages` names in a Send line) reaches the
// handset as the very value typed: each box typed at its minimum, at a value inside and at its
// maximum, the page's send buttons pressed, and the word the handset received in some field of
// what they sent is that value at all three. The judge is what the simulated handset decoded from
// the command's own layout and keeps in its state ("Received/<command>.<field>", `list-held`),
// never the page's encoder. A value one past an end is refused or becomes that end.
//
// The boxes come from the window's own listing (`list-cells sent` on each such page). In CI the
// first handset of each family that shows such a page; with QUIL_BOXEDIT_FULL=1 every handset of
// the family.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <ostream>

namespace host_command_box {

struct SCommandBoxFamily {
    const char* prefix;  // the example handsets whose file name begins so
    const char* plugin;
};

const SCommandBoxFamily kCommandBoxFamilies[] = {
    {"c2k", "C2K Radio Bench"},
    {"mmrf", "MM Radio Bench"},
    {"tdscdma-", "TDSCDMA Radio Bench"},
};

struct SCommandBoxHandset {
    QString profile;
    QString plugin;
};

void PrintTo(const SCommandBoxHandset& h, std::ostream* os)
{
    *os << h.profile.toStdString() << " in " << h.plugin.toStdString();
}

bool IsCommandBoxFull()
{
    return qEnvironmentVariableIntValue("QUIL_BOXEDIT_FULL") != 0;
}

std::vector<SCommandBoxHandset> CommandBoxHandsets()
{
    std::vector<SCommandBoxHandset> handsets;
    for (const SCommandBoxFamily& family : kCommandBoxFamilies)
        for (const QString& profile : hostrun::ExampleProfileNames())
            if (profile.startsWith(QLatin1String(family.prefix)))
                handsets.push_back({profile, QLatin1String(family.plugin)});
    return handsets;
}

// A whole-number box of a `Cell` line: the step that sets it, its limits and the digits it takes.
struct SCommandBox {
    QString page;
    QString widget;
    qint64 minimum = 0;
    qint64 maximum = 0;
    int base = 10;
};

// The pages of a listing with a Send line, each with its send buttons.
QMap<QString, QStringList> SendPages(const QString& output)
{
    QMap<QString, QStringList> pages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 3 || parts.at(0) != QLatin1String("Send"))
            continue;
        for (const QString& part : parts.mid(2))
            if (!part.endsWith(QLatin1String(":off")))
                pages[parts.at(1)] << part.section(QLatin1Char('='), 1);
    }
    return pages;
}

// The whole-number boxes of the `Cell` lines of those pages ("set WIDGET", "range MIN MAX", no
// decimals), each listed once.
QList<SCommandBox> CommandBoxes(const QString& output, const QMap<QString, QStringList>& pages)
{
    QList<SCommandBox> boxes;
    QSet<QString> seen;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 7 || parts.at(0) != QLatin1String("Cell") || !pages.contains(parts.at(1)) ||
            !parts.at(2).startsWith(QLatin1String("set ")) || parts.at(4) != QLatin1String("range") ||
            parts.at(5).contains(QLatin1Char('.')) || parts.at(6).contains(QLatin1Char('.')))
            continue;
        SCommandBox box{parts.at(1), parts.at(2).section(QLatin1Char(' '), 1)};
        bool minOk = false;
        bool maxOk = false;
        box.minimum = parts.at(5).trimmed().toLongLong(&minOk);
        box.maximum = parts.at(6).trimmed().toLongLong(&maxOk);
        const int base = int(parts.indexOf(QString::fromUtf8("base")));
        if (base > 6 && base + 1 < parts.size())
            box.base = parts.at(base + 1).toInt();
        const QString key = box.page + QLatin1Char('\t') + box.widget;
        if (minOk && maxOk && box.minimum < box.maximum && !seen.contains(key)) {
            seen << key;
            boxes << box;
        }
    }
    return boxes;
}

// A number as the box takes it, in its own digits.
QString CommandBoxText(const SCommandBox& box, qint64 value)
{
    return value < 0 ? QString::fromUtf8("-") + QString::number(-value, box.base).toUpper()
                     : QString::number(value, box.base).toUpper();
}

// The value typed inside the ends of the k-th of n boxes: a point of its own between them, so two
// boxes of the same limits are never typed alike.
qint64 CommandBoxInner(const SCommandBox& box, int k, int n)
{
    const double span = double(box.maximum) - double(box.minimum);
    const auto inner = qint64(std::floor(double(box.minimum) + span * double(k + 1) / double(n + 2)));
    return inner <= box.minimum ? box.minimum + 1 : inner >= box.maximum ? box.maximum - 1 : inner;
}

// What the handset keeps of the commands it received at each `list-held` label: the run's
// HeldValue lines of "Received/..." gathered up to each label.
QMap<QString, QMap<QString, QString>> ReceivedAt(const QString& output)
{
    QMap<QString, QMap<QString, QString>> moments;
    QMap<QString, QString> held;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.at(0) == QLatin1String("HeldValue") && parts.size() >= 4 &&
            parts.at(2).startsWith(QLatin1String("Received/")))
            held.insert(parts.at(2), parts.at(3).trimmed());
        else if (parts.at(0) == QLatin1String("Held") && parts.size() == 2)
            moments.insert(parts.at(1).trimmed(), held);
    }
    return moments;
}

// The turns of a page: every box at its minimum, inside, at its maximum.
const char* const kTurns[] = {"minimum", "inner", "maximum"};

// Why the boxes typed at `typed[turn][box]` did not reach the handset as those values: for each
// box a field the handset received ("Received/<command>.<field>") that holds its value at every
// turn, each field following one box only. Empty when every box has one.
QStringList CommandBoxFaults(const QList<SCommandBox>& boxes, const QList<QList<qint64>>& typed,
                             const QMap<QString, QMap<QString, QString>>& received, const QString& page)
{
    QStringList faults;
    QSet<QString> taken;
    for (int b = 0; b < boxes.size(); ++b) {
        QString found;
        const QMap<QString, QString> last = received.value(page + QString::fromUtf8("|maximum"));
        for (auto field = last.cbegin(); field != last.cend() && found.isEmpty(); ++field) {
            if (taken.contains(field.key()))
                continue;
            bool follows = true;
            for (int t = 0; t < 3 && follows; ++t) {
                bool ok = false;
                const qint64 word =
                    received.value(page + QLatin1Char('|') + QLatin1String(kTurns[t])).value(field.key()).toLongLong(&ok);
                follows = ok && word == typed.at(t).at(b);
            }
            if (follows)
                found = field.key();
        }
        if (!found.isEmpty()) {
            taken << found;
            continue;
        }
        QStringList words;
        for (auto field = last.cbegin(); field != last.cend(); ++field) {
            QStringList at;
            for (const char* turn : kTurns)
                at << received.value(page + QLatin1Char('|') + QLatin1String(turn)).value(field.key(), QString::fromUtf8("-"));
            words << field.key() + QString::fromUtf8(" = ") + at.join(QString::fromUtf8(", "));
        }
        faults << QString::fromUtf8("%1 %2 typed %3, %4, %5: no field the handset received holds them (%6)")
                      .arg(page, boxes.at(b).widget, CommandBoxText(boxes.at(b), typed.at(0).at(b)),
                           CommandBoxText(boxes.at(b), typed.at(1).at(b)), CommandBoxText(boxes.at(b), typed.at(2).at(b)),
                           words.isEmpty() ? QString::fromUtf8("it received nothing") : words.join(QString::fromUtf8("; ")));
    }
    return faults;
}

// Why a `would-set` line of a value one past an end says the box would take it as it stands, or
// make it another value than the end; empty for a refusal or the end.
QString PastEndFault(const QString& line, const SCommandBox& box, qint64 end)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    const QString verdict = parts.value(3).trimmed();
    if (verdict == QLatin1String("taken"))
        return QString::fromUtf8("%1 takes %2, one past its end").arg(box.widget, parts.value(2));
    static const QString kMade = QString::fromUtf8("the page would make it ");
    if (verdict.startsWith(kMade)) {
        const QString made = verdict.mid(kMade.size()).trimmed();
        bool ok = false;
        const qint64 value = made.toLongLong(&ok, box.base);
        if (!ok || value != end)
            return QString::fromUtf8("%1 makes %2, one past its end, %3 (not its end %4)")
                .arg(box.widget, parts.value(2), made, CommandBoxText(box, end));
    }
    return QString();
}

class HostCommandBoxTest : public ::testing::TestWithParam<SCommandBoxHandset> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }

    int RunHost(const QString& state, const QStringList& steps, QString* output) const
    {
        return hostrun::RunHandsetSteps(GetParam().profile, GetParam().plugin, state, steps, output);
    }
};

// In CI the first handset of each family (by name), which holds every command page class of
// the family's window.
bool IsFirstOfItsFamily(const QString& profile)
{
    for (const SCommandBoxFamily& family : kCommandBoxFamilies) {
        if (!profile.startsWith(QLatin1String(family.prefix)))
            continue;
        for (const QString& each : hostrun::ExampleProfileNames())
            if (each.startsWith(QLatin1String(family.prefix)))
                return each == profile;
    }
    return false;
}

TEST_P(HostCommandBoxTest, EveryWholeBoxTypedAtItsEndsReachesTheHandsetAsThoseValues)
{
    if (!IsCommandBoxFull() && !IsFirstOfItsFamily(GetParam().profile))
        GTEST_SKIP() << "the family's first handset types its command pages (every handset with QUIL_BOXEDIT_FULL=1)";
    CTestFolders folders;
    const QString state = folders.StateDir();
    QString output;
    ASSERT_EQ(RunHost(state, {QString::fromUtf8("list-pages")}, &output), 0) << output.toStdString();
    const QMap<QString, QStringList> pages = SendPages(output);
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with send buttons on " << GetParam().profile.toStdString();
    QStringList listing;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        listing << QString::fromUtf8("page ") + page.key() << QString::fromUtf8("list-cells sent");
    ASSERT_EQ(RunHost(state, listing, &output), 0) << output.toStdString();
    const QList<SCommandBox> boxes = CommandBoxes(output, pages);
    ASSERT_FALSE(boxes.isEmpty()) << "no whole-number box on the pages " << pages.keys().join(QString::fromUtf8(", ")).toStdString()
                                  << "\n" << output.toStdString();

    // One window: page by page, every box at its minimum and each send pressed, then inside, then
    // at its maximum, the handset's memory listed after each turn; then what a box makes of a
    // value one past each end.
    QStringList steps = {QString::fromUtf8("list-held start")};
    QMap<QString, QList<SCommandBox>> byPage;
    for (const SCommandBox& box : boxes)
        byPage[box.page] << box;
    QMap<QString, QList<QList<qint64>>> typedByPage;
    for (auto page = byPage.cbegin(); page != byPage.cend(); ++page) {
        const QList<SCommandBox>& own = page.value();
        QList<QList<qint64>> typed;
        for (int t = 0; t < 3; ++t) {
            QList<qint64> values;
            for (int b = 0; b < own.size(); ++b)
                values << (t == 0 ? own.at(b).minimum : t == 2 ? own.at(b).maximum : CommandBoxInner(own.at(b), b, int(own.size())));
            typed << values;
        }
        steps << QString::fromUtf8("page ") + page.key();
        for (int t = 0; t < 3; ++t) {
            for (int b = 0; b < own.size(); ++b)
                steps << QString::fromUtf8("set %1 %2").arg(own.at(b).widget, CommandBoxText(own.at(b), typed.at(t).at(b)));
            for (const QString& button : pages.value(page.key()))
                steps << QString::fromUtf8("click ") + button;
            steps << QString::fromUtf8("list-held %1|%2").arg(page.key(), QLatin1String(kTurns[t]));
        }
        for (const SCommandBox& box : own)
            steps << QString::fromUtf8("would-set %1 %2").arg(box.widget, CommandBoxText(box, box.minimum - 1))
                  << QString::fromUtf8("would-set %1 %2").arg(box.widget, CommandBoxText(box, box.maximum + 1));
        typedByPage.insert(page.key(), typed);
    }
    ASSERT_EQ(RunHost(state, steps, &output), 0) << output.right(4000).toStdString();
    const QMap<QString, QMap<QString, QString>> received = ReceivedAt(output);
    EXPECT_TRUE(received.value(QString::fromUtf8("start")).isEmpty()) << "the handset held commands before any was sent";

    QStringList wrong;
    for (auto page = byPage.cbegin(); page != byPage.cend(); ++page)
        wrong << CommandBoxFaults(page.value(), typedByPage.value(page.key()), received, page.key());
    QMap<QString, QString> pastEnd;  // "widget value" -> its Would-set line
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Would-set\t")))
            pastEnd.insert(line.section(QLatin1Char('\t'), 1, 2), line);
    for (const SCommandBox& box : boxes) {
        for (const auto& [beyond, end] : {std::pair{box.minimum - 1, box.minimum}, std::pair{box.maximum + 1, box.maximum}}) {
            const QString key = box.widget + QLatin1Char('\t') + CommandBoxText(box, beyond);
            if (!pastEnd.contains(key))
                wrong << QString::fromUtf8("%1: no answer to a value one past its end").arg(key);
            else if (const QString fault = PastEndFault(pastEnd.value(key), box, end); !fault.isEmpty())
                wrong << fault;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " faults over " << boxes.size() << " boxes:\n"
                                 << wrong.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Handsets, HostCommandBoxTest, ::testing::ValuesIn(CommandBoxHandsets()),
                         [](const ::testing::TestParamInfo<SCommandBoxHandset>& info) {
                             return QString(info.param.profile).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

// The judge, on a handset's memory written by hand: a box whose three values each field the
// handset received holds passes; a maximum the command cut to 16 bits, a minimum that came with
// the other sign, or two boxes that only one field follows, do not.
TEST(HostCommandBoxJudge, EachBoxNeedsAFieldOfItsOwnThatHoldsEveryValueTyped)
{
    const SCommandBox id{QString::fromUtf8("P"), QString::fromUtf8("id"), 0, 65535, 10};
    const SCommandBox address{QString::fromUtf8("P"), QString::fromUtf8("address"), 0, 2147483647, 16};
    const auto moments = [](const QList<QMap<QString, QString>>& turns) {
        QMap<QString, QMap<QString, QString>> out;
        for (int t = 0; t < 3; ++t)
            out.insert(QString::fromUtf8("P|") + QLatin1String(kTurns[t]), turns.at(t));
        return out;
    };
    const auto fields = [](const char* idWord, const char* addressWord) {
        return QMap<QString, QString>{{QString::fromUtf8("Received/W.id"), QString::fromUtf8(idWord)},
                                      {QString::fromUtf8("Received/W.address"), QString::fromUtf8(addressWord)}};
    };
    const QList<QList<qint64>> typed = {{0, 0}, {16384, 536870911}, {65535, 2147483647}};
    struct SCase {
        const char* what;
        QList<QMap<QString, QString>> turns;
        int faults;
    };
    const SCase cases[] = {
        {"each field holds its box's values", {fields("0", "0"), fields("16384", "536870911"), fields("65535", "2147483647")}, 0},
        {"a maximum cut to 16 bits", {fields("0", "0"), fields("16384", "536870911"), fields("65535", "65535")}, 1},
        {"a minimum of the other sign", {fields("0", "-1"), fields("16384", "536870911"), fields("65535", "2147483647")}, 1},
        {"one field for two boxes",
         {QMap<QString, QString>{{QString::fromUtf8("Received/W.id"), QString::fromUtf8("0")}},
          QMap<QString, QString>{{QString::fromUtf8("Received/W.id"), QString::fromUtf8("16384")}},
          QMap<QString, QString>{{QString::fromUtf8("Received/W.id"), QString::fromUtf8("65535")}}},
         1},
        {"nothing received", {{}, {}, {}}, 2},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CommandBoxFaults({id, address}, typed, moments(c.turns), QString::fromUtf8("P")).size(), c.faults) << c.what;
    // A value past an end: refused or the end passes; taken, or made another value, does not.
    const auto line = [](const char* verdict) { return QString::fromUtf8("Would-set\taddress\t80000000\t") + QString::fromUtf8(verdict); };
    EXPECT_TRUE(PastEndFault(line("the page would make it 7FFFFFFF"), address, 2147483647).isEmpty());
    EXPECT_TRUE(PastEndFault(line("the box does not take the text"), address, 2147483647).isEmpty());
    EXPECT_FALSE(PastEndFault(line("taken"), address, 2147483647).isEmpty());
    EXPECT_FALSE(PastEndFault(line("the page would make it 0"), address, 2147483647).isEmpty());
    // Hexadecimal boxes take their own digits, with the sign before them.
    EXPECT_EQ(CommandBoxText(address, -2147483648LL), QString::fromUtf8("-80000000"));
    EXPECT_EQ(CommandBoxText(address, 2147483647), QString::fromUtf8("7FFFFFFF"));
    EXPECT_NE(CommandBoxInner(address, 0, 2), CommandBoxInner(address, 1, 2));
}

}  // namespace host_command_box
