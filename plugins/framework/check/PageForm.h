#pragma once
// A page's designer form read without any widget: its widgets, and what of them a request needs
// to be sent as the page sends it (which members have a box, which lists settle on a fresh page).
// The model checker reads forms from files; a console tool reads its pages' forms from its
// resources (":/forms/<page class without its leading C>.ui").
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/model/RequestValueCheck.h"

namespace page_form {

struct SFormWidget {
    QString name;
    QString className;
    bool declaredSelector = false;  // the property "calDataSelector" set true
    QHash<QString, QString> properties;  // the form's own properties, each as its value's text
    QStringList items;                   // a combo box's own entries
    int parent = -1;                     // the index of the widget it sits in; -1 for the top
};

// The widgets of a form in form order, and the display rules its top widget declares; false (and
// *error naming `source`) when the text is no form.
bool ReadFormWidgets(QIODevice* device, const QString& source, QList<SFormWidget>* widgets, QString* rules, QString* error);

// What binding makes of the form's widgets for a request (see request_check::SPageForm), with
// the display rules the form declares (`rules`, its top widget's "displayRules").
request_check::SPageForm BoxesOf(const QList<SFormWidget>& widgets, const QString& rules = QString());

// The form of the page class `pageClass` among the resources; one not `known` when there is none.
request_check::SPageForm FormOfPage(const QString& pageClass);

}  // namespace page_form
