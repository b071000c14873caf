#pragma once
// The rows of a model's instance tables (its type-2 groups: an "instanceList" naming the rows and
// a cell of each row in every member of its "memberList"), for the answers of a long loop that
// carry the rows a page has not shown yet instead of the whole table so far.
#include <QHash>
#include <QJsonObject>
#include <QStringList>

namespace instance_rows {

// The paths ("cmdIf.response.group1") of the instance tables of both interfaces.
QStringList TablePaths(const QJsonObject& model);
// The rows of the longest instance table of the model.
int Count(const QJsonObject& model);
// The model with each instance table holding its rows from `first` on; the rest as it is.
QJsonObject From(const QJsonObject& model, int first);
// A loop's model told step by step: each Next gives the model with the rows its instance tables
// gained since the step before (all of them the first time). A step costs the rows it tells,
// not the rows told before.
class CRowsTold {
public:
    // `start`: the loop's model before its first step; its other members and captions go with
    // every step.
    explicit CRowsTold(const QJsonObject& start);
    QJsonObject Next(const QJsonObject& model);

private:
    QJsonObject m_bare;          // `start` without rows
    QHash<QString, int> m_told;  // by table path
};

// The rows of `later`'s instance tables appended to those of `model`'s, named on from its own.
// Costs the rows appended (and a copy of the tables they go to), not a rebuild of the tables.
void Append(QJsonObject& model, const QJsonObject& later);

}  // namespace instance_rows
