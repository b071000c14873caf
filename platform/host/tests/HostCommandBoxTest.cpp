// Every whole-number box (hexadecimal or decimal) of a page whose commands send its boxes for the
// handset to keep (a register written, a count measured: the pages `list-pages` names in a Send
// line) reaches the handset as the very value typed: each box typed at its minimum, its maximum
// and a value inside, the page's send buttons pressed (one that writes into a file, an IQ dump,
// given a file of the run's folder), and the word the handset received in a
// field of its own of what they sent is that value at each. The judge is what the simulated
// handset decoded from the command's own layout and keeps in its state
// ("Received/<command>.<field>", `list-held`), never the page's encoder; the box's ends are words
// that field's type in the layout holds ("ReceivedWords/..."), a 32-bit unsigned word's box
// reaching FFFFFFFF. A value one past an end
// reaches it as that end, or is refused (the box keeps what it held). At each turn the box shows
// the value it sends in its own digits, a hexadecimal one as a sign before its magnitude (its
// lowest word too), so that its text reads back as that value.
//
// The boxes come from the window's own listing (`list-cells sent` on each such page). In CI the
// handset named as its family (else its first); with QUIL_BOXEDIT_FULL=1 every handset of the
// family, each checking that the CI handset shows every kind of box it does.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <utility>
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

// The pages of a listing whose Page line names exchanges (Read=..., Write=...).
QSet<QString> ExchangePages(const QString& output)
{
    QSet<QString> pages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() >= 3 && parts.at(0) == QLatin1String("Page") && parts.at(2).contains(QLatin1Char('=')))
            pages << parts.at(1);
    }
    return pages;
}

// The whole-number boxes of the `Cell` lines of those pages ("set WIDGET", "range MIN MAX", no
// decimals), each listed once. On a page that also moves calibration data (its exchanges) only
// the boxes of its commands' requests: its other boxes hold what the exchanges move.
QList<SCommandBox> CommandBoxes(const QString& output, const QMap<QString, QStringList>& pages)
{
    QList<SCommandBox> boxes;
    QSet<QString> seen;
    const QSet<QString> exchanging = ExchangePages(output);
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 7 || parts.at(0) != QLatin1String("Cell") || !pages.contains(parts.at(1)) ||
            !parts.at(2).startsWith(QLatin1String("set ")) || parts.at(4) != QLatin1String("range") ||
            parts.at(5).contains(QLatin1Char('.')) || parts.at(6).contains(QLatin1Char('.')))
            continue;
        SCommandBox box{parts.at(1), parts.at(2).section(QLatin1Char(' '), 1)};
        if (exchanging.contains(box.page) && !box.widget.startsWith(QLatin1String("cmdIf_request_")))
            continue;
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

// The words each field the handset received holds by its type in the command's layout
// ("ReceivedWords/<command>.<field>" = "LOWEST~HIGHEST"), by the field's "Received/..." key.
QMap<QString, std::pair<qint64, qint64>> ReceivedWords(const QString& output)
{
    QMap<QString, std::pair<qint64, qint64>> words;
    const QString prefix = QString::fromUtf8("ReceivedWords/");
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.at(0) != QLatin1String("HeldValue") || parts.size() < 4 || !parts.at(2).startsWith(prefix))
            continue;
        bool lowOk = false;
        bool highOk = false;
        const QString range = parts.at(3).trimmed();
        const qint64 lowest = range.section(QLatin1Char('~'), 0, 0).toLongLong(&lowOk);
        const qint64 highest = range.section(QLatin1Char('~'), 1, 1).toLongLong(&highOk);
        if (lowOk && highOk)
            words.insert(QString::fromUtf8("Received/") + parts.at(2).mid(prefix.size()), {lowest, highest});
    }
    return words;
}

// Why a box's ends are not values of the field it fills: past its words (they would wrap), or, for
// a 32-bit unsigned word, short of FFFFFFFF (a signed int's end, 7FFFFFFF, leaves half its words
// out of a person's reach). Empty for a field of no known words.
QString CommandBoxWordFault(const SCommandBox& box, const QString& field, const QMap<QString, std::pair<qint64, qint64>>& words)
{
    if (!words.contains(field))
        return QString();
    const auto [lowest, highest] = words.value(field);
    if (box.minimum < lowest || box.maximum > highest)
        return QString::fromUtf8("%1 %2: ends %3 to %4 lie past the words of %5 (%6 to %7)")
            .arg(box.page, box.widget)
            .arg(box.minimum)
            .arg(box.maximum)
            .arg(field)
            .arg(lowest)
            .arg(highest);
    if (lowest == 0 && highest == qint64(UINT32_MAX) && box.maximum != highest)
        return QString::fromUtf8("%1 %2: ends at %3, short of the word FFFFFFFF that %4 holds")
            .arg(box.page, box.widget, CommandBoxText(box, box.maximum), field);
    return QString();
}

// What each box showed at each `list-held` label: the `Cell` lines (`list-cells sent`) printed
// since the label before, by widget.
QMap<QString, QMap<QString, QString>> ShownAt(const QString& output)
{
    QMap<QString, QMap<QString, QString>> moments;
    QMap<QString, QString> shown;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.at(0) == QLatin1String("Cell") && parts.size() >= 4 && parts.at(2).startsWith(QLatin1String("set "))) {
            shown.insert(parts.at(2).section(QLatin1Char(' '), 1), parts.at(3));
        } else if (parts.at(0) == QLatin1String("Held") && parts.size() == 2) {
            moments.insert(parts.at(1).trimmed(), shown);
            shown.clear();
        }
    }
    return moments;
}

// The turns of a page: every box at its minimum, at its maximum, one past it, inside, then one
// past its minimum. A value past an end becomes that end or is refused (the box keeps what the
// turn before left, which the inner value tells from any end).
const char* const kTurns[] = {"minimum", "maximum", "above", "inner", "below"};
constexpr int kTurnCount = int(sizeof kTurns / sizeof kTurns[0]);

bool IsPastEndTurn(int turn)
{
    return turn == 2 || turn == 4;
}

// The value a box types at a turn.
qint64 CommandBoxTyped(const SCommandBox& box, int turn, int k, int n)
{
    switch (turn) {
    case 0:
        return box.minimum;
    case 1:
        return box.maximum;
    case 2:
        return box.maximum + 1;
    case 3:
        return CommandBoxInner(box, k, n);
    default:
        return box.minimum - 1;
    }
}

// The one the handset is to receive for it: the value, or the end past which it lies.
qint64 CommandBoxExpected(const SCommandBox& box, int turn, int k, int n)
{
    return qBound(box.minimum, CommandBoxTyped(box, turn, k, n), box.maximum);
}

// Why the boxes of a page did not reach the handset as the values they were to send at each turn
// (CommandBoxExpected): for each box a field the handset received ("Received/<command>.<field>")
// that holds its value at every turn, each field following one box only. Empty when every box has
// one.
QStringList CommandBoxFaults(const QList<SCommandBox>& boxes, const QMap<QString, QMap<QString, QString>>& received,
                             const QString& page, const QMap<QString, std::pair<qint64, qint64>>& words = {})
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
            for (int t = 0; t < kTurnCount && follows; ++t) {
                bool ok = false;
                const qint64 word =
                    received.value(page + QLatin1Char('|') + QLatin1String(kTurns[t])).value(field.key()).toLongLong(&ok);
                const int n = int(boxes.size());
                follows = ok && (word == CommandBoxExpected(boxes.at(b), t, b, n) ||
                                 (IsPastEndTurn(t) && word == CommandBoxExpected(boxes.at(b), t - 1, b, n)));
            }
            if (follows)
                found = field.key();
        }
        if (!found.isEmpty()) {
            taken << found;
            if (const QString fault = CommandBoxWordFault(boxes.at(b), found, words); !fault.isEmpty())
                faults << fault;
            continue;
        }
        QStringList words;
        for (auto field = last.cbegin(); field != last.cend(); ++field) {
            QStringList at;
            for (const char* turn : kTurns)
                at << received.value(page + QLatin1Char('|') + QLatin1String(turn)).value(field.key(), QString::fromUtf8("-"));
            words << field.key() + QString::fromUtf8(" = ") + at.join(QString::fromUtf8(", "));
        }
        QStringList wanted;
        for (int t = 0; t < kTurnCount; ++t)
            wanted << QString::fromUtf8("%1 for %2").arg(CommandBoxExpected(boxes.at(b), t, b, int(boxes.size())))
                          .arg(CommandBoxText(boxes.at(b), CommandBoxTyped(boxes.at(b), t, b, int(boxes.size()))));
        faults << QString::fromUtf8("%1 %2: no field the handset received holds %3 (%4)")
                      .arg(page, boxes.at(b).widget, wanted.join(QString::fromUtf8(", ")),
                           words.isEmpty() ? QString::fromUtf8("it received nothing") : words.join(QString::fromUtf8("; ")));
    }
    return faults;
}

// Why the boxes of a page did not show what they were to send at each turn, in their own digits
// (CommandBoxText: a sign before a hexadecimal magnitude, never a 64-bit word's digits) and so
// that the text reads back as that value. A value past an end shows that end, or what the turn
// before left where the box refused it.
QStringList CommandBoxShownFaults(const QList<SCommandBox>& boxes, const QMap<QString, QMap<QString, QString>>& shown,
                                  const QString& page)
{
    QStringList faults;
    const int n = int(boxes.size());
    for (int b = 0; b < n; ++b) {
        const SCommandBox& box = boxes.at(b);
        for (int t = 0; t < kTurnCount; ++t) {
            const QString text = shown.value(page + QLatin1Char('|') + QLatin1String(kTurns[t])).value(box.widget);
            const auto isText = [&](int turn) {
                return text.compare(CommandBoxText(box, CommandBoxExpected(box, turn, b, n)), Qt::CaseInsensitive) == 0;
            };
            if (isText(t) || (IsPastEndTurn(t) && isText(t - 1)))
                continue;
            faults << QString::fromUtf8("%1 %2 at its %3: shows \"%4\" for %5").arg(page, box.widget, QLatin1String(kTurns[t]), text,
                                                                                 CommandBoxText(box, CommandBoxExpected(box, t, b, n)));
        }
    }
    return faults;
}

class HostCommandBoxTest : public ::testing::TestWithParam<SCommandBoxHandset> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }
};

// The family's handset CI types: the one named as the family ("c2k", "mmrf"), whose pages show
// every kind of box the family's do (the full run checks it), else its first.
QString CommandBoxCiHandset(const SCommandBoxFamily& family)
{
    QString first;
    for (const QString& each : hostrun::ExampleProfileNames()) {
        if (!each.startsWith(QLatin1String(family.prefix)))
            continue;
        if (each == QLatin1String(family.prefix))
            return each;
        if (first.isEmpty())
            first = each;
    }
    return first;
}

const SCommandBoxFamily* CommandBoxFamilyOf(const QString& profile)
{
    for (const SCommandBoxFamily& family : kCommandBoxFamilies)
        if (profile.startsWith(QLatin1String(family.prefix)))
            return &family;
    return nullptr;
}

// The kind of a box: its page, the digits it takes, whether it takes numbers below 0 and the
// narrowest word that holds its maximum.
QString CommandBoxKind(const SCommandBox& box)
{
    const int bits = box.maximum < 256 ? 8 : box.maximum < 65536 ? 16 : 32;
    return QString::fromUtf8("%1, base %2, %3, %4 bits")
        .arg(box.page)
        .arg(box.base)
        .arg(box.minimum < 0 ? QString::fromUtf8("signed") : QString::fromUtf8("unsigned"))
        .arg(bits);
}

// A handset's pages with send buttons and their whole-number boxes, from two windows: its pages,
// then each such page's boxes.
struct SCommandBoxListing {
    int code = 0;
    QString output;
    QMap<QString, QStringList> pages;
    QList<SCommandBox> boxes;
};

SCommandBoxListing ListCommandBoxes(const QString& profile, const QString& plugin, const QString& state)
{
    SCommandBoxListing listing;
    listing.code = hostrun::RunHandsetSteps(profile, plugin, state, {QString::fromUtf8("list-pages")}, &listing.output);
    listing.pages = SendPages(listing.output);
    if (listing.code != 0 || listing.pages.isEmpty())
        return listing;
    // (its pages listed again beside their boxes)
    QStringList steps = {QString::fromUtf8("list-pages")};
    for (auto page = listing.pages.cbegin(); page != listing.pages.cend(); ++page)
        steps << QString::fromUtf8("page ") + page.key() << QString::fromUtf8("list-cells sent");
    listing.code = hostrun::RunHandsetSteps(profile, plugin, state, steps, &listing.output);
    listing.boxes = CommandBoxes(listing.output, listing.pages);
    return listing;
}

TEST_P(HostCommandBoxTest, EveryWholeBoxTypedAtItsEndsReachesTheHandsetAsThoseValues)
{
    const SCommandBoxFamily* family = CommandBoxFamilyOf(GetParam().profile);
    ASSERT_NE(family, nullptr);
    const QString ciHandset = CommandBoxCiHandset(*family);
    if (!IsCommandBoxFull() && GetParam().profile != ciHandset)
        GTEST_SKIP() << ciHandset.toStdString() << " types the family's command pages (every handset with QUIL_BOXEDIT_FULL=1)";
    CTestFolders folders;
    const QString state = folders.StateDir();
    const SCommandBoxListing listing = ListCommandBoxes(GetParam().profile, GetParam().plugin, state);
    ASSERT_EQ(listing.code, 0) << listing.output.toStdString();
    const QMap<QString, QStringList>& pages = listing.pages;
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with send buttons on " << GetParam().profile.toStdString();
    const QList<SCommandBox>& boxes = listing.boxes;
    ASSERT_FALSE(boxes.isEmpty()) << "no whole-number box on the pages " << pages.keys().join(QString::fromUtf8(", ")).toStdString()
                                  << "\n" << listing.output.toStdString();
    // With the full switch: every kind of box the handset shows is one the CI handset shows.
    if (IsCommandBoxFull() && GetParam().profile != ciHandset) {
        CTestFolders ciFolders;
        const SCommandBoxListing ci = ListCommandBoxes(ciHandset, GetParam().plugin, ciFolders.StateDir());
        QSet<QString> ciKinds;
        for (const SCommandBox& box : ci.boxes)
            ciKinds << CommandBoxKind(box);
        QStringList unmet;
        for (const SCommandBox& box : boxes)
            if (!ciKinds.contains(CommandBoxKind(box)))
                unmet << box.widget + QString::fromUtf8(": ") + CommandBoxKind(box);
        EXPECT_TRUE(unmet.isEmpty()) << "boxes of kinds " << ciHandset.toStdString() << " does not show:\n"
                                     << unmet.join(QLatin1Char('\n')).toStdString();
    }
    QString output;

    // One window: page by page, every box at its minimum and each send pressed, then at its
    // maximum, one past it, inside and one past its minimum, the handset's memory listed after
    // each turn.
    QStringList steps = {QString::fromUtf8("list-held start")};
    QMap<QString, QList<SCommandBox>> byPage;
    for (const SCommandBox& box : boxes)
        byPage[box.page] << box;
    for (auto page = byPage.cbegin(); page != byPage.cend(); ++page) {
        const QList<SCommandBox>& own = page.value();
        steps << QString::fromUtf8("page ") + page.key();
        for (int t = 0; t < kTurnCount; ++t) {
            for (int b = 0; b < own.size(); ++b)
                steps << QString::fromUtf8("set %1 %2").arg(own.at(b).widget,
                                                            CommandBoxText(own.at(b), CommandBoxTyped(own.at(b), t, b, int(own.size()))));
            steps << QString::fromUtf8("list-cells sent");
            // A send that writes into a file (an IQ dump) is given one of the run's folder.
            for (const QString& button : pages.value(page.key()))
                steps << QString::fromUtf8("file ") + folders.Path(page.key() + QLatin1Char('-') + button + QString::fromUtf8(".out"))
                      << QString::fromUtf8("click ") + button;
            steps << QString::fromUtf8("list-held %1|%2").arg(page.key(), QLatin1String(kTurns[t]));
        }
    }
    ASSERT_EQ(hostrun::RunHandsetSteps(GetParam().profile, GetParam().plugin, state, steps, &output), 0) << output.right(4000).toStdString();
    const QMap<QString, QMap<QString, QString>> received = ReceivedAt(output);
    EXPECT_TRUE(received.value(QString::fromUtf8("start")).isEmpty()) << "the handset held commands before any was sent";

    const QMap<QString, QMap<QString, QString>> shown = ShownAt(output);
    const QMap<QString, std::pair<qint64, qint64>> words = ReceivedWords(output);
    QStringList wrong;
    for (auto page = byPage.cbegin(); page != byPage.cend(); ++page)
        wrong << CommandBoxFaults(page.value(), received, page.key(), words) << CommandBoxShownFaults(page.value(), shown, page.key());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " faults over " << boxes.size() << " boxes:\n"
                                 << wrong.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Handsets, HostCommandBoxTest, ::testing::ValuesIn(CommandBoxHandsets()),
                         [](const ::testing::TestParamInfo<SCommandBoxHandset>& info) {
                             return QString(info.param.profile).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

// The judge, on a handset's memory written by hand: a box whose values at every turn (one past an
// end as that end, or refused) a field the handset received holds passes; a maximum the command
// cut to 16 bits, a minimum that came with the other sign, a value past the maximum kept as typed,
// one past the minimum wrapped, or two boxes that only one field follows, do not.
TEST(HostCommandBoxJudge, EachBoxNeedsAFieldOfItsOwnThatHoldsEveryValueTyped)
{
    const SCommandBox id{QString::fromUtf8("P"), QString::fromUtf8("id"), 0, 65535, 10};
    const SCommandBox address{QString::fromUtf8("P"), QString::fromUtf8("address"), 0, 2147483647, 16};
    // The words of the two fields at each turn, as the handset keeps their texts.
    using SWords = QList<std::pair<qint64, qint64>>;
    const auto moments = [](const SWords& words, bool idOnly = false) {
        QMap<QString, QMap<QString, QString>> out;
        for (int t = 0; t < kTurnCount; ++t) {
            QMap<QString, QString> fields{{QString::fromUtf8("Received/W.id"), QString::number(words.at(t).first)}};
            if (!idOnly)
                fields.insert(QString::fromUtf8("Received/W.address"), QString::number(words.at(t).second));
            out.insert(QString::fromUtf8("P|") + QLatin1String(kTurns[t]), fields);
        }
        return out;
    };
    SWords right;
    for (int t = 0; t < kTurnCount; ++t)
        right << std::pair{CommandBoxExpected(id, t, 0, 2), CommandBoxExpected(address, t, 1, 2)};
    SWords cut = right;
    cut[1].second = 65535;
    SWords otherSign = right;
    otherSign[0].second = -1;
    SWords pastKept = right;
    pastKept[2].first = 65536;
    // One past the minimum refused: the box kept the inner value; wrapped to the maximum, not.
    SWords refused = right;
    refused[4].first = CommandBoxExpected(id, 3, 0, 2);
    SWords wrapped = right;
    wrapped[4].first = 65535;
    struct SCase {
        const char* what;
        QMap<QString, QMap<QString, QString>> received;
        int faults;
    };
    const SCase cases[] = {
        {"each field holds its box's values", moments(right), 0},
        {"a maximum cut to 16 bits", moments(cut), 1},
        {"a minimum of the other sign", moments(otherSign), 1},
        {"a value past the maximum kept as typed", moments(pastKept), 1},
        {"a value past the minimum refused", moments(refused), 0},
        {"a value past the minimum wrapped to the maximum", moments(wrapped), 1},
        {"one field for two boxes", moments(right, true), 1},
        {"nothing received", {}, 2},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CommandBoxFaults({id, address}, c.received, QString::fromUtf8("P")).size(), c.faults) << c.what;
    // The fields' words, from their types in the layout: a box past them, or a box of a 32-bit
    // unsigned word that ends at 7FFFFFFF, is a fault; one that ends at its field's ends is not.
    const SCommandBox word32{QString::fromUtf8("P"), QString::fromUtf8("address"), 0, 4294967295LL, 16};
    SWords full;
    for (int t = 0; t < kTurnCount; ++t)
        full << std::pair{CommandBoxExpected(id, t, 0, 2), CommandBoxExpected(word32, t, 1, 2)};
    const std::pair<qint64, qint64> u8{0, 255};
    const std::pair<qint64, qint64> u16{0, 65535};
    const std::pair<qint64, qint64> u32{0, 4294967295LL};
    const std::pair<qint64, qint64> i32{-2147483648LL, 2147483647};
    const struct {
        const char* what;
        SCommandBox second;
        SWords words;
        std::pair<qint64, qint64> idWords;
        std::pair<qint64, qint64> addressWords;
        int faults;
    } wordCases[] = {
        {"boxes at their fields' ends", word32, full, u16, u32, 0},
        {"a signed field's box within its words", address, right, u16, i32, 0},
        {"an unsigned word's box ending at 7FFFFFFF", address, right, u16, u32, 1},
        {"a box past its byte's words", word32, full, u8, u32, 1},
    };
    for (const auto& c : wordCases) {
        const QMap<QString, std::pair<qint64, qint64>> words{{QString::fromUtf8("Received/W.id"), c.idWords},
                                                             {QString::fromUtf8("Received/W.address"), c.addressWords}};
        EXPECT_EQ(CommandBoxFaults({id, c.second}, moments(c.words), QString::fromUtf8("P"), words).size(), c.faults) << c.what;
    }
    const QString listed = QString::fromUtf8("HeldValue\tx\tReceivedWords/W.address\t0~4294967295\nHeldValue\tx\tReceived/W.address\t5\n");
    EXPECT_EQ(ReceivedWords(listed).value(QString::fromUtf8("Received/W.address")), u32);
    EXPECT_EQ(ReceivedWords(listed).size(), 1);
    // What a signed hexadecimal box shows at each turn: its sign and digits, the end for a value
    // past it, or what the turn before left; a 64-bit word's digits or another value are faults.
    const SCommandBox word{QString::fromUtf8("P"), QString::fromUtf8("word"), -2147483648LL, 2147483647, 16};
    const auto shownAs = [&](const QStringList& texts) {
        QMap<QString, QMap<QString, QString>> out;
        for (int t = 0; t < kTurnCount; ++t)
            out[QString::fromUtf8("P|") + QLatin1String(kTurns[t])].insert(word.widget, texts.at(t));
        return out;
    };
    const QString inner = CommandBoxText(word, CommandBoxInner(word, 0, 1));
    const struct {
        const char* what;
        QStringList texts;
        int faults;
    } shownCases[] = {
        {"its sign and digits", {"-80000000", "7fffffff", "7fffffff", inner, "-80000000"}, 0},
        {"in capitals", {"-80000000", "7FFFFFFF", "7FFFFFFF", inner.toUpper(), "-80000000"}, 0},
        {"past an end refused", {"-80000000", "7fffffff", "7fffffff", inner, inner}, 0},
        {"the lowest as a 64-bit word's digits", {"-ffffffff80000000", "7fffffff", "7fffffff", inner, "-ffffffff80000000"}, 2},
        {"the lowest as the word's unsigned digits", {"80000000", "7fffffff", "7fffffff", inner, "-80000000"}, 1},
        {"past the maximum kept as typed", {"-80000000", "7fffffff", "80000000", inner, "-80000000"}, 1},
    };
    for (const auto& c : shownCases)
        EXPECT_EQ(CommandBoxShownFaults({word}, shownAs(c.texts), QString::fromUtf8("P")).size(), c.faults) << c.what;
    // One past an end is to reach the handset as that end; hexadecimal boxes take their own
    // digits, with the sign before them.
    EXPECT_EQ(CommandBoxTyped(address, 2, 1, 2), 2147483648LL);
    EXPECT_EQ(CommandBoxExpected(address, 2, 1, 2), 2147483647);
    EXPECT_EQ(CommandBoxExpected(address, 4, 1, 2), 0);
    EXPECT_EQ(CommandBoxText(address, -2147483648LL), QString::fromUtf8("-80000000"));
    EXPECT_EQ(CommandBoxText(address, 2147483648LL), QString::fromUtf8("80000000"));
    EXPECT_NE(CommandBoxInner(address, 0, 2), CommandBoxInner(address, 1, 2));
}

}  // namespace host_command_box
