#pragma once
// What the MM Radio Bench's pages add to the framework's page: RedrawWidget, which rebuilds the
// bound instance tables (type 2) from a model whose tables changed shape (another RAT, other
// bands) and writes the single widgets (type 1) as a result display does. The model's group
// descriptions are read from the page's model, so a page stores the new model first
// (SetPageModel) and then redraws.
//
// A table is cleared and takes the group's members as columns and its instances as rows, each
// cell the instance's value shown as its member's kind shows it ("range" cells outside their
// limits show the middle of the range, "label" cells without a value "0"); a group whose members
// are all unsupported hides its table; the table takes the size that shows all its rows and
// columns, or, beyond 16 rows, 15 columns above a horizontal scroll bar; a table of at most one
// row keeps six rows' height. Tables of other group types and widgets outside the model keep what
// they show; every failure is logged only.
#include <QJsonObject>
#include <QString>

#include "framework/pages/CRadioBenchPage.h"

class QTableWidget;

class CMultiRatPage : public CRadioBenchPage {
    Q_OBJECT
public:
    using CRadioBenchPage::CRadioBenchPage;

    void RedrawWidget(QJsonObject model);
    void RedrawGroupType2(const QJsonObject& model, QWidget* widget, const QString& path);

    // The page's model replaced by a model text an answer brought (an empty object when it does
    // not parse).
    void SetPageModel(const std::string& text);
    bool IsModelLoaded() const { return m_isDataModelReady; }

private:
    int GroupTypeOf(const QString& path) const;
};
