#pragma once
// The pages of one example handset fitted by one run of quil-lte-core, as the window fits them
// one after another: a run per page started the tool (and connected the handset) 70 times.
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

struct SLteToolModel {
    QString page;
    QString model;    // the compact model line
    QString message;  // the "message ..." line after it
};

// One entry per page, in order; a run that fails or prints too little fails the test and gives
// fewer entries. A page the handset's generation lacks answers "{}" with the message that says
// so, and the run then ends with 2.
inline QVector<SLteToolModel> LteToolModels(const char* profile, const QStringList& pages)
{
    CProgramRun run(QString::fromUtf8("quil-lte-core"));
    QStringList args = {QString::fromUtf8("--profile"),
                        quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(profile) +
                            QString::fromUtf8(".ini"),
                        QString::fromUtf8("--models"),
                        quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/tests/data/models"),
                        QString::fromUtf8("model")};
    args += pages;
    const int code = run.Run(args);
    const QStringList lines = run.Output().split(QLatin1Char('\n'));
    const bool lacking = run.Output().contains(QLatin1String("\" is not on this handset."));
    EXPECT_EQ(code, lacking ? 2 : 0) << profile << " " << run.ErrorOutput().toStdString();
    QVector<SLteToolModel> models;
    for (int i = 0; i < pages.size(); ++i) {
        if (2 * i + 1 >= lines.size()) {
            ADD_FAILURE() << profile << " " << pages.at(i).toStdString() << ": no model printed";
            break;
        }
        models.push_back({pages.at(i), lines.at(2 * i), lines.at(2 * i + 1)});
    }
    return models;
}
