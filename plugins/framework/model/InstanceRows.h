#pragma once
// The rows of a model's instance tables (its type-2 groups: an "instanceList" naming the rows and
// a cell of each row in every member of its "memberList"), for the answers of a long loop that
// carry the rows a page has not shown yet instead of the whole table so far.
#include <QJsonObject>
#include <QStringList>

namespace instance_rows {

// The paths ("cmdIf.response.group1") of the instance tables of both interfaces.
QStringList TablePaths(const QJsonObject& model);
// The rows of the longest instance table of the model.
int Count(const QJsonObject& model);
// The model with each instance table holding its rows from `first` on; the rest as it is.
QJsonObject From(const QJsonObject& model, int first);
// `later` with the rows of each of `earlier`'s instance tables before its own, the rows named
// again in order so that none takes another's name.
QJsonObject Joined(const QJsonObject& earlier, QJsonObject later);

}  // namespace instance_rows
