#pragma once
// Base of every RF test page. A page is a dock widget whose designer form names its input and
// output widgets after the paths of the page's JSON data model ('.' written as '_'). On the
// first show the base asks for the model, binds every named widget to its member (caption,
// visibility, enabled state, items, limits, default, tooltip), builds the table groups,
// wires the relevance between members and reports init done. It keeps the model for the
// page's operations: packaging the user's values into a request, showing results.
#include "common/QuilErrorCode.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/check/ModelVocabulary.h"

#include <QDockWidget>
#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <string>
#include <utility>

class QStyle;
class QTableWidget;

// The result-code table row of `code`; unknown codes give the last row (206).
const SErrorCodeInfo& GetErrorCodeInfo(int code);

class CAutoBindingDataModelDockWidget : public QDockWidget {
    Q_OBJECT
public:
    // A "list" member offers at most this many items and a publish list names at most this
    // many subscribers; longer lists are cut with a log line.
    static constexpr int kMaxListEntries = binding::kMaxModelListEntries;
    // Index tables hold at most this many columns, whatever the model asks for.
    static constexpr int kMaxTableColumns = 255;
    // Subscriber updates one user change may cause, cascades included.
    static constexpr int kMaxCascadeSteps = 4096;

    explicit CAutoBindingDataModelDockWidget(QWidget* parent);
    ~CAutoBindingDataModelDockWidget() override;

    bool event(QEvent* e) override;

    // What every page answers.
    virtual QWidget* GetBindingWidget() = 0;
    // True for a calibration-data page (calDataIf model), false for a test page (cmdIf).
    virtual bool IsKeepCurrentValue() = 0;
    // Starts getting the model; it arrives in Slot_GetDataModelDone (an empty text: no model).
    virtual void RequestDataModel() = 0;
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;

    // Shows the error box a model's integrity record asks for, and takes the model when it is
    // sound.
    void CheckDateModelIntegrity(QJsonObject model);
    // The model as the page holds it, as compact text.
    std::string GetDataModelText();
    // The size that shows every cell of the table, and the size that shows 15 columns above a
    // horizontal scroll bar.
    QSize GetTableWidgetSize(QTableWidget* table);
    QSize GetTableWidgetScrollSize(QTableWidget* table);

    // Request packaging: the widgets' values into the model's memberValue objects; the model text.
    std::string PackageMemberValue();

    // Result display.
    void UpdateWidget(QJsonObject resultModel);
    void AppendWidget(QJsonObject resultModel);
    // A report answer whose instance tables (type 2) list only the rows it brings: they are
    // appended to the tables in one batch, as items where their kinds allow, and taken out of
    // `answer`, so the page's model never grows with the rows shown.
    void AppendReportRows(QJsonObject& answer);
    // Takes the rows of every instance table out of `model`.
    void TakeReportRows(QJsonObject& model);
    void ShowErrorMessageBox(const SEachItemOperationResult& result, QString title);

    // The model the page holds: bound at init, packaged into requests, updated by answers.
    const QJsonObject& DataModel() const { return m_dataModel; }

signals:
    void Signal_UpdateStatus(QString msg, int timeout = 0);
    void Signal_InitDone();
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void Slot_GetDataModelDone(std::string dataModelStr);
    virtual void Slot_TriggerStopTest() = 0;

private slots:
    // Relevance: a publisher's change handed to its subscribers (connected by the binder table).
    void Slot_ValueChange(QString currentText);
    void Slot_EnableStatusChange(QString currentText);
    void Slot_CheckBoxValueChange(int state);
    void Slot_CheckBoxEnableStatusChange(int state);
    void Slot_RangeCheck();
    void Slot_PointRangeCheck();

protected:
    void showEvent(QShowEvent* event) override;
    // The page's values as the record behind them keeps them: the model a new Read would show
    // if the page's request were written now, computed by the very conversion the Write makes;
    // empty where no record stands behind the page or it cannot be asked now. After a person's
    // edit of a number box or cell the page shows what this gives for it.
    virtual QJsonObject KeptValues() { return QJsonObject(); }
    // Whether KeptValues can answer for this page (its number boxes then take edits when
    // committed, not per keystroke, and carry the property keepsRecordValues).
    virtual bool KeepsRecordValues() { return false; }
    // Whether a publisher's change is still being handed to its subscribers: what they show is
    // not yet all of the change.
    bool IsRelevanceUnderway() const { return !m_activePublishers.isEmpty(); }
    // A publisher's change has reached every subscriber it leads to (called once the outermost
    // publisher is done, for value and enable-status relevance alike).
    virtual void HandleRelevanceDone(QWidget* publisher) { Q_UNUSED(publisher) }
    // UpdateWidget for a model whose values were not read (an item that holds nothing read yet):
    // each widget shows its value within its limits, and none is kept as read, so none is
    // marked and a request carries what the page shows.
    void UpdateUnreadWidget(QJsonObject model);
    // Replaces the model the page holds (a page shown a model of its own making).
    void SetDataModel(QJsonObject model) { m_dataModel = std::move(model); }
    // The model the page holds, for an edit in place (a polling page taking the report rows out).
    QJsonObject& EditDataModel() { return m_dataModel; }

    bool m_isPageInitStarted;
    bool m_isDataModelReady;
    QWidget* m_bindingWidget;
    bool m_isKeepCurrentValue;
    QFuture<void> m_pageFuture;
    CMessageBoxMan m_msgBox;

private:
    bool m_isUnreadFill = false;  // UpdateUnreadWidget is filling the page
    QStyle* m_groupTitleStyle = nullptr;  // the page's, made when it has group boxes
    // Init flow and single-widget binding.
    void StartInitPage();
    void InitWidget();
    void InitGroupType1(QWidget* widget, QString memberPath);
    // What a box takes on binding: value_kinds::BoundContent, which a console tool's request takes
    // too, the publishers of a list those the form has a widget for.
    QJsonValue InitSubscribeValue(const QJsonValue& member);
    int GetGroupType(QString memberPath);
    QString AddInterfacePrefix(QString relativePath);

    // Table groups.
    void InitGroupType2(QWidget* widget, QString memberPath);
    void InitGroupType3(QWidget* widget, QString memberPath);

    // What packaging read of one bound widget: its path, what it found and the values it would
    // write. A request is a function of these and the model alone.
    struct SPackagedRow {
        enum EState { Unsupported, Incomplete, Complete };
        QString member;
        EState state = Unsupported;
        QJsonArray values;
        bool operator==(const SPackagedRow& other) const
        {
            return state == other.state && member == other.member && values == other.values;
        }
    };
    struct SPackagedWidget {
        enum EState { NoJsonObject, UnsupportedGroup, NoBinder, NotATable, Type1, Type3 };
        QString path;
        const char* className = nullptr;
        EState state = NoJsonObject;
        int groupType = 0;
        QString value;               // type 1
        QList<SPackagedRow> rows;    // type 3
        bool operator==(const SPackagedWidget& other) const
        {
            return state == other.state && groupType == other.groupType && path == other.path &&
                   value == other.value && rows == other.rows;
        }
    };
    // `last`: the reads of the last packaging when the model is the one it left, whose paths and
    // group types hold still (packaging writes memberValue objects only).
    QList<SPackagedWidget> ReadPackagedValues(const QList<SPackagedWidget>* last);
    SPackagedWidget ReadGroupType1(QWidget* widget);
    SPackagedWidget ReadGroupType3(QWidget* table, const QString& memberPath);
    // Each writes what it read into the model unless `write` is false (the model already holds
    // it); false when the write failed.
    struct SPendingMemberValues;
    bool PackageGroupType1(const SPackagedWidget& read, bool write, SPendingMemberValues* pending);
    bool PackageGroupType3(const SPackagedWidget& read, bool write);
    void FlushMemberValues(SPendingMemberValues* pending);
    static bool WritesToPlacesOfTheirOwn(const QList<SPackagedWidget>& values);

    // A person's edits of a bound number box or index-table cell: a kept value beyond the limits
    // is released, and the place shows what the record keeps of the edit.
    void FollowEdits(QWidget* widget, const QString& memberPath, int groupType);
    void ShowKeptValue(QWidget* box, const QString& memberPath);
    void ShowKeptCell(QTableWidget* table, const QString& memberPath, int row, int column);
    // The page's "keptOutsideLimits" once an edit changed a mark.
    void RefreshKeptMarks();

    void UpdateGroupType1(QJsonObject resultModel, QWidget* widget, QString memberPath);
    // The trace's text of a member's trait as a result shows it, and the last one of each member.
    QString TraitText(const QString& memberPath, const QJsonValue& trait);
    QHash<QString, QPair<QJsonValue, QString>> m_traitTexts;
    void UpdateGroupType2(QJsonObject resultModel, QWidget* widget, QString memberPath);
    void UpdateGroupType3(QJsonObject resultModel, QWidget* widget, QString memberPath);
    void AppendGroupType2(QJsonObject resultModel, QWidget* widget, QString memberPath);

    // Relevance.
    struct SRelevanceKind;  // what sets value relevance and enable-status relevance apart
    static const SRelevanceKind kValueRelevance;
    static const SRelevanceKind kStatusRelevance;
    QString BuildSubscribeKey(QJsonArray subscribeList, QJsonObject model);
    void ValueRelevanceType1(QString key, QString memberPath);
    void ValueRelevanceType3(QString key, QString memberPath);
    void StatusRelevanceType1(QString key, QString memberPath);
    void StatusRelevanceType3(QString key, QString memberPath);

    struct STableRow;
    struct SSubscriberTexts;
    // Finds a single subscriber's widget, trait and the entry of its pair object for `key`;
    // false (logged) when any of them is missing or the widget is hidden.
    bool ResolveSubscriber(const SSubscriberTexts& texts, const QString& key, const QString& memberPath,
                           QWidget** widget, QJsonObject* trait, QJsonValue* entry);
    // One publisher's change handed to each subscriber of the kind's publish list.
    void RunRelevance(const SRelevanceKind& kind, QWidget* publisher, QString currentText);
    // Widgets below the binding widget, a widget before its children.
    QList<QWidget*> BoundDescendants() const;
    // The same widgets, each with its object name and that name read as a path.
    struct SBoundWidget {
        QWidget* widget;
        QString objectName;
        QString path;
        // A widget packaging reads (a binding name, no caption); its path passes through a
        // memberValue object.
        bool isPackaged = false;
        bool passesMemberValue = false;
    };
    const QVector<SBoundWidget>& BoundWidgets() const;
    // The widgets of BoundWidgets whose name is `path`, in the same order.
    QList<QWidget*> BoundWidgetsOfPath(const QString& path) const;
    // The first descendant whose name, read as a path, is `path`.
    QWidget* FindWidgetByPath(const QString& path) const;
    void SetGroupBoxFonts();
    // The result widgets whose path the result model holds, each with its path.
    QList<QPair<QWidget*, QString>> ResultWidgets(QJsonObject resultModel, const char* missingText,
                                                  const char* foundText) const;
    void RefreshPage(QTableWidget* table);
    // Gives the page's group boxes the forms' title colour.
    void UseGroupTitleColour();
    // The rows of a type-3 group: members whose defaultSupport is the integer 1.
    QStringList SupportedRows(const QJsonObject& memberProperty, const QJsonArray& memberList) const;
    bool FindTableRow(const QString& memberPath, bool isValueRelevance, STableRow* row);
    // A publish list or item list cut to kMaxListEntries, with a log line when it was longer.
    static QJsonArray LimitedList(const QJsonArray& list, const char* what);
    // Guards a cascade against a publisher that is already on its way (a cycle of links).
    bool EnterPublisher(const QString& publisherPath, const char* relevance);
    void LeavePublisher(const QString& publisherPath);
    // Counts one subscriber update of the running cascade; false once the cascade has used up
    // its budget (links that fan out again and again would otherwise take exponential time).
    bool TakeCascadeStep(const char* relevance);

    QJsonObject m_dataModel;
    // The widget tree as BoundWidgets found it last; relevance and packaging look widgets up
    // many times per change, and the tree changes rarely.
    struct SBoundTree;
    const SBoundTree& BoundTree() const;
    mutable std::unique_ptr<SBoundTree> m_boundTree;
    // The last packaging: what it read, the model it left and its text. The same reads on that
    // very model build the same text, so it is handed out again without packaging anew.
    QList<SPackagedWidget> m_packagedValues;
    // Per read of the last packaging: its write went into the model; and whether no two of its
    // reads wrote to one place.
    QVector<bool> m_packagedWrites;
    bool m_packagedOwnPlaces = false;
    // What packaging last read of each table, at the table's cells stamp and with the model's
    // members it read them by.
    struct STableRead {
        quint64 stamp = 0;
        QJsonArray memberList;
        QJsonObject memberProperty;
        QList<SPackagedRow> rows;
    };
    QHash<const QTableWidget*, STableRead> m_tableReads;
    QJsonObject m_packagedModel;
    std::string m_packagedText;
    CModelTextCache m_packagedModelText;
    bool m_hasPackaged = false;
    QSet<QString> m_activePublishers;
    int m_cascadeSteps = 0;
};
