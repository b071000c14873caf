#pragma once
// Checks of a page data model, alone or with the designer form that binds it: what binding,
// packaging and relevance rely on but cannot check themselves. Each problem is one line of
// text; no problems means the model (and form) can be shipped.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One interface, an object; groups of type 1 to 3; members that are objects with a trait
// object; member lists that name members; known data types; ranges whose minimum is at most
// their maximum; no '.' in any key and no '_' in the keys that widget names are made of; every
// publisher and subscriber named by a relation is a member; relations form no cycle; lists and
// publish lists hold at most 255 entries. The files' check also finds duplicate keys.
QStringList LintDataModel(const QJsonObject& model);
// The model's checks, plus: every widget name of the form that takes part in binding resolves
// to a value of the model, but for the head labels (QLabel by `formClasses`) named past their
// member, which the binding leaves with the form's text when they resolve to nothing.
QStringList LintDataModelWithForm(const QJsonObject& model, const QStringList& formWidgetNames,
                                  const QHash<QString, QString>& formClasses = {});
// Object names of the widgets of a designer (.ui) form.
bool ReadFormWidgetNames(const QString& uiPath, QStringList* names, QString* error);
// Reads the model (and the form, unless `formPath` is empty) and checks them; files that
// cannot be read or parsed are problems too.
QStringList LintDataModelFiles(const QString& modelPath, const QString& formPath);
// Whether the model file exists as a file and can be read (the tool's usage check); *why (when
// given) says what is wrong when it cannot.
bool IsReadableModelFile(const QString& modelPath, QString* why = nullptr);
// One problem line per key that repeats within its object in the JSON text (Qt's reader keeps
// the last and loses what it replaced, so the files' check stops at them).
QStringList DuplicateJsonKeys(const QByteArray& text);
