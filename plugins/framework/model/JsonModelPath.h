#pragma once
// Dotted-path access to page data models, the integrity record and the empty model, and the
// list and prefix lookups that pages, cores and builders share. Stateless; every function
// changes only the object passed to it.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

// A missing key reads as JSON null; GetJsonValueByPathConst differs only for a single-key
// path whose key is absent, which reads as undefined. Callers tell the two apart.
QJsonValue GetJsonValueByPath(QJsonObject& obj, const QString& path);
QJsonValue GetJsonValueByPathConst(const QJsonObject& obj, const QString& path);
// True when any key on the path is absent or holds null.
bool IsJsonPathMissing(const QJsonObject& obj, const QString& path);
// Typed reads of a member's text; a JSON number or boolean converts like an empty text.
bool GetJsonBoolByPath(QJsonObject& obj, const QString& path);
int GetJsonIntByPath(QJsonObject& obj, const QString& path);
double GetJsonDoubleByPath(QJsonObject& obj, const QString& path);
// Neither null nor undefined.
bool IsValidJsonValue(const QJsonValue& value);

// Replaces the value at a path whose every key exists with a non-null value; never creates a
// key. `depth` is for the function itself; callers pass 0. A failed write changes nothing.
bool ModifyJsonValueByPath(QJsonObject& obj, const QString& path, const QJsonValue& value, int depth = 0);
// In the object at the existing `path`, sets `key` to {memberKey: value}, replacing what it held.
bool AddJsonObjectByPath(QJsonObject& obj, const QString& path, QString key, QString memberKey, QJsonValue value);
// Removes the single key `key` from the object at `path`.
bool RemoveJsonValueByPath(QJsonObject& obj, const QString& path, QString key);

// Integrity record {integrity, messageList} of a model the core fills.
void InsertModelUpdateResult(QJsonObject& model, bool allCorrect, QString errorMes);
// Appends a message; a false result makes the record false for good.
void AddModelUpdateResult(QJsonObject& model, bool allCorrect, QString errorMes);
// `{"emptyModel":""}`, and the same with a false record holding one message.
std::string GetEmptyDataModel();
std::string GetEmptyDataModelWithError(QString errorMes);

// Position of the first element whose text equals `text` exactly; -1 when none.
int IndexOfTextInArray(QJsonArray list, QString text);
QString AddInterfacePrefix(QString relativePath, bool isCmdIf);
// Position of a "list" member's current value (at `valuePath`) in the items its widget offers;
// -1 when the member is no list or the value is not offered.
int GetUiIndexByMemberValue(const QJsonObject& model, QString valuePath, bool isCmdIf);

class CModelTextCache;

// Compact JSON text of an object, as models travel between pages, controllers and cores.
std::string ToCompactModelText(const QJsonObject& model);
// The same text, made by `cache`: the parts of the model that are as they were when the cache
// last wrote them keep their text (a core answering one page again and again).
std::string ToCompactModelText(const QJsonObject& model, CModelTextCache& cache);
// A model made into text is mostly read back as an object at once by its receiver (a request by
// the core, an answer by the page): the last few texts made keep the object they were made
// from, and reading one of them back hands that object over instead of parsing it again. Any
// other text is parsed; text that is no JSON object reads as an empty object.
void KeepModelTextObject(const std::string& text, const QJsonObject& model);
QJsonObject ModelObjectOfText(const std::string& text);
