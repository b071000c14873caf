#pragma once
// The page table of an RF test core. A bench core names its pages in one table of rows in its
// own file: the name a page uses towards the core, per generation column the page's class name
// and its model resource, how the model is fitted to the target, and what only that core keeps
// of a page (its id, its test, when it is offered...).
//
// `Extra` is the core's own part of a row (an aggregate; its members are the row's own, so a row
// is written {{extra...}, pageName, className, resource, fitting}).
// `ClassColumns` and `ModelColumns` count the generation columns of the class names and of the
// resources: one column is a plain name, several an array by column, none an empty array (a
// core whose class names come from elsewhere).
// `Fitting` is the core's way of fitting a model (a member function, a kind); std::nullptr_t for
// a core that fits its models by page id.
//
// Every name is a literal; nullptr says the row has none there.
#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include <QLatin1String>
#include <QString>
#include <QStringList>

template <std::size_t Columns>
using TBenchPageNames = std::conditional_t<Columns == 1, const char*, std::array<const char*, Columns>>;

template <typename Extra, std::size_t ClassColumns, std::size_t ModelColumns, typename Fitting = std::nullptr_t>
class TBenchPageTable {
public:
    struct SRow : Extra {
        const char* pageName;  // nullptr: a page with neither model nor test, found by no name
        TBenchPageNames<ClassColumns> className;  // nullptr: no page on that generation
        TBenchPageNames<ModelColumns> resource;   // without ".json"; nullptr: no model there
        Fitting fitting;
    };
    using Rows = std::vector<SRow>;
    static constexpr int kAnyColumn = -1;

    // The row of a page name: of the rows of that name the first that has the page on `column`
    // (a class name or a model there), else the first of them; nullptr for a name outside the
    // table. A name given twice is how a page whose generations differ in kind (or an old row
    // kept for its id) keeps one name.
    static const SRow* Find(const Rows& rows, const QString& pageName, int column = kAnyColumn)
    {
        const SRow* first = nullptr;
        for (const SRow& row : rows) {
            if (row.pageName == nullptr || pageName != QLatin1String(row.pageName))
                continue;
            if (column != kAnyColumn && HasPage(row, column))
                return &row;
            if (first == nullptr)
                first = &row;
        }
        return first;
    }

    // The page names of the rows, each once, in table order.
    static QStringList PageNames(const Rows& rows)
    {
        QStringList names;
        for (const SRow& row : rows) {
            if (row.pageName != nullptr && !names.contains(QLatin1String(row.pageName)))
                names << QLatin1String(row.pageName);
        }
        return names;
    }

    // The page names of the rows that run a test (the core's part of the row has an `operation`),
    // each once, in table order: what a page's Start can run. A core whose rows keep no test
    // does not ask.
    static QStringList TestNames(const Rows& rows)
    {
        QStringList names;
        for (const SRow& row : rows) {
            if (row.pageName != nullptr && row.operation != nullptr && !names.contains(QLatin1String(row.pageName)))
                names << QLatin1String(row.pageName);
        }
        return names;
    }

    // Each class name of the rows with its row's page name (empty for a row without one), each
    // class once, in table order.
    static std::vector<std::pair<QString, QString>> ClassNames(const Rows& rows)
    {
        std::vector<std::pair<QString, QString>> names;
        for (const SRow& row : rows) {
            for (int column = 0; column < int(ClassColumns); ++column) {
                const char* className = At(row.className, column);
                if (className == nullptr)
                    continue;
                const QString name = QLatin1String(className);
                if (std::none_of(names.begin(), names.end(), [&](const auto& e) { return e.first == name; }))
                    names.emplace_back(name, row.pageName != nullptr ? QString(QLatin1String(row.pageName)) : QString());
            }
        }
        return names;
    }

    // Whether the row has a class name or a model on the column.
    static bool HasPage(const SRow& row, int column)
    {
        return At(row.className, column) != nullptr || At(row.resource, column) != nullptr;
    }

    // A row's name on a column; nullptr outside the columns.
    static const char* At(const char* name, int column) { return column == 0 ? name : nullptr; }
    template <std::size_t N>
    static const char* At(const std::array<const char*, N>& names, int column)
    {
        return column >= 0 && std::size_t(column) < N ? names[std::size_t(column)] : nullptr;
    }
};
