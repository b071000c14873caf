// The GUI thread's share of one answer of the WCDMA AFC sweep on its page while the sweep runs on
// the example WCDMA handset: the answer of the sweep's next point as its core tells it, the row
// appended to the result table, the page's status and the events that follow (layout and paint),
// at 3,200 and at 10,000 rows shown against the same answer at 100 rows. An answer whose cost
// grows with the rows shown fails the figure.
#include "support/BenchFigures.h"
#include "support/ExampleHandset.h"

#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "Controller/CWcdmaRadioBenchCore.h"
#include "QuilApp.h"
#include "QuilSimControl.h"
#include "View/Afc/CWcdmaAfcSweepDockWidget.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kRatioLimit = 1.2;
const QString kTable = QStringLiteral("cmdIf_response_group1_memberProperty_capID");
const char* const kPointCalls[] = {"QuilCore_WCDMA_AfcControl", "QuilCore_WCDMA_AfcControlV3"};

// What the sweep's core tells the page at a table of some rows: the answer that brings them all,
// and the answer of the point after them.
struct SAnswers {
    std::string rows;
    std::string next;
};

std::unique_ptr<CWcdmaAfcSweepDockWidget>& Page()
{
    static std::unique_ptr<CWcdmaAfcSweepDockWidget> page;
    return page;
}

QTableWidget* Table()
{
    return Page()->findChild<QTableWidget*>(kTable);
}

// The answers as the core makes them: its rows appended by its result builder, each answer
// holding the rows since the one before.
const SAnswers& AnswersAt(int rows)
{
    static std::map<int, SAnswers> answers;
    SAnswers& at = answers[rows];
    if (!at.rows.empty())
        return at;
    QJsonObject model = Page()->DataModel();
    const CWcdmaDataModelResponseBuilder builder;
    builder.CleanAfcSweepResult(model);
    instance_rows::CRowsTold told(model);
    for (int r = 0; r < rows; ++r)
        builder.AppendAfcSweepResult(model, QString::number(r / 8001), QString::number(r % 8001),
                                     QString::number(250 - r % 500));
    at.rows = ToCompactModelText(told.Next(model));
    builder.AppendAfcSweepResult(model, QString::number(rows / 8001), QString::number(rows % 8001), QStringLiteral("-7"));
    at.next = ToCompactModelText(told.Next(model));
    return at;
}

void Answer(const std::string& model)
{
    auto* controller = static_cast<CWcdmaRadioBenchCore*>(Page()->Controller());
    emit controller->Signal_AfcSweepTestDone(SEachItemOperationResult{QString(), 0, QStringLiteral("Finish CAP ID")}, model);
}

// The page showing `rows` rows of the running sweep.
void ShowRows(int rows)
{
    QTableWidget* table = Table();
    if (table->rowCount() == rows)
        return;
    table->setRowCount(0);
    Answer(AnswersAt(rows).rows);
    QApplication::processEvents();
}

void AnswerAt(benchmark::State& state, int rows)
{
    ShowRows(rows);
    const std::string& next = AnswersAt(rows).next;
    QTableWidget* table = Table();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Answer(next);
        QApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        // Back to the rows shown before the answer, untimed.
        table->setRowCount(rows);
        QApplication::processEvents();
    }
    state.counters["rows"] = table->rowCount();
}

void BM_AnswerAt100Rows(benchmark::State& state)
{
    AnswerAt(state, 100);
}

void BM_AnswerAt3200Rows(benchmark::State& state)
{
    AnswerAt(state, 3200);
}

void BM_AnswerAt10000Rows(benchmark::State& state)
{
    AnswerAt(state, 10000);
}

BENCHMARK(BM_AnswerAt100Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerAt3200Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerAt10000Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sweep page on the example handset, its sweep started and held at its first point: the
// page takes the answers as a running sweep's.
bool StartTheSweep()
{
    if (!bench::ConnectExampleHandset("wcdma-rf"))
        return false;
    Page() = std::make_unique<CWcdmaAfcSweepDockWidget>();
    Page()->resize(1000, 700);
    QSignalSpy init(Page().get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
    Page()->show();
    QElapsedTimer waited;
    waited.start();
    while (init.isEmpty() && waited.elapsed() < 20000)
        init.wait(100);
    if (init.isEmpty())
        return false;
    for (const char* call : kPointCalls)
        quilsim::BlockUntilCancelled(call);
    auto* stop = Page()->findChild<QAbstractButton*>(QStringLiteral("m_stop"));
    Page()->findChild<QAbstractButton*>(QStringLiteral("m_start"))->click();
    while ((quilsim::BlockedCallCount() == 0 || !stop->isEnabled()) && waited.elapsed() < 40000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return stop->isEnabled() && quilsim::BlockedCallCount() > 0 && Page()->IsSweeping();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The binding's trace lines would be most of what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    if (!StartTheSweep()) {
        std::fprintf(stderr, "the sweep page did not start its sweep on the example WCDMA handset\n");
        return 1;
    }
    const int code = bench::RunPairedFigures(
        argc, argv,
        {{"ratio answer at 3,200 rows/at 100 rows", "BM_AnswerAt3200Rows", "BM_AnswerAt100Rows", kRatioLimit},
         {"ratio answer at 10,000 rows/at 100 rows", "BM_AnswerAt10000Rows", "BM_AnswerAt100Rows", kRatioLimit}});
    // The held point ends the sweep; the page goes before its answer is taken.
    QuilConn_CancelAllBlockingCall(CConnectionCtrl::GetConnectionContext());
    Page().reset();
    CConnectionCtrl::GetInstance()->Disconnect(CConnectionDataModel::GetInstance()->GetConnectionSettings());
    return code;
}
