#pragma once
// Which updates fit each page model of LTE generations V0, V1, V2, V3 and V5, in their order,
// and which failure text a false result leaves as the core's last message. The rows are data:
// one page of one generation per row.
#include <QJsonObject>
#include <QString>
#include <QStringList>

class CLteDataModelCapUpdater;
class CLteDataModelCapUpdaterV7;

class CLteDataModelTables {
public:
    // Generations as the LTE core names them (0, 1, 2, 3, 5) and the test page ids of its table.
    // False when the generation has no model for the page: the page then gets an empty object.
    static bool HasPage(int generation, int pageId);

    // Runs the page's updates on the model. `resourceRead` says whether the page's model could
    // be read (a few steps need the model as the resource has it). Returns the failure text
    // of the last update that failed among those that have one, else a null text.
    static QString Fit(int generation, int pageId, bool resourceRead, CLteDataModelCapUpdater& updater,
                       QJsonObject& model);

    // Generation V7: whether the page has updates, and running them (false when one failed;
    // the failure texts are in the model's integrity record).
    static bool HasPageV7(int pageId);
    static bool FitV7(int pageId, CLteDataModelCapUpdaterV7& updater, QJsonObject& model);
    static QStringList StepNamesV7(int pageId);

    // The names of the updates a page runs, in order (for tests and logs).
    static QStringList StepNames(int generation, int pageId);
};
